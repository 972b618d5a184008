#!/usr/bin/env bash
# Fails when the product's files use one another round a circle, counting calls as well as includes: a unit (a
# header and its source) uses another when it includes it, or when its object file needs a symbol that the
# other's object file defines. Tests, benchmarks, fuzz targets and tools are left out: they may use anything.
# Usage: FileCircles.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
build_dir="$(cd "$2" && pwd)"
cd "$source_dir"

product_dirs=(app best chart cli core data platform)
unit_of='function unit(path) { sub(/.*\//, "", path); sub(/\.o$/, "", path); sub(/\.[^.]*$/, "", path); sub(/^moc_/, "", path); return path }'

# Includes among the product's own files.
includes="$(find "${product_dirs[@]}" -path '*/tests' -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 \
  | xargs -0 awk "$unit_of"'
      FNR == 1 { from = unit(FILENAME); print from, from }
      /^[ \t]*#[ \t]*include[ \t]*"/ { split($0, part, "\""); print from, unit(part[2]) }')"

# The product's object files: those of targets that are not tests, benchmarks or fuzz targets.
mapfile -t objects < <(find "$build_dir" -path '*/CMakeFiles/*.dir/*' -name '*.o' \
  | grep -Ev '/CMakeFiles/[^/]*(test|bench|fuzz|soak)[^/]*\.dir/' | grep -Ev '/(tests|bench|fuzz|tools)/' || true)
if [ ${#objects[@]} -eq 0 ]; then
  echo "No object files under $build_dir: build first." >&2
  exit 1
fi

# Qt puts a target's meta-object code in one object; its symbols belong to the unit that declares the class.
classes="$(grep -rhoE --include='*.h' '^class [A-Za-z0-9_]+' "${product_dirs[@]}" | sort -u | awk '{ print $2 }' | while read -r c; do
  f="$(grep -rlE --include='*.h' "^class $c( |$|:)" "${product_dirs[@]}" | head -1)"
  echo "$c $(basename "${f%.h}")"
done)"

# "D unit symbol" for each strong definition, "U unit symbol" for each use.
symbols="$(for o in "${objects[@]}"; do
  u="$(basename "$o")"
  nm -C "$o" 2>/dev/null | awk -v file="$u" "$unit_of"'
      BEGIN { u = unit(file) }
      $1 == "U" { $1 = ""; print "U", u, substr($0, 2); next }
      NF >= 3 && $2 ~ /^[TDBR]$/ { $1 = ""; $2 = ""; print "D", u, substr($0, 3) }'
done)"

calls="$(awk -v classes="$classes" '
    BEGIN { n = split(classes, c, "\n"); for (i = 1; i <= n; ++i) { split(c[i], p, " "); owner[p[1]] = p[2] } }
    $1 == "D" { u = $2; $1 = ""; $2 = ""; s = substr($0, 3)
                if (u == "mocs_compilation") { k = s; sub(/::.*/, "", k); sub(/^.* /, "", k); if (k in owner) u = owner[k]; else next }
                def[s] = u; next }
    $1 == "U" { u = $2; $1 = ""; $2 = ""; use[u SUBSEP substr($0, 3)] = 1 }
    END { for (k in use) { split(k, p, SUBSEP); if ((p[2] in def) && def[p[2]] != p[1] && p[1] != "mocs_compilation") print p[1], def[p[2]] } }
  ' <<<"$symbols" | sort -u)"

loop="$(mktemp)"
trap 'rm -f "$loop"' EXIT
if ! tsort <<<"$includes"$'\n'"$calls" >/dev/null 2>"$loop"; then
  echo "Files that use each other round a circle (includes and calls; a header and its source as one):" >&2
  grep -v 'input contains a loop' "$loop" | sed 's/^tsort: /  /' >&2
  echo "Calls among them:" >&2
  for u in $(grep -v 'input contains a loop' "$loop" | sed 's/^tsort: //'); do grep -E "^$u " <<<"$calls" | sed 's/^/  /' >&2 || true; done
  exit 1
fi
echo "No circle among $(cut -d' ' -f1 <<<"$includes" | sort -u | wc -l) units, counting $(wc -l <<<"$calls") uses by call."
