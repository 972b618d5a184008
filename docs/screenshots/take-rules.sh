#!/usr/bin/env bash
# Takes the README's screenshot of "Сравнение правил": the program in a virtual X server under a window manager,
# FT10 in its tables and run, the best schedule searched for, then the rules compared from the chart window's
# menu, the shortest rule's chart chosen with a click. Usage: docs/screenshots/take-rules.sh [build/bin/algorithm5]
Here="$(cd "$(dirname "$0")" && pwd)"
source "$Here/ShotSession.sh"

start_and_run "$Work/ft10" "$Here/../../examples/classic/FT10.txt"
activate "$Chart"
# The menu's fourth item, after Save, Copy and the run's steps: the best schedule, for its line.
xdotool mousemove --window "$Chart" 300 200 click 3
sleep 0.5
xdotool key Down Down Down Down Return
within 60 window_named "Лучшее расписание"
activate "$Chart"
# The seventh, after printing and PDF: the comparison.
xdotool mousemove --window "$Chart" 300 200 click 3
sleep 0.5
xdotool key Down Down Down Down Down Down Down Return
Rules="$(wait_for_window "Сравнение правил")"
activate "$Rules"
# The second bar, "Кратчайшая операция", the shortest on FT10.
xdotool mousemove --window "$Rules" 400 72 click 1
sleep 0.5
import -frame -window "$Rules" "$Here/rules-window.png"
echo "wrote $Here/rules-window.png"
