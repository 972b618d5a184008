#!/usr/bin/env bash
# Takes the README's screenshot of "Своё расписание": the program in a virtual X server under a window manager,
# FT06 in its tables and run, the hand-made schedule opened from the chart window's menu, one box chosen with
# Tab and moved with Ctrl+Right. Usage: docs/screenshots/take-hand.sh [build/bin/algorithm5]
Here="$(cd "$(dirname "$0")" && pwd)"
source "$Here/ShotSession.sh"

start_and_run "$Work/ft06" "$Here/../../examples/classic/FT06.txt"
activate "$Chart"
# The menu's item "Изменить расписание вручную…": the last of the chart window's own, counted from the end.
xdotool mousemove --window "$Chart" 300 200 click 3
sleep 0.5
xdotool key Up Return
Hand="$(wait_for_window "Своё расписание")"
xdotool windowsize --sync "$Hand" 820 480 windowmove --sync "$Hand" 0 0
activate "$Hand"
# A click beside the rows gives the chart the keyboard; then machine 1's second box is chosen and put one place
# later.
xdotool mousemove --window "$Hand" 12 250 click 1
for Key in Tab Tab ctrl+Right; do
  xdotool key "$Key"
  sleep 0.2
done
sleep 0.5
import -frame -window "$Hand" "$Here/hand-window.png"
echo "wrote $Here/hand-window.png"
