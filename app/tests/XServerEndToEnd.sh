#!/usr/bin/env bash
# Starts the real program in a real X server under a window manager, from a folder of its own, types the
# worked example into its tables, runs it, waits for the chart window, closes the main window as a user
# would (the window manager's close), and checks the data file the program leaves beside itself.
# Skipped (status 77) only when there is no Xvfb to run it in.
set -euo pipefail
export LC_ALL=C.UTF-8

Program="$(realpath "$1")"
# shellcheck source=XSession.sh
source "$(dirname "$0")/XSession.sh"
x_session_require
x_session_open

# A display of its own, so parallel tests never meet.
x_session_start "$Work" || fail "no X session"

cp "$Program" "$Work/algorithm5"
(cd "$Work" && exec env QT_QPA_PLATFORM=xcb ./algorithm5 >"$Work/program.log" 2>&1) &
App=$!
Pids+=("$App")


within 30 window_named "Минимизация времени обработки - алгоритм 5" || fail "the main window did not appear"
Main="$(window_named "Минимизация времени обработки - алгоритм 5")"
xdotool windowactivate --sync "$Main"
within 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $Main ]" || fail "the main window did not take the focus"

# Cells of the tables in the main window's client area: the time table's cells start at (42, 51),
# the route table's at (450, 51); a cell is 31 x 21 pixels with its line.
cell() {
  local Left="$1" Col="$2" Row="$3"
  echo $((Left + Col * 31 + 15)) $((51 + Row * 21 + 10))
}
type_into() {
  local Left="$1" Col="$2" Row="$3" Text="$4"
  # shellcheck disable=SC2046
  xdotool mousemove --window "$Main" $(cell "$Left" "$Col" "$Row") click 1
  xdotool type --delay 30 "$Text"
  xdotool key Return
}
Times=42
Routes=450
type_into $Times 1 1 3
type_into $Times 1 2 2
type_into $Times 2 1 4
type_into $Times 2 2 1
type_into $Routes 1 1 1
type_into $Routes 1 2 2
type_into $Routes 2 1 2
type_into $Routes 2 2 1

# The run button.
xdotool mousemove --window "$Main" 126 382 click 1
within 30 window_named "Диаграмма Ганта" || fail "the chart window did not appear"

# Closing the main window through the window manager, as Alt+F4 does on a desktop.
xdotool windowactivate --sync "$Main"
xdotool key --clearmodifiers alt+F4
within 30 sh -c "! kill -0 $App" || fail "the program did not end after its main window was closed"
Status=0
wait "$App" || Status=$?
[ "$Status" -eq 0 ] || fail "the program ended with status $Status"

printf '1 1 3\r\n1 2 2\r\n2 2 1\r\n2 1 4\r\n' >"$Work/expected.txt"
[ -f "$Work/algorithm5.txt" ] || fail "no data file beside the program"
cmp -s "$Work/expected.txt" "$Work/algorithm5.txt" || fail "the data file holds $(od -c "$Work/algorithm5.txt")"
echo "The program ran the typed schedule, showed the chart and saved the tables on close."
