#!/usr/bin/env bash
# Takes the README's screenshots: the program in a virtual X server under a window manager, the worked
# example typed into its tables and run; then the three-part shop of examples/worked-example.txt run and
# told step by step in "Ход имитации". Usage: docs/screenshots/take.sh [build/bin/algorithm5]
Here="$(cd "$(dirname "$0")" && pwd)"
source "$Here/ShotSession.sh"

start_program "$Work/first"
Main="$(wait_for_window "Минимизация времени обработки - алгоритм 5")"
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
Chart="$(wait_for_window "Диаграмма Ганта")"

activate "$Main"
# The time of part 1 on machine 2 selected: the route table follows to the step on that machine.
xdotool mousemove --window "$Main" $((42 + 31 + 15)) $((51 + 2 * 21 + 10)) click 1
sleep 0.3
import -frame -window "$Main" "$Here/main-window.png"
activate "$Chart"
import -frame -window "$Chart" "$Here/chart-window.png"

# A second start, in a folder of its own whose data file holds the three-part shop.
kill "$App"
start_and_run "$Work/trace" "$Here/../../examples/worked-example.txt"
activate "$Chart"
xdotool mousemove --window "$Chart" 400 250 click 3
sleep 0.5
# "Показать ход имитации…" is the menu's third item.
xdotool key Down Down Down Return
Trace="$(wait_for_window "Ход имитации")"
activate "$Trace"
xdotool key Right
sleep 0.3
import -frame -window "$Trace" "$Here/trace-window.png"
echo "wrote $Here/main-window.png, $Here/chart-window.png and $Here/trace-window.png"
