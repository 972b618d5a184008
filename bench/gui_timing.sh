#!/usr/bin/env bash
# Times the program as a user meets it, in a virtual X server under a window manager: from the start to
# the first painted main window (against a bare Qt Widgets window, and one with a line of text, started
# the same way in the same session), and from a click of the run button to the painted chart window.
# Prints medians.
#
#   bench/gui_timing.sh [BUILD_DIR] [RUNS]     (default: build, 15; needs the gui_probe target built)
set -euo pipefail
export LC_ALL=C.UTF-8
Root="$(cd "$(dirname "$0")/.." && pwd)"
Build="$(realpath "${1:-$Root/build}")"
Runs="${2:-15}"
Probe="$Build/bin/gui_probe"
[ -x "$Probe" ] || { echo "build the gui_probe target first: cmake --build $Build --target gui_probe"; exit 1; }

# shellcheck source=../app/tests/XSession.sh
source "$Root/app/tests/XSession.sh"
x_session_open
x_session_start "$Work" || { echo "no X session"; exit 1; }

# The worked example: two parts on two machines.
printf '1 1 3\r\n1 2 2\r\n2 2 1\r\n2 1 4\r\n' >"$Work/tables.txt"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
value() { awk -v k="$1" '$1 == k { print $2 }'; }

: >"$Work/empty" && : >"$Work/text" && : >"$Work/start" && : >"$Work/first" && : >"$Work/click" && : >"$Work/run"
# A first start of each warms the file cache, as a desktop session has long done; it is not counted.
A5_SPAWN_NS="$(date +%s%N)" "$Probe" empty >/dev/null
A5_SPAWN_NS="$(date +%s%N)" "$Probe" text >/dev/null
cp "$Work/tables.txt" "$Work/algorithm5.txt"
A5_SPAWN_NS="$(date +%s%N)" "$Probe" program "$Work" 2 >/dev/null
for ((I = 1; I <= Runs; ++I)); do
  A5_SPAWN_NS="$(date +%s%N)" "$Probe" empty | value start_ms >>"$Work/empty"
  A5_SPAWN_NS="$(date +%s%N)" "$Probe" text | value start_ms >>"$Work/text"
  cp "$Work/tables.txt" "$Work/algorithm5.txt"
  A5_SPAWN_NS="$(date +%s%N)" "$Probe" program "$Work" 10 >"$Work/out"
  value start_ms <"$Work/out" >>"$Work/start"
  value first_click_ms <"$Work/out" >>"$Work/first"
  value click_ms <"$Work/out" >>"$Work/click"
  value run_ms <"$Work/out" >>"$Work/run"
done

Empty="$(median <"$Work/empty")"
Text="$(median <"$Work/text")"
Start="$(median <"$Work/start")"
echo "Medians of $Runs runs (milliseconds), Xvfb with openbox, $(nproc) cores:"
printf '  %-52s %8s\n' "start to first painted window, bare Qt Widgets window" "$Empty"
printf '  %-52s %8s\n' "the same with one line of text (fonts set up)" "$Text"
printf '  %-52s %8s\n' "start to first painted main window, the program" "$Start"
printf '  %-52s %8s\n' "ratio, program / bare window" "$(awk -v a="$Start" -v b="$Empty" 'BEGIN { printf "%.2f", a / b }')"
printf '  %-52s %8s\n' "ratio, program / window with one line of text" "$(awk -v a="$Start" -v b="$Text" 'BEGIN { printf "%.2f", a / b }')"
printf '  %-52s %8s\n' "click to painted chart window, first run (it appears)" "$(median <"$Work/first")"
printf '  %-52s %8s\n' "click to repainted chart window, later runs" "$(median <"$Work/click")"
printf '  %-52s %8s\n' "the run itself (Button1Click: file, model, chart)" "$(median <"$Work/run")"
