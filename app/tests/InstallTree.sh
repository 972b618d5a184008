#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop finds there: both programs, a valid
# menu entry that starts the program with a file, and the icon in every size the entry's theme lists.
# Then the installed companion runs an example, so nothing in the tree still points into the build.
set -euo pipefail
build="$1"
examples="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for program in algorithm5 algorithm5-cli; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done

desktop="$prefix/share/applications/algorithm5.desktop"
[ -f "$desktop" ] || fail "no menu entry"
desktop-file-validate "$desktop" || fail "the menu entry is not valid"
grep -qx 'Name=Алгоритм 5' "$desktop" || fail "the menu entry has another name"
grep -qx 'Exec=algorithm5 %f' "$desktop" || fail "the menu entry does not pass a file to the program"
icon="$(sed -n 's/^Icon=//p' "$desktop")"

icons="$prefix/share/icons/hicolor"
grep -q '<rect x=' "$icons/scalable/apps/$icon.svg" || fail "no scalable icon"
for size in 16 24 32 48 64 128 256; do
  png="$icons/${size}x${size}/apps/$icon.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the two big-endian words at bytes 16 to 23.
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$width $height" = "$size $size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done
[ -f "$prefix/share/doc/algorithm5/examples/worked-example.txt" ] || fail "no examples"
"$prefix/bin/algorithm5-cli" "$examples/worked-example.txt" >/dev/null || fail "the installed companion does not run"
if readelf -d "$prefix/bin/algorithm5" | grep -qE 'RPATH|RUNPATH'; then
  fail "the installed program still looks for libraries in the build"
fi
echo "install tree ok"
