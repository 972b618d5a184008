#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs every test: once in the normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer (leaks included), the tests that search on a worker thread under
# ThreadSanitizer, and the fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
a5_install_missing

jobs="$(nproc)"
start=$SECONDS
# Each stage's time, so that a slow stage shows where the suite's minutes go.
stage_start=$SECONDS
stage_done() {
  echo "== $1: $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}

# Unformatted code fails the run before anything is built.
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

a5_configure_build dev
stage_done "dev build"
ctest --preset dev -j "$jobs"
stage_done "dev tests"

a5_configure_build asan
stage_done "asan build"
ctest --preset asan -j "$jobs"
stage_done "asan tests"

# Only the tests that start a search on a worker thread, and only the two test programs that hold them.
a5_configure_build tsan
ctest --preset tsan -j "$jobs"
stage_done "tsan build and tests"

if command -v clang++ >/dev/null; then
  CXX=clang++ cmake -S . -B build-fuzz -DA5_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz -j "$jobs"
  ctest --test-dir build-fuzz --output-on-failure
  stage_done "fuzz build and runs"
else
  echo "clang++ not found: fuzz targets skipped"
fi

# A minute of a user's random actions on the real program (the sanitizer build), with a seed that replays.
SOAK_SEED=1 SOAK_DIR=build/soak tools/soak.sh 60
stage_done "soak"
echo "All tests passed in $((SECONDS - start)) s"
