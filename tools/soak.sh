#!/usr/bin/env bash
# Soak test: the real program (the sanitizer build when there is one) in a virtual X server under a window
# manager, in a folder of its own with a data file, driven for SECONDS (600 unless told) by a random but
# reproducible stream of user actions: clicks on cells, digits and editing keys, the run button and the three
# check boxes, resizes of both windows, every item of the chart's menu, pasted texts (junk included), files
# opened (by restarting the program with FILE after a normal close) and dropped (good, binary, empty, out of
# range), and closing. Message boxes are answered as a user would and counted.
#
# Throughout and at the end it checks that the program is alive and answers the window manager's ping within
# 5 s, that its data file always reads as "part machine time" lines with part and machine 1..10 and is never
# emptied while the tables held a step with its time, that files it opened were left alone, and that the
# sanitizers reported nothing. It ends with "soak: N actions in S s, seed X: no fault" (status 0) or names
# the fault and the action before it (status 1). The folder it prints keeps the log of actions.
#
#   tools/soak.sh [SECONDS]
#   SOAK_SEED=N      replays the stream of seed N (printed at the start)
#   SOAK_DIR=FOLDER  works in FOLDER instead of a new temporary one
#   SOAK_PROGRAM=P   drives P instead of build-asan/bin/algorithm5 or build/bin/algorithm5
set -uo pipefail
export LC_ALL=C.UTF-8
Root="$(cd "$(dirname "$0")/.." && pwd)"
Seconds="${1:-600}"
[[ "$Seconds" =~ ^[0-9]+$ ]] || { echo "usage: tools/soak.sh [SECONDS]" >&2; exit 2; }
Seed="${SOAK_SEED:-$(((RANDOM << 15 | RANDOM) % 1000000))}"
[[ "$Seed" =~ ^[0-9]+$ ]] && [ "$Seed" -lt 2147483648 ] || { echo "SOAK_SEED must be a number below 2^31" >&2; exit 2; }

if [ -n "${SOAK_PROGRAM:-}" ]; then
  Program="$SOAK_PROGRAM"
elif [ -x "$Root/build-asan/bin/algorithm5" ]; then
  Program="$Root/build-asan/bin/algorithm5"
else
  Program="$Root/build/bin/algorithm5"
fi
[ -x "$Program" ] || { echo "soak: no program at $Program; build it first (cmake --build build --target algorithm5)" >&2; exit 2; }
Program="$(realpath "$Program")"

for Tool in Xvfb xdotool openbox xprop xclip g++ pkg-config; do
  if ! command -v "$Tool" >/dev/null; then
    # shellcheck source=deps.sh
    source "$Root/tools/deps.sh" && a5_install_missing
    set +e
    break
  fi
done

Soak="${SOAK_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/algorithm5-soak.XXXXXX")}"
mkdir -p "$Soak" && Soak="$(realpath "$Soak")"
rm -rf "${Soak:?}"/{app,files,charts,sanitizer}
mkdir -p "$Soak/app" "$Soak/files" "$Soak/charts" "$Soak/sanitizer"
Log="$Soak/actions.log"
: >"$Log"
: >"$Soak/program.log"
Helper="$Soak/soak-x11"
# shellcheck disable=SC2046
g++ -std=c++20 -O1 -Wall -Wextra -o "$Helper" "$Root/tools/soak_x11.cpp" $(pkg-config --cflags --libs xcb) ||
  { echo "soak: could not build its X helper (libxcb1-dev)" >&2; exit 2; }

# The X server, the window manager and the window look-ups the screenshot scripts use too.
Here="$Root/docs/screenshots"
# shellcheck source=../docs/screenshots/ShotSession.sh
source "$Here/ShotSession.sh" "$Program"
set +e
App=""
Extra=() # clipboard owners and drop sources of our own
Watchdog=""
soak_cleanup() {
  local Pid
  for Pid in "${Extra[@]}" $Watchdog; do kill "$Pid" 2>/dev/null; done
  [ -n "$App" ] && kill "$App" 2>/dev/null
  x_session_close
  wait 2>/dev/null
}
trap soak_cleanup EXIT
trap 'echo "soak: interrupted"; exit 1' INT TERM
# However the program or the X server behave, the soak ends: a watchdog stops it well after its time.
(
  sleep $((Seconds + 240)) &
  Sleep=$!
  trap 'kill $Sleep; exit 0' TERM
  wait $Sleep && echo "soak: stopped by its watchdog" && kill -TERM $$
) &
Watchdog=$!

