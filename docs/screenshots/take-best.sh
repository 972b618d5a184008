#!/usr/bin/env bash
# Takes the README's screenshot of the best schedule: the program in a virtual X server under a window
# manager, FT10 in its tables, run, and the best schedule searched for from the chart window's menu; the chart
# window and the best-schedule window side by side. Usage: docs/screenshots/take-best.sh [build/bin/algorithm5]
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
x_session_start "$Work" || { echo "no X session"; exit 1; }

cp "$Program" "$Work/algorithm5"
cp "$Here/../../examples/classic/FT10.txt" "$Work/algorithm5.txt"
(cd "$Work" && exec env QT_QPA_PLATFORM=xcb ./algorithm5 >/dev/null 2>&1) &
App=$!
Pids+=("$App")
window_named() {
  local Id
  for Id in $(xdotool search --onlyvisible --pid "$App" 2>/dev/null); do
    [ "$(xdotool getwindowname "$Id")" = "$1" ] && { echo "$Id"; return 0; }
  done
  return 1
}
activate() {
  xdotool windowactivate --sync "$1"
  within 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $1 ]"
  sleep 0.5 # let the window finish painting before the picture is taken
}

within 30 window_named "Минимизация времени обработки - алгоритм 5"
Main="$(window_named "Минимизация времени обработки - алгоритм 5")"
activate "$Main"
xdotool mousemove --window "$Main" 126 382 click 1
within 30 window_named "Диаграмма Ганта"
Chart="$(window_named "Диаграмма Ганта")"
# Two windows of 620 x 420 fit side by side on the screen.
xdotool windowsize --sync "$Chart" 620 420 windowmove --sync "$Chart" 0 0
activate "$Chart"
# The menu's fourth item, after Save, Copy and the run's steps.
xdotool mousemove --window "$Chart" 300 200 click 3
sleep 0.5
xdotool key Down Down Down Down Return
within 60 window_named "Лучшее расписание"
Best="$(window_named "Лучшее расписание")"
xdotool windowsize --sync "$Best" 620 440 windowmove --sync "$Best" 640 0
activate "$Chart"
import -frame -window "$Chart" "$Work/chart.png"
activate "$Best"
import -frame -window "$Best" "$Work/best.png"
convert "$Work/chart.png" "$Work/best.png" -background white -gravity north +append "$Here/best-window.png"
echo "wrote $Here/best-window.png"
