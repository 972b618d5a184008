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

# A minute of a user's random actions on the real program (the sanitizer build), with a seed that replays. It
# mostly waits for the program, so it runs beside the builds below; its report comes at the end.
mkdir -p build
SOAK_SEED=1 SOAK_DIR=build/soak tools/soak.sh 60 >build/soak.log 2>&1 &
soak=$!

# Only the tests that start a search on a worker thread, and only the two test programs that hold them.
a5_configure_build tsan
ctest --preset tsan -j "$jobs"
stage_done "tsan build and tests"

if command -v clang++ >/dev/null; then
  CXX=clang++ cmake -S . -B build-fuzz -DA5_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz -j "$jobs"
  ctest --test-dir build-fuzz -j "$jobs" --output-on-failure
  stage_done "fuzz build and runs"
else
  echo "clang++ not found: fuzz targets skipped"
fi

soak_status=0
wait "$soak" || soak_status=$?
cat build/soak.log
[ "$soak_status" -eq 0 ] || exit "$soak_status"
stage_done "the rest of the soak"
echo "All tests passed in $((SECONDS - start)) s"
