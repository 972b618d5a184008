#!/usr/bin/env bash
# Shops beyond the tables through the companion as a script calls it: the twelve by eleven shop drawn in colour
# by default (a colour for each of its twelve parts) into SVG, PNG and a PDF whose heading names the instance,
# the instances of a collection one after another, and what is refused with its exit status: the program's own
# drawing for a shop it cannot hold, a file with a broken line or beyond the limits, an instance the file lacks.
set -uo pipefail
cli="$1"
examples="$2"
shop="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/Expect.sh"

what="charts of the twelve by eleven shop"
"$cli" --svg "$work/%n.svg" --png "$work/%n.png" --pdf "$work/%n.pdf" "$shop" >"$work/out" 2>"$work/err"; status=$?
expect 0
colours="$(grep -o '<rect[^>]* fill="#[0-9a-f]*"' "$work/shop12x11.svg" | sed 's/.*fill="#\(..\)\(..\)\(..\)"/\1 \2 \3/' |
  awk '!($1 == $2 && $2 == $3)' | sort -u | wc -l)"
[ "$colours" -eq 12 ] || fail "$what: the SVG fills its boxes in $colours colours, not one for each of twelve parts"
grep -q '>Станок 11<' "$work/shop12x11.svg" || fail "$what: machine 11 has no row in the SVG"
[ "$(od -An -c -N4 "$work/shop12x11.png" | tr -d ' ')" = '211PNG' ] || fail "$what: no PNG"
if command -v pdftotext >/dev/null; then
  text="$(pdftotext -enc UTF-8 "$work/shop12x11.pdf" - | tr -s ' \n' '  ')"
  case "$text" in
    *"Задача shop12x11 · Диаграмма Ганта · приоритеты: да · очереди: да · время обработки партии - 197 · "*) ;;
    *) fail "$what: the PDF's heading does not name the instance: $text" ;;
  esac
  case "$text" in
    *"Задача shop12x11: деталей 12, станков 11 Twelve parts on eleven machines"*) ;;
    *) fail "$what: the PDF does not describe the instance: $text" ;;
  esac
fi

what="the program's own drawing of a shop it cannot hold"
"$cli" --style classic --svg "$work/classic.svg" "$shop" >"$work/out" 2>"$work/err"; status=$?
expect 1 "вид «classic» рисует диаграмму, как окно программы, не больше чем на 10 деталей и 10 станков"
[ ! -s "$work/out" ] || fail "$what: something printed"
[ ! -e "$work/classic.svg" ] || fail "$what: a chart was drawn"

what="a collection, instance after instance"
"$cli" --json "$examples/instances/collection.txt" >"$work/out" 2>"$work/err"; status=$?
expect 0
[ "$(wc -l <"$work/out")" -eq 2 ] || fail "$what: not one JSON line per instance"
grep -q '^{"file":".*collection.txt","name":"la01","comments":\["Lawrence 10x5' "$work/out" ||
  fail "$what: the second line does not name la01"

what="an instance the collection lacks"
"$cli" --instance ft10 "$examples/instances/collection.txt" >"$work/out" 2>"$work/err"; status=$?
expect 1 "нет задачи «ft10»; в нём есть: ft06, la01."

what="an empty instance name"
"$cli" --instance= "$examples/instances/collection.txt" >"$work/out" 2>"$work/err"; status=$?
expect 2 "у параметра --instance пустое значение"

what="a broken line beyond the tables"
{ echo "11 2"; for i in 1 2 3 4 5 6 7 8 9 10; do echo "0 1 1 1"; done; echo "0 1 1"; } >"$work/broken.txt"
"$cli" "$work/broken.txt" >"$work/out" 2>"$work/err"; status=$?
expect 1 "строка 12 («0 1 1»): строка не состоит из пар чисел «станок время»"
[ ! -s "$work/out" ] || fail "$what: something printed"

what="more parts than the program takes"
{ echo "1001 1"; for i in $(seq 1001); do echo "0 1"; done; } >"$work/many.txt"
"$cli" "$work/many.txt" >"$work/out" 2>"$work/err"; status=$?
expect 1 "строка 1 («1001 1»): деталей 1001, а программа принимает не больше 1000"

echo "any size ok"
