#!/usr/bin/env bash
# The companion's chart files are written whole or not at all, and never over what it reads. An SVG, PNG or PDF
# that cannot be written whole (a full disk, a missing or read-only folder, a file marked read-only) leaves the
# earlier file as it was, is told on standard error and exits 1. A chart that would land on a data file or on
# the sequence file, by any name, is refused before anything runs (exit 2) and the file stays as it was.
set -uo pipefail
cli="$1"
examples="$2"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
source "$(dirname "$0")/Expect.sh"

# same FILE COPY: FILE still holds exactly what COPY holds.
same() { cmp -s "$1" "$2" || fail "$what: $1 changed"; }

# Root writes where a folder's or a file's rights forbid it; without that power it meets them as any user.
as_user() {
  if [ "$(id -u)" -eq 0 ]; then setpriv --bounding-set -dac_override,-dac_read_search "$@"; else "$@"; fi
}

data="$work/data.txt"
cp "$examples/worked-example.txt" "$data"
cp "$examples/worked-example.txt" "$work/data-chart.txt"
printf '1: 1 2\n2: 2 1\n' >"$work/answer.seq"
cp "$data" "$work/data.orig"
cp "$work/answer.seq" "$work/answer.orig"
cp "$work/answer.seq" "$work/data.seq"
ln -s data.txt "$work/link.svg"
ln "$data" "$work/hard.png"

# Each case: the option, the chart's path as given, the input it names, and the arguments after them.
while IFS='|' read -r option chart input rest; do
  what="$option $chart onto $input"
  # shellcheck disable=SC2086
  "$cli" "$option" "$chart" $rest >"$work/out" 2>"$work/err"; status=$?
  expect 2 "«${chart//%n/data}»" "«$input»" "Справка: algorithm5-cli --help"
  [ ! -s "$work/out" ] || fail "$what: something ran"
  same "$data" "$work/data.orig"
  same "$work/data-chart.txt" "$work/data.orig"
  same "$work/answer.seq" "$work/answer.orig"
  same "$work/data.seq" "$work/answer.orig"
done <<EOF
--svg|$data|$data|$data
--svg|$work/%n.txt|$data|$data
--png|$work/%n.txt|$data|$data
--pdf|$work/./data.txt|$data|$data
--svg|$work/link.svg|$data|$data
--png|$work/hard.png|$data|$data
--png|$work/%n-chart.txt|$work/data-chart.txt|$data $work/data-chart.txt
--pdf|$work/answer.seq|$work/answer.seq|--sequence $work/answer.seq $data
--svg|$work/data.seq|$work/data.seq|--sequence $work/%n.seq $data
EOF
[ -L "$work/link.svg" ] || fail "the link was replaced"

# A full disk, as a limit on the size of any file the companion writes: each chart is larger than the limit.
for type in svg png pdf; do
  what="$type onto a full disk"
  chart="$work/old.$type"
  printf 'the chart drawn before\n' >"$chart"
  cp "$chart" "$work/old.orig"
  ( trap '' XFSZ; ulimit -f 2; exec "$cli" "--$type" "$chart" "$data" >/dev/null 2>"$work/err" ); status=$?
  expect 1 "не удалось записать файл «$chart»"
  same "$chart" "$work/old.orig"
  leftovers="$(find "$work" -name "old.$type.*")"
  [ -z "$leftovers" ] || fail "$what: left behind $leftovers"
done

mkdir "$work/locked"
printf 'kept\n' >"$work/locked/chart.png"
chmod 555 "$work/locked"
printf 'marked read-only\n' >"$work/marked.svg"
chmod 444 "$work/marked.svg"
cp "$work/marked.svg" "$work/marked.orig"
for chart in "$work/missing/chart.svg" "$work/locked/chart.png" "$work/locked/new.pdf" "$work/marked.svg"; do
  what="$chart"
  as_user "$cli" --"${chart##*.}" "$chart" "$data" >/dev/null 2>"$work/err"; status=$?
  expect 1 "не удалось записать файл «$chart»"
done
[ ! -e "$work/missing" ] || fail "a missing folder was made"
[ "$(ls "$work/locked")" = "chart.png" ] || fail "the read-only folder changed: $(ls "$work/locked")"
[ "$(cat "$work/locked/chart.png")" = "kept" ] || fail "the chart in the read-only folder changed"
same "$work/marked.svg" "$work/marked.orig"

what="a folder and a file named in UTF-8"
mkdir "$work/Папка"
"$cli" --svg "$work/Папка/диаграмма %n.svg" --png "$work/Папка/%n.png" "$data" >/dev/null 2>"$work/err"; status=$?
expect 0
[ -s "$work/Папка/диаграмма data.svg" ] && [ -s "$work/Папка/data.png" ] || fail "$what: $(ls "$work/Папка")"

echo "chart files ok"
