#!/usr/bin/env bash
# Takes the chart window's screenshot at a device pixel ratio of 2, as on a HiDPI laptop: the program in
# a large virtual X server with QT_SCALE_FACTOR=2, started on the worked example and run once.
# Usage: docs/screenshots/take-hidpi.sh [build/bin/algorithm5]
set -euo pipefail
export LC_ALL=C.UTF-8
Here="$(cd "$(dirname "$0")" && pwd)"
Program="$(realpath "${1:-$Here/../../build/bin/algorithm5}")"

Work="$(mktemp -d)"
Pids=()
# shellcheck source=../../app/tests/XSession.sh
source "$Here/../../app/tests/XSession.sh"
cleanup() {
  for Pid in "${Pids[@]}"; do kill "$Pid" 2>/dev/null || true; done
  x_session_stop
  rm -rf "$Work"
}
trap cleanup EXIT
X_SESSION_SCREEN=2600x2200x24 x_session_start "$Work" || { echo "no X session"; exit 1; }

cp "$Program" "$Work/algorithm5"
cp "$Here/../../examples/worked-example.txt" "$Work/algorithm5.txt"
(cd "$Work" && exec env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 ./algorithm5 >/dev/null 2>&1) &
App=$!
Pids+=("$App")
window_named() {
  local Id
  for Id in $(xdotool search --onlyvisible --pid "$App" 2>/dev/null); do
    [ "$(xdotool getwindowname "$Id")" = "$1" ] && { echo "$Id"; return 0; }
  done
  return 1
}
within 30 window_named "Минимизация времени обработки - алгоритм 5"
Main="$(window_named "Минимизация времени обработки - алгоритм 5")"
xdotool windowactivate --sync "$Main"
# The run button, in device pixels: twice its place in the window's layout.
xdotool mousemove --window "$Main" $((2 * 126)) $((2 * 382)) click 1
within 30 window_named "Диаграмма Ганта"
Chart="$(window_named "Диаграмма Ганта")"
xdotool windowactivate --sync "$Chart"
sleep 0.5 # let the window finish painting before the picture is taken
import -frame -window "$Chart" "$Here/chart-window-hidpi.png"
echo "wrote $Here/chart-window-hidpi.png"
