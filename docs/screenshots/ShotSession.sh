# Sourced by the screenshot scripts: a virtual X server under a window manager, the program started in a
# folder of its own, and the window look-ups every script needs. Expects Here (this folder) to be set.
set -euo pipefail
export LC_ALL=C.UTF-8
Program="$(realpath "${1:-$Here/../../build/bin/algorithm5}")"

# shellcheck source=../../app/tests/XSession.sh
source "$Here/../../app/tests/XSession.sh"
x_session_open
x_session_start "$Work" || { echo "no X session"; exit 1; }

# start_program FOLDER [DATAFILE [VAR=VALUE...]]: the program in FOLDER, its data file a copy of DATAFILE.
start_program() {
  local Folder="$1" Data="${2:-}"
  shift $(($# < 2 ? $# : 2))
  mkdir -p "$Folder"
  cp "$Program" "$Folder/algorithm5"
  [ -z "$Data" ] || cp "$Data" "$Folder/algorithm5.txt"
  (cd "$Folder" && exec env QT_QPA_PLATFORM=xcb "$@" ./algorithm5 >/dev/null 2>&1) &
  App=$!
  Pids+=("$App")
}
wait_for_window() {
  within 30 window_named "$1"
  window_named "$1"
}
activate() {
  xdotool windowactivate --sync "$1"
  within 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $1 ]"
  sleep 0.5 # let the window finish painting before the picture is taken
}

# start_and_run FOLDER DATAFILE: the program started on a copy of DATAFILE and its run button clicked; sets Main
# and Chart to the two windows.
start_and_run() {
  start_program "$1" "$2"
  Main="$(wait_for_window "Минимизация времени обработки - алгоритм 5")"
  activate "$Main"
  xdotool mousemove --window "$Main" 126 382 click 1
  Chart="$(wait_for_window "Диаграмма Ганта")"
}
