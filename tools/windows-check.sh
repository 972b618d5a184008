#!/usr/bin/env bash
# Builds the layers without Qt (platform, data, core, chart) and their tests for 64-bit Windows with MinGW-w64,
# and runs the tests under Wine. Installs the cross compiler and Wine if missing. Not part of ./test.sh: the
# tools are large and the run is slow.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
A5_PACKAGES=(cmake make g++-mingw-w64-x86-64 wine wine64 googletest)
a5_install_missing

build="$PWD/build-windows"
jobs="$(nproc)"
mkdir -p "$build/wine"

# A Wine of its own, thrown away with the build folder; one server kept for the whole run, so that the
# tests do not each start it again.
export WINEPREFIX="$build/wine" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"
"$wineserver" -p 2>/dev/null || true # already running for this folder
trap '"$wineserver" -k 2>/dev/null || true' EXIT
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DA5_QT_FREE_ONLY=ON -DA5_WERROR=ON -DA5_GTEST_SOURCE_DIR=/usr/src/googletest "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -j "$jobs" --output-on-failure
