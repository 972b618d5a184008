#!/usr/bin/env bash
# Runs the test of Qt's own Russian texts where Qt finds no translations in the system, as on a machine without
# Debian's qt6-translations-l10n: the buttons must still read "Да" and "Отмена".
set -euo pipefail
tests="$1"
plugins="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp "$tests" "$dir/"
# Qt reads qt.conf beside the program: its plugins where they are, its translations nowhere.
printf '[Paths]\nPlugins=%s\nTranslations=%s\n' "$plugins" "$dir/none" >"$dir/qt.conf"
out="$(QT_QPA_PLATFORM=offscreen "$dir/$(basename "$tests")" --gtest_filter='TApplication.QtsOwnTextsAreRussian*' 2>&1)" \
  || { echo "$out"; exit 1; }
echo "$out"
grep -q '^\[  PASSED  \] 1 test' <<<"$out"
