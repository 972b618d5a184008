#!/usr/bin/env bash
# Fails when the tree's own files include one another round a circle. A header and its source count as one
# unit, so a grid whose source includes its accessibility while the accessibility's source includes the grid is
# a circle too. Prints the units of a circle found.
set -euo pipefail
cd "${1:-.}"

# One line "unit included-unit" per include, and "unit unit" so every unit is counted.
edges="$(find app best bench chart cli core data fuzz platform tests \( -name '*.h' -o -name '*.cpp' \) -print0 \
  | xargs -0 awk '
      function unit(path) { sub(/.*\//, "", path); sub(/\.[^.]*$/, "", path); return path }
      FNR == 1 { from = unit(FILENAME); print from, from }
      /^[ \t]*#[ \t]*include[ \t]*"/ { split($0, part, "\""); print from, unit(part[2]) }')"

loop="$(mktemp)"
trap 'rm -f "$loop"' EXIT
if ! tsort <<<"$edges" >/dev/null 2>"$loop"; then
  echo "Files that include each other (a header and its source as one):" >&2
  grep -v 'input contains a loop' "$loop" | sed 's/^tsort: /  /' >&2
  exit 1
fi
echo "No circle of includes among $(cut -d' ' -f1 <<<"$edges" | sort -u | wc -l) units."
