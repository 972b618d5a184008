#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
a5_install_missing
a5_configure_build dev
ctest --preset dev -j "$(nproc)"
