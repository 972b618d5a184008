#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
a5_install_missing
a5_configure_build dev
if [ -x build/bin/algorithm5 ]; then
  # A first start shows a small worked example instead of empty tables; later starts keep the user's own.
  [ -e build/bin/algorithm5.txt ] || cp examples/detail-report.txt build/bin/algorithm5.txt
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found. Start the program from a desktop session, or under a virtual one:"
    echo "  xvfb-run -a build/bin/algorithm5"
    echo "Meanwhile, the command-line companion works without a display:"
    echo "  build/bin/algorithm5-cli examples/worked-example.txt"
    exit 1
  fi
  exec build/bin/algorithm5 "$@"
fi
exec build/bin/algorithm5-cli examples/worked-example.txt
