#!/usr/bin/env bash
# Builds the Debian package: a release build without tests, then CPack. The .deb lands in the build
# folder (build-package/ unless another is given) and its path is printed.
#   tools/package.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
a5_install_missing
build="${1:-build-package}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DA5_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/algorithm5_*.deb
