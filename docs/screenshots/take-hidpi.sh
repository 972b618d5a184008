#!/usr/bin/env bash
# Takes the chart window's screenshot at a device pixel ratio of 2, as on a HiDPI laptop: the program in
# a large virtual X server with QT_SCALE_FACTOR=2, started on the worked example and run once.
# Usage: docs/screenshots/take-hidpi.sh [build/bin/algorithm5]
Here="$(cd "$(dirname "$0")" && pwd)"
X_SESSION_SCREEN=2600x2200x24
source "$Here/ShotSession.sh"

start_program "$Work/hidpi" "$Here/../../examples/worked-example.txt" QT_SCALE_FACTOR=2
Main="$(wait_for_window "Минимизация времени обработки - алгоритм 5")"
xdotool windowactivate --sync "$Main"
# The run button, in device pixels: twice its place in the window's layout.
xdotool mousemove --window "$Main" $((2 * 126)) $((2 * 382)) click 1
Chart="$(wait_for_window "Диаграмма Ганта")"
xdotool windowactivate --sync "$Chart"
sleep 0.5 # let the window finish painting before the picture is taken
import -frame -window "$Chart" "$Here/chart-window-hidpi.png"
echo "wrote $Here/chart-window-hidpi.png"