Start=$SECONDS
Actions=0
Boxes=0
Last="(start)"
Restarts=0
Opens=0
Drops=0
Pastes=0

log() { printf '%s\n' "$*" >>"$Log"; }
# An action's line in the log: its number, the seconds since the start, what it does.
log_action() { printf '#%d +%ds %s\n' "$Actions" $((SECONDS - Start)) "$Last" >>"$Log"; }
say() { printf '%s\n' "$*" | tee -a "$Log"; }

fault() {
  say "soak: FAULT after action #$Actions ($Last): $*"
  say "soak: $Actions actions in $((SECONDS - Start)) s, seed $Seed: fault (replay: SOAK_SEED=$Seed tools/soak.sh $Seconds; log: $Log)"
  for File in "$Soak"/sanitizer/*; do
    [ -f "$File" ] && { echo "--- $File"; head -n 40 "$File"; }
  done
  echo "--- last lines of the program's output"
  tail -n 15 "$Soak/program.log" 2>/dev/null
  exit 1
}

# A small generator of our own (xorshift), so that a seed gives the same stream in every bash.
Rng=$(((Seed * 2654435761 + 12345) & 0xFFFFFFFF))
[ "$Rng" -ne 0 ] || Rng=1
rand() { # R = a number from 0 to $1 - 1
  Rng=$((Rng ^ ((Rng << 13) & 0xFFFFFFFF)))
  Rng=$((Rng ^ (Rng >> 17)))
  Rng=$((Rng ^ ((Rng << 5) & 0xFFFFFFFF)))
  R=$((Rng % $1))
}
pick() { # P = one of the arguments
  rand $#
  local Args=("$@")
  P="${Args[$R]}"
}

xdo() { timeout 10 xdotool "$@" >/dev/null 2>&1; }

# ---- the files the soak opens and drops: made from the seed, so a replay meets the same bytes
Files="$Soak/files"
cp "$Root/examples/worked-example.txt" "$Files/good-worked.txt"
cp "$Root/examples/classic/FT10.txt" "$Files/good-ft10.txt"
cp "$Root/examples/detail-report.txt" "$Files/good-detail.txt"
awk -v seed="$Seed" 'BEGIN { srand(seed); for (p = 1; p <= 10; ++p) for (k = 1; k <= 1 + int(rand() * 6); ++k)
  printf "%d %d %d\r\n", p, 1 + int(rand() * 10), int(rand() * 40) }' >"$Files/good-random.txt"
LC_ALL=C awk -v seed="$Seed" 'BEGIN { srand(seed + 1); for (i = 0; i < 3000; ++i) printf "%c", 1 + int(rand() * 255) }' >"$Files/binary.bin"
: >"$Files/empty.txt"
printf '1 1 5\r\n2 11 3\r\n' >"$Files/range-machine.txt"
printf '1 2 4\r\n0 1 7\r\n' >"$Files/range-part.txt"
printf '11 1 1\r\n' >"$Files/range-first.txt"
printf '1 1 99999999999\r\n1 2 -5\r\nabc\r\n' >"$Files/junk-numbers.txt"
printf '1 1 5\r2 2 6\r' >"$Files/cr-only.txt"
mkdir -p "$Files/folder.txt"
# Good files come up as often as bad ones, or the tables would soon stay empty for the rest of the run.
OpenKinds=(good-worked.txt good-ft10.txt good-detail.txt good-random.txt good-ft10.txt good-random.txt
  good-worked.txt good-ft10.txt binary.bin empty.txt range-machine.txt range-part.txt range-first.txt
  junk-numbers.txt cr-only.txt folder.txt missing.txt)
(cd "$Files" && md5sum -- *.* 2>/dev/null >"$Soak/files.md5")

# ---- the program
AppDir="$Soak/app"
cp "$Program" "$AppDir/algorithm5"
cp "$Root/examples/classic/FT10.txt" "$AppDir/algorithm5.txt"
Data="$AppDir/algorithm5.txt"
# Any report file of the sanitizers is a fault; leaks inside system libraries are not the program's.
export ASAN_OPTIONS="log_path=$Soak/sanitizer/asan:detect_leaks=1"
export UBSAN_OPTIONS="log_path=$Soak/sanitizer/ubsan:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$Root/tests/lsan.supp:print_suppressions=0:log_path=$Soak/sanitizer/lsan"

MainTitle="Минимизация времени обработки - алгоритм 5"
Main=""

start_program() { # [FILE]
  (cd "$AppDir" && exec env QT_QPA_PLATFORM=xcb ./algorithm5 "$@" >>"$Soak/program.log" 2>&1) &
  App=$!
  log "  started the program (pid $App)${1:+ with $1}"
  local Deadline=$((SECONDS + 60))
  Main=""
  while [ -z "$Main" ]; do
    # A range message of the opened file comes before the window.
    answer_boxes
    Main="$(window_titled "$MainTitle")"
    [ -n "$Main" ] && break
    kill -0 "$App" 2>/dev/null || fault "the program ended while starting"
    [ "$SECONDS" -lt "$Deadline" ] || fault "the main window did not appear within 60 s"
    sleep 0.2
  done
  focus "$Main"
}

# Closes a window other than the main one through the window manager, only once it has the focus: an Alt+F4
# that went to the main window would end the program.
close_window() { # ID WHAT
  [ -n "$1" ] && [ "$1" != "$Main" ] || return 1
  focus "$1"
  [ "$(timeout 5 xdotool getactivewindow 2>/dev/null)" = "$1" ] || { log "  $2 did not take the focus"; return 1; }
  xdo key --clearmodifiers alt+F4 && log "  closed $2"
}

focus() {
  [ "$(timeout 5 xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
  xdo windowactivate --sync "$1"
}

# Every visible window of the program: id, tab, title.
windows() { [ -n "$App" ] && timeout 5 "$Helper" windows "$App"; }
boxes() { windows | awk -F '\t' '$2 == "Алгоритм 5" || $2 == "Ошибка в исходных данных"'; }
window_titled() { # the first visible window whose title begins with $1
  windows | awk -F '\t' -v t="$1" 'index($2, t) == 1 { print $1; exit }'
}

# Message boxes and other dialogs that wait for an answer: Enter and Escape in turn, so that both the default
# and the cancelling answer are given.
answer_boxes() {
  local Round Id Title Key Look
  for Round in 1 2 3 4 5 6 7 8 9 10; do
    # After an answer the next box (the second report of a run) may take a moment to come.
    for Look in 1 2 3 4 5; do
      Id=""
      while IFS=$'\t' read -r WId WTitle; do
        case "$WTitle" in
        "$MainTitle" | "Диаграмма Ганта" | "Ход имитации" | "Лучшее расписание"* | "") ;;
        *) Id="$WId" Title="$WTitle" && break ;;
        esac
      done < <(windows)
      [ -n "$Id" ] || [ "$Round" -eq 1 ] || [ "$Look" -eq 5 ] || { sleep 0.2; continue; }
      break
    done
    [ -n "$Id" ] || return 0
    focus "$Id"
    if [ $((Boxes % 2)) -eq 0 ]; then Key=Return; else Key=Escape; fi
    xdo key --clearmodifiers "$Key"
    Boxes=$((Boxes + 1))
    log "  box \"$Title\" -> $Key"
    sleep 0.2
  done
}

# ---- the checks
ping_program() {
  [ -n "$App" ] || return 0
  kill -0 "$App" 2>/dev/null || { wait "$App"; fault "the program ended by itself (status $?)"; }
  [ -n "$Main" ] || return 0
  "$Helper" ping "$Main" 5000 || {
    kill -0 "$App" 2>/dev/null || { wait "$App"; fault "the program ended by itself (status $?)"; }
    fault "the program did not answer the window manager for 5 s"
  }
}

check_sanitizers() {
  local File
  for File in "$Soak"/sanitizer/*; do
    [ -e "$File" ] && fault "the sanitizers reported: $(grep -m1 -E 'ERROR|runtime error|SUMMARY' "$File")"
  done
}

# The data file: "part machine time" with CR LF, part and machine 1..10; a file, never a folder or missing.
check_data() {
  [ -f "$Data" ] || fault "the data file is missing or not a file"
  local Bad
  Bad="$(awk '!/^-?[0-9]+ -?[0-9]+ -?[0-9]+\r$/ || $1 < 1 || $1 > 10 || $2 < 1 || $2 > 10 { print NR ": " $0; exit }' "$Data")"
  [ -z "$Bad" ] || fault "the data file does not read: line $Bad"
  if [ -s "$Data" ] && [ "$(tail -c1 "$Data" | od -An -c | tr -d ' ')" != '\n' ]; then
    fault "the data file ends in the middle of a line"
  fi
}

check_opened_files() {
  (cd "$Files" && md5sum --quiet -c "$Soak/files.md5" >/dev/null 2>&1) || fault "a file that was opened or dropped was changed"
}

# Before a save: does a route step name a machine whose time cell holds text? Read from the screen, only when
# the main window shows both tables whole; "unknown" otherwise.
# Filled counts the cells that hold text, in both tables.
StepsBefore=unknown
Filled=unknown
read_tables() {
  StepsBefore=unknown
  Filled=unknown
  [ -n "$Main" ] || return
  focus "$Main"
  sleep 0.25
  local Cells
  Cells="$("$Helper" cells "$Main" 2>/dev/null)" || return
  Filled="$(grep -v '^[a-z]' <<<"$Cells" | tr ' ' '\n' | grep -c -v '^\.$')"
  StepsBefore="$(awk '/^times/ { t = 1; r = 0; next } /^routes/ { t = 2; r = 0; next }
    { ++r; for (c = 1; c <= NF; ++c) cell[t, r, c] = $c }
    END { for (c = 1; c <= 10; ++c) for (k = 1; k <= 10; ++k) { m = cell[2, k, c]
            if (m ~ /^[0-9]+$/ && m >= 1 && m <= 10 && cell[1, m, c] != ".") { print "part " c " step " k " on machine " m; exit } }
          print "none" }' <<<"$Cells")"
}
file_stamp() { stat -c '%i %y %s' "$Data" 2>/dev/null; }

# After a save: a file emptied while a step had its time is lost work.
check_not_emptied() { # STAMP-BEFORE
  check_data
  if [ ! -s "$Data" ] && [ "$(file_stamp)" != "$1" ]; then
    case "$StepsBefore" in
    none | unknown) log "  the data file is empty: the tables held no step with a time ($StepsBefore)" ;;
    *) fault "the data file was emptied although the tables held $StepsBefore" ;;
    esac
  fi
}

check_all() {
  ping_program
  check_data
  check_sanitizers
}

# ---- the actions
Times=42
Routes=450
cell_xy() { # TABLE-LEFT COL ROW
  echo $(($1 + $2 * 31 + 15)) $((51 + $3 * 21 + 10))
}

click_main() { # X Y [BUTTON] [MODIFIER]
  focus "$Main"
  if [ -n "${4:-}" ]; then
    xdo keydown "$4" mousemove --window "$Main" "$1" "$2" click "${3:-1}" keyup "$4"
  else
    xdo mousemove --window "$Main" "$1" "$2" click "${3:-1}"
  fi
}

# A run (the button, or an option box that reruns), with the data file watched across its save.
run_like() { # X Y WHAT
  read_tables
  local Stamp
  Stamp="$(file_stamp)"
  click_main "$1" "$2"
  sleep 0.3
  answer_boxes
  check_not_emptied "$Stamp"
}

chart() { window_titled "Диаграмма Ганта"; }

wait_window() { # TITLE-PREFIX SECONDS: its id, answering boxes meanwhile
  local Deadline=$((SECONDS + $2)) Id
  while :; do
    Id="$(window_titled "$1")"
    [ -n "$Id" ] && { echo "$Id"; return 0; }
    [ "$SECONDS" -lt "$Deadline" ] || return 1
    sleep 0.2
  done
}

# Each action draws all its numbers before it looks at the screen, so that whatever it finds there, a replay
# of the seed meets the same numbers from then on.
chart_menu() { # ITEM (1 save, 2 copy, 3 trace, 4 best)
  rand 10000
  local XDraw=$R
  rand 10000
  local YDraw=$R
  local Chart
  Chart="$(chart)"
  if [ -z "$Chart" ]; then
    # The menu needs the chart: a run shows it, as a user would do first.
    log "  no chart window: a run first"
    run_like 126 382
    Chart="$(chart)"
    [ -n "$Chart" ] || { log "  still no chart window"; return 1; }
  fi
  focus "$Chart"
  # A point inside the chart, however small the window was made.
  local WIDTH=0 HEIGHT=0
  eval "$(timeout 5 xdotool getwindowgeometry --shell "$Chart" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
  [ "$WIDTH" -gt 2 ] && [ "$HEIGHT" -gt 2 ] || { log "  the chart window has no size"; return 1; }
  xdo mousemove --window "$Chart" $((1 + XDraw % (WIDTH - 2))) $((1 + YDraw % (HEIGHT - 2))) click 3
  sleep 0.3
  local Keys=()
  for ((I = 0; I < $1; ++I)); do Keys+=(Down); done
  xdo key "${Keys[@]}" Return
}

save_chart() {
  rand 2
  local Ext=png
  [ "$R" -eq 1 ] && Ext=svg
  local Target="$Soak/charts/chart-$Actions.$Ext"
  chart_menu 1 || return
  local Dialog
  Dialog="$(wait_window "Сохранить диаграмму" 10)" || { log "  no save dialog"; answer_boxes; return; }
  focus "$Dialog"
  sleep 0.3
  xdo key ctrl+a
  xdo type --delay 5 "$Target"
  xdo key Return
  local Deadline=$((SECONDS + 10))
  while [ -n "$(window_titled "Сохранить диаграмму")" ] && [ "$SECONDS" -lt "$Deadline" ]; do sleep 0.2; done
  if [ -n "$(window_titled "Сохранить диаграмму")" ]; then
    log "  the save dialog stayed open; cancelled"
    answer_boxes
    return
  fi
  # The picture is written after the dialog has gone.
  Deadline=$((SECONDS + 10))
  while [ ! -s "$Target" ] && [ "$SECONDS" -lt "$Deadline" ] && [ -z "$(boxes)" ]; do sleep 0.2; done
  [ -n "$(boxes)" ] && { answer_boxes; log "  a box answered the save"; return; }
  [ -s "$Target" ] || fault "the chart was not saved to $Target, and no message said why"
  log "  saved $(stat -c %s "$Target") bytes"
}

copy_chart() {
  local _ Targets
  # A second try before calling it a fault: a menu that did not open is the soak's miss, not the program's.
  for _ in 1 2; do
    chart_menu 2 || return
    sleep 0.3
    Targets="$(timeout 5 xclip -o -selection clipboard -t TARGETS 2>/dev/null | tr '\n' ' ')"
    log "  clipboard offers: ${Targets:-nothing}"
    [[ "$Targets" == *image/png* ]] && return
  done
  [ -z "$(chart)" ] || fault "Копировать left no picture on the clipboard"
}

trace_window() {
  rand 5
  local Keys=() I Count=$((2 + R))
  for ((I = 0; I < Count; ++I)); do
    pick Left Right Right Home End
    Keys+=("$P")
  done
  rand 3
  local Close=$R
  chart_menu 3 || return
  local Trace
  Trace="$(wait_window "Ход имитации" 5)" || { log "  no trace window"; answer_boxes; return; }
  focus "$Trace"
  xdo key --delay 40 "${Keys[@]}"
  log "  keys in the trace window: ${Keys[*]}"
  [ "$Close" -eq 0 ] && close_window "$Trace" "the trace window"
}

best_search() {
  rand 25
  local Wait=$R Progress="" Best="" Deadline
  rand 3
  local Close=$R
  chart_menu 4 || return
  # The progress dialog (shown at once), the best schedule at once (small tables), or a box ("Искать нечего").
  sleep 0.5
  Deadline=$((SECONDS + 5))
  while [ "$SECONDS" -lt "$Deadline" ]; do
    Progress="$(window_titled "Поиск лучшего расписания")"
    Best="$(window_titled "Лучшее расписание")"
    [ -n "$Progress$Best" ] && break
    [ -n "$(boxes)" ] && break
    sleep 0.2
  done
  if [ -n "$Progress" ]; then
    sleep "$((Wait / 10)).$((Wait % 10))"
    if [ -n "$(window_titled "Поиск лучшего расписания")" ]; then
      focus "$Progress"
      xdo key Escape
      log "  stopped the search after $((Wait / 10)).$((Wait % 10)) s"
    fi
    # The best schedule so far, or a box that refuses the tables.
    Deadline=$((SECONDS + 20))
    until Best="$(window_titled "Лучшее расписание")" && [ -n "$Best" ]; do
      [ -n "$(boxes)" ] && break
      [ "$SECONDS" -lt "$Deadline" ] || fault "the search ended but no window showed the best schedule"
      sleep 0.2
    done
  fi
  answer_boxes
  [ -n "$Best" ] || return
  log "  the best schedule's window is open"
  [ "$Close" -eq 0 ] && close_window "$Best" "the best schedule's window"
}

Pastes_Texts=("7" "12" "10" "11" "0" "00" "-3" "2147483647" "2147483648" "99999999999999999999" "abc" "12a" "1 2"
  " 4" "+5" "0x1A" "٣" "１２" "5
6" "$(printf '9%.0s' {1..300})" "Деталь" "" "\\" "%s%n" "1e3")
set_clipboard() { # TEXT
  local Pid
  for Pid in "${Extra[@]}"; do kill "$Pid" 2>/dev/null; done
  Extra=()
  printf '%s' "$1" | timeout 600 xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  Extra+=($!)
  sleep 0.1
}
paste_text() {
  pick "${Pastes_Texts[@]}"
  local Text="$P"
  set_clipboard "$Text"
  focus "$Main"
  rand 4
  local How=shift+Insert
  [ "$R" -eq 0 ] && How=ctrl+v # dropped by the key filter, as in the old program
  xdo key F2 "$How"
  Pastes=$((Pastes + 1))
  log "  pasted $(printf '%q' "${Text:0:40}") with $How"
}

FilledAtClose=unknown
close_program() { # true when it ended
  read_tables
  FilledAtClose=$Filled
  local Stamp
  Stamp="$(file_stamp)"
  focus "$Main"
  [ "$(timeout 5 xdotool getactivewindow 2>/dev/null)" = "$Main" ] || { answer_boxes; focus "$Main"; }
  xdo key --clearmodifiers alt+F4
  local Deadline=$((SECONDS + 30)) Answered=$Boxes Quiet=0
  while kill -0 "$App" 2>/dev/null; do
    sleep 0.2
    answer_boxes
    # A cell that is no number (pasted) refuses the close, and "Закрыть программу без сохранения?" answered
    # No keeps the window open: the user goes on.
    if [ "$Boxes" -gt "$Answered" ] && [ -n "$(window_titled "$MainTitle")" ]; then
      Quiet=$((Quiet + 1))
      [ "$Quiet" -lt 6 ] || { log "  the main window stayed open"; ping_program; return 1; }
    fi
    [ "$SECONDS" -lt "$Deadline" ] || fault "the program did not end within 30 s of its close"
  done
  wait "$App"
  local Status=$?
  App=""
  Main=""
  [ "$Status" -eq 0 ] || fault "the program ended with status $Status at its close"
  check_sanitizers
  check_not_emptied "$Stamp"
  log "  the program closed normally"
  return 0
}

# Closing as a user does: a close refused for a cell that is no number is mended by dropping a good file in.
close_mending() {
  close_program && return 0
  log "  dropping good-worked.txt to mend the tables"
  "$Helper" drop "$Main" 400 200 text/uri-list "file://$Files/good-worked.txt"$'\r\n' >>"$Log" 2>&1
  answer_boxes
  close_program
}

restart_with() { # [FILE]
  close_mending || return 1
  Restarts=$((Restarts + 1))
  start_program "$@"
  answer_boxes
  check_opened_files
}

# What is no data file at all is refused whole: the tables stay as they were, never emptied by it.
refused_whole() { [[ "$1" == binary.bin || "$1" == folder.txt || "$1" == missing.txt || "$1" == "two files" || "$1" == "plain text" || "$1" == "a web address" ]]; }
check_not_emptied_by() { # WHAT FILLED-BEFORE
  refused_whole "$1" && [[ "$2" =~ ^[0-9]+$ ]] && [ "$2" -gt 0 ] || return 0
  local _
  for _ in 1 2 3; do
    read_tables
    [ "$Filled" != 0 ] && return 0
    sleep 1 # a window just started may not be painted whole yet
  done
  fault "$1, which is no data file, emptied the tables (they had $2 cells with text)"
}

open_file() {
  pick "${OpenKinds[@]}"
  local Kind=$P
  Opens=$((Opens + 1))
  log "  opening $Kind"
  restart_with "$Files/$Kind" || return
  check_not_emptied_by "$Kind" "$FilledAtClose"
}

drop_file() {
  local What Type=text/uri-list Text
  rand 10
  case $R in
  0) What="two files" Text="file://$Files/good-worked.txt"$'\r\n'"file://$Files/good-ft10.txt"$'\r\n' ;;
  1) What="plain text" Type="text/plain" Text="1 1 5" ;;
  2) What="a web address" Text="https://example.org/tables.txt"$'\r\n' ;;
  *)
    pick "${OpenKinds[@]}"
    What="$P" Text="file://$Files/$P"$'\r\n'
    ;;
  esac
  rand 760
  local X=$((30 + R))
  rand 340
  local Y=$((30 + R))
  read_tables
  local Before=$Filled
  focus "$Main"
  log "  dropping $What at ($X, $Y)"
  "$Helper" drop "$Main" "$X" "$Y" "$Type" "$Text" >"$Soak/drop.out" 2>&1 &
  local Drop=$!
  Extra+=("$Drop")
  local Deadline=$((SECONDS + 30))
  while kill -0 "$Drop" 2>/dev/null; do
    sleep 0.2
    answer_boxes
    [ "$SECONDS" -lt "$Deadline" ] || { kill "$Drop" 2>/dev/null; fault "the drop of $What did not end within 30 s"; }
  done
  wait "$Drop"
  log "  drop: $(cat "$Soak/drop.out")"
  Drops=$((Drops + 1))
  check_opened_files
  check_not_emptied_by "$What" "$Before"
}

resize() { # WINDOW W H
  [ -n "$1" ] || return
  # Not --sync: the window manager may keep a size of its own, and the soak would wait for one never reached.
  xdo windowsize "$1" "$2" "$3"
  sleep 0.2
}

# One action of the stream, chosen by weight.
act() {
  rand 100
  local Roll=$R
  if [ "$Roll" -lt 18 ]; then
    pick $Times $Routes
    local Left=$P
    rand 10
    local C=$((R + 1))
    rand 10
    local Rw=$((R + 1))
    rand 8
    local Mod=""
    [ "$R" -eq 0 ] && Mod="shift"
    Last="click ${Mod:+$Mod+}cell ($C, $Rw) of the $([ "$Left" = $Times ] && echo time || echo route) table"
    log_action
    # shellcheck disable=SC2046
    click_main $(cell_xy "$Left" "$C" "$Rw") 1 $Mod
  elif [ "$Roll" -lt 32 ]; then
    rand 3
    local N=$((R + 1)) Digits="" I
    for ((I = 0; I < N; ++I)); do
      rand 10
      Digits+=$R
    done
    Last="type $Digits"
    log_action
    focus "$Main"
    xdo type --delay 20 "$Digits"
  elif [ "$Roll" -lt 48 ]; then
    pick BackSpace Delete BackSpace Delete Left Right Up Down shift+Down shift+Right Tab shift+Tab Return Return Escape F2 Home End ctrl+End Prior Next
    Last="key $P"
    log_action
    focus "$Main"
    xdo key --clearmodifiers "$P"
  elif [ "$Roll" -lt 55 ]; then
    Last="click Построить диаграмму Ганта"
    log_action
    run_like 126 382
  elif [ "$Roll" -lt 60 ]; then
    pick 1 2 3 2 3
    Last="click CheckBox$P"
    log_action
    case $P in
    1) click_main 264 384 ;;
    2) run_like 136 344 ;;
    3) run_like 336 344 ;;
    esac
  elif [ "$Roll" -lt 64 ]; then
    rand 4
    if [ "$R" -eq 0 ]; then
      Last="resize the main window to 825 x 403"
      log_action
      resize "$Main" 825 403
    else
      rand 600
      local W=$((500 + R))
      rand 400
      Last="resize the main window to $W x $((300 + R))"
      log_action
      resize "$Main" "$W" $((300 + R))
    fi
  elif [ "$Roll" -lt 68 ]; then
    rand 5
    local W H
    if [ "$R" -eq 0 ]; then W=30 H=20; else
      rand 800
      W=$((100 + R))
      rand 600
      H=$((80 + R))
    fi
    Last="resize the chart window to $W x $H"
    log_action
    resize "$(chart)" "$W" "$H"
  elif [ "$Roll" -lt 71 ]; then
    Last="chart menu: Сохранить диаграмму…"
    log_action
    save_chart
  elif [ "$Roll" -lt 74 ]; then
    Last="chart menu: Копировать"
    log_action
    copy_chart
  elif [ "$Roll" -lt 77 ]; then
    Last="chart menu: Показать ход имитации…"
    log_action
    trace_window
  elif [ "$Roll" -lt 79 ]; then
    Last="chart menu: Найти лучшее расписание…, then stop"
    log_action
    best_search
  elif [ "$Roll" -lt 81 ]; then
    Last="close the chart window"
    log_action
    close_window "$(chart)" "the chart window"
  elif [ "$Roll" -lt 89 ]; then
    Last="paste into a cell"
    log_action
    paste_text
  elif [ "$Roll" -lt 93 ]; then
    Last="drop onto the main window"
    log_action
    drop_file
  elif [ "$Roll" -lt 97 ]; then
    Last="close and open a file"
    log_action
    open_file
  else
    Last="close and start again"
    log_action
    restart_with
  fi
}

echo "soak: seed $Seed, $Seconds s, ${Program#"$Root"/}, folder $Soak"
log "seed $Seed, program $Program, display $DISPLAY"
start_program
check_all
while [ $((SECONDS - Start)) -lt "$Seconds" ]; do
  [ -n "${SOAK_ACTIONS:-}" ] && [ "$Actions" -ge "$SOAK_ACTIONS" ] && break
  Actions=$((Actions + 1))
  act
  sleep 0.05
  answer_boxes
  check_all
done
Last="the final close"
close_mending || fault "the program would not close at the end"
check_sanitizers
say "soak: answered $Boxes message boxes; $Pastes pastes, $Opens files opened, $Drops drops, $Restarts restarts; log $Log"
say "soak: $Actions actions in $((SECONDS - Start)) s, seed $Seed: no fault"
exit 0
