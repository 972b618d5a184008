#!/usr/bin/env bash
# Files per second of the companion over the classic examples: one call with all files against one call
# per file, each way repeated ROUNDS times (the best round counts, as other work shares the machine).
#   bench/batch_timing.sh [BUILD_FOLDER] [ROUNDS] [extra companion options...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cli="${1:-$here/build}/bin/algorithm5-cli"
rounds="${2:-5}"
shift $(($# < 2 ? $# : 2))
files=("$here"/examples/classic/*.txt)
count=${#files[@]}

now() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }
best_one=""
best_each=""
for ((r = 0; r < rounds; r++)); do
  start=$(now)
  "$cli" "$@" "${files[@]}" >/dev/null
  one=$(calc "$(now) - $start")
  start=$(now)
  for f in "${files[@]}"; do "$cli" "$@" "$f" >/dev/null; done
  each=$(calc "$(now) - $start")
  if [ -z "$best_one" ] || [ "$(calc "$one < $best_one")" -eq 1 ]; then best_one=$one; fi
  if [ -z "$best_each" ] || [ "$(calc "$each < $best_each")" -eq 1 ]; then best_each=$each; fi
done
printf 'files: %d, options: %s\n' "$count" "${*:-none}"
printf 'one call for all files:  %8.1f files/s (%.3f s)\n' "$(calc "$count / $best_one")" "$best_one"
printf 'one call per file:       %8.1f files/s (%.3f s)\n' "$(calc "$count / $best_each")" "$best_each"
printf 'ratio: %.1f times as many files per second in one call\n' "$(calc "$best_each / $best_one")"
