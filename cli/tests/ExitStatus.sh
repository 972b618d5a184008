#!/usr/bin/env bash
# What a script learns from the companion's exit status when things go wrong around it: output that cannot
# be written (a full disk, a reader gone away), a data file that is a folder or a pipe or no data file at all,
# a file whose reading the range check stopped, a refused sequence. Each is told on standard error and exits 1;
# none hangs or dies by a signal.
set -uo pipefail
cli="$1"
examples="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/Expect.sh"

what="full disk"
"$cli" "$examples/worked-example.txt" >/dev/full 2>"$work/err"; status=$?
expect 1 "не удалось записать в стандартный вывод"

what="help to a full disk"
"$cli" --help >/dev/full 2>"$work/err"; status=$?
expect 1 "не удалось записать в стандартный вывод"

what="several files to a full disk"
"$cli" --json "$examples/worked-example.txt" "$examples/classic/FT06.txt" >/dev/full 2>"$work/err"; status=$?
expect 1 "не удалось записать в стандартный вывод"

# A pipe whose reader has closed: opened read-write first so that opening its writing end does not wait,
# then the reading end is closed before the companion writes.
what="closed pipe"
mkfifo "$work/gone"
exec 3<>"$work/gone" 4>"$work/gone" 3<&-
"$cli" "$examples/worked-example.txt" >&4 2>"$work/err"; status=$?
exec 4>&-
expect 1 "не удалось записать в стандартный вывод"

what="folder as data file"
"$cli" "$work" >"$work/out" 2>"$work/err"; status=$?
expect 1 "это папка"
[ ! -s "$work/out" ] || fail "$what: something printed"

what="pipe as data file"
mkfifo "$work/pipe"
timeout 20 "$cli" "$work/pipe" >"$work/out" 2>"$work/err"; status=$?
expect 1 "это не обычный файл"

what="range check"
printf '1 1 4\r\n12 1 1\r\n' >"$work/range.txt"
"$cli" "$work/range.txt" >"$work/out" 2>"$work/err"; status=$?
expect 1 "Номер детали или станка не может быть больше 10"
grep -q "^Время обработки партии - 4$" "$work/out" || fail "$what: the entries read are not shown"

what="neither a data file nor an instance"
head -c 300 "$cli" >"$work/binary.txt"
"$cli" "$work/binary.txt" >"$work/out" 2>"$work/err"; status=$?
expect 1 "не является файлом данных: строка 1 (двоичные данные)"
[ ! -s "$work/out" ] || fail "$what: something printed"
! grep -q $'\xEF\xBF\xBD' "$work/err" || fail "$what: the file's bytes are quoted as marks: $(cat "$work/err")"

what="refused sequence"
printf '1: 2 1\n2: 1 2\n' >"$work/circle.seq"
printf '1 1 3\r\n1 2 2\r\n2 2 1\r\n2 1 4\r\n' >"$work/two.txt"
"$cli" --sequence "$work/circle.seq" "$work/two.txt" >"$work/out" 2>"$work/err"; status=$?
expect 1 "станок 1: деталь 2 раньше детали 1; станок 2: деталь 1 раньше детали 2"
[ ! -s "$work/out" ] || fail "$what: something printed"

echo "exit statuses ok"
