#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, only those missing.
# Sourced by run.sh and test.sh; works as root or through sudo.
set -euo pipefail

A5_PACKAGES=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  nlohmann-json3-dev libcli11-dev
  libgecode-dev
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  xvfb xdotool openbox x11-utils xclip libxcb1-dev
  dpkg-dev desktop-file-utils imagemagick
  fonts-dejavu-core fonts-liberation
  clang libclang-rt-14-dev clang-format
)

a5_install_missing() {
  local missing=()
  for p in "${A5_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

a5_configure_build() {
  local preset="$1"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}
