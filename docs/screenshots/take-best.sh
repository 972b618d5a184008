#!/usr/bin/env bash
# Takes the README's screenshot of the best schedule: the program in a virtual X server under a window
# manager, FT10 in its tables, run, and the best schedule searched for from the chart window's menu; the chart
# window and the best-schedule window side by side. Usage: docs/screenshots/take-best.sh [build/bin/algorithm5]
Here="$(cd "$(dirname "$0")" && pwd)"
source "$Here/ShotSession.sh"

start_and_run "$Work/ft10" "$Here/../../examples/classic/FT10.txt"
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
