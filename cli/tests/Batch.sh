#!/usr/bin/env bash
# The companion over several files in one call, as a script uses it: charts drawn per file by the
# pattern (PNG included, which needs the one GUI application object for all files), a missing file
# told on standard error while the others still run, and exit status 1.
set -euo pipefail
cli="$1"
examples="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

status=0
"$cli" --svg "$work/%n.svg" --png "$work/%n.png" "$examples/worked-example.txt" "$work/missing.txt" \
  "$examples/classic/FT06.txt" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[ "$(grep -c '^==> ' "$work/out")" -eq 2 ] || fail "not one header per sound file"
grep -q "^$work/missing.txt: " "$work/err" || fail "the missing file is not named on standard error"
for name in worked-example FT06; do
  [ -s "$work/$name.svg" ] || fail "no $name.svg"
  [ "$(od -An -c -N4 "$work/$name.png" | tr -d ' ')" = '211PNG' ] || fail "no $name.png"
done

"$cli" --json "$examples/worked-example.txt" "$examples/classic/FT06.txt" >"$work/lines"
[ "$(wc -l <"$work/lines")" -eq 2 ] || fail "not one JSON line per file"
grep -q '^{"file":".*FT06.txt","priorities":true' "$work/lines" || fail "the JSON line does not start with its file"
echo "batch ok"
