#!/usr/bin/env bash
# Starts the real program in a real X server under a window manager, from a folder of its own that holds a data
# file, with an instance of 15 parts on 15 machines on its command line. The instance must open in the comparison
# window, titled with its name and size, after a box that says so; the main window must come up as always; and
# the tables must be those of the data file: closing the main window writes them back byte for byte.
# Skipped (status 77) only when there is no Xvfb to run it in.
# Usage: XServerInstance.sh PROGRAM INSTANCE
set -euo pipefail
export LC_ALL=C.UTF-8

Program="$(realpath "$1")"
Instance="$(realpath "$2")"
# shellcheck source=XSession.sh
source "$(dirname "$0")/XSession.sh"
x_session_require
x_session_open

x_session_start "$Work" || fail "no X session"

cp "$Program" "$Work/algorithm5"
# The worked example's tables, as the program writes them.
printf '1 1 3\r\n1 2 2\r\n2 2 1\r\n2 1 4\r\n' >"$Work/algorithm5.txt"
cp "$Work/algorithm5.txt" "$Work/expected.txt"
(cd "$Work" && exec env QT_QPA_PLATFORM=xcb ./algorithm5 "$Instance" >"$Work/program.log" 2>&1) &
App=$!
Pids+=("$App")

no_window() {
  ! window_named "$1" >/dev/null
}

within 30 window_named "Сравнение правил — ta01 (15 × 15)" || fail "the comparison window did not appear"
# The box that tells where the instance went has the application's title; Enter closes it.
within 30 window_named "Алгоритм 5" || fail "no box told where the instance opened"
Box="$(window_named "Алгоритм 5")"
xdotool windowactivate --sync "$Box"
within 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $Box ]" || fail "the box did not take the focus"
xdotool key --clearmodifiers Return
within 30 no_window "Алгоритм 5" || fail "the box did not close"

within 30 window_named "Минимизация времени обработки - алгоритм 5" || fail "the main window did not appear"
Main="$(window_named "Минимизация времени обработки - алгоритм 5")"
window_named "Диаграмма Ганта" >/dev/null && fail "the chart window came up, as if the tables had been run"

xdotool windowactivate --sync "$Main"
within 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $Main ]" || fail "the main window did not take the focus"
xdotool key --clearmodifiers alt+F4
within 30 sh -c "! kill -0 $App" || fail "the program did not end after its main window was closed"
Status=0
wait "$App" || Status=$?
[ "$Status" -eq 0 ] || fail "the program ended with status $Status"

cmp -s "$Work/expected.txt" "$Work/algorithm5.txt" || fail "the data file holds $(od -c "$Work/algorithm5.txt")"
echo "The program opened the instance in the comparison window and kept the tables of its data file."
