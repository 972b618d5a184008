#!/usr/bin/env bash
# Takes the README's screenshots: the program in a virtual X server under a window manager, the worked
# example typed into its tables and run; then the three-part shop of examples/worked-example.txt run and
# told step by step in "Ход имитации". Usage: docs/screenshots/take.sh [build/bin/algorithm5]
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
type_into() {
  xdotool mousemove --window "$Main" $(($1 + $2 * 31 + 15)) $((51 + $3 * 21 + 10)) click 1
  xdotool type --delay 30 "$4"
  xdotool key Return
}
for Cell in "42 1 1 3" "42 1 2 2" "42 2 1 4" "42 2 2 1" "450 1 1 1" "450 1 2 2" "450 2 1 2" "450 2 2 1"; do
  # shellcheck disable=SC2086
  type_into $Cell
done
xdotool mousemove --window "$Main" 126 382 click 1
within 30 window_named "Диаграмма Ганта"
Chart="$(window_named "Диаграмма Ганта")"

activate "$Main"
# The time of part 1 on machine 2 selected: the route table follows to the step on that machine.
xdotool mousemove --window "$Main" $((42 + 31 + 15)) $((51 + 2 * 21 + 10)) click 1
sleep 0.3
import -frame -window "$Main" "$Here/main-window.png"
activate "$Chart"
import -frame -window "$Chart" "$Here/chart-window.png"

# A second start, in a folder of its own whose data file holds the three-part shop.
kill "$App"
mkdir "$Work/trace"
cp "$Program" "$Work/trace/algorithm5"
cp "$Here/../../examples/worked-example.txt" "$Work/trace/algorithm5.txt"
(cd "$Work/trace" && exec env QT_QPA_PLATFORM=xcb ./algorithm5 >/dev/null 2>&1) &
App=$!
Pids+=("$App")
within 30 window_named "Минимизация времени обработки - алгоритм 5"
Main="$(window_named "Минимизация времени обработки - алгоритм 5")"
activate "$Main"
xdotool mousemove --window "$Main" 126 382 click 1
within 30 window_named "Диаграмма Ганта"
Chart="$(window_named "Диаграмма Ганта")"
activate "$Chart"
xdotool mousemove --window "$Chart" 400 250 click 3
sleep 0.5
# "Показать ход имитации…" is the menu's third item.
xdotool key Down Down Down Return
within 30 window_named "Ход имитации"
Trace="$(window_named "Ход имитации")"
activate "$Trace"
xdotool key Right
sleep 0.3
import -frame -window "$Trace" "$Here/trace-window.png"
echo "wrote $Here/main-window.png, $Here/chart-window.png and $Here/trace-window.png"
