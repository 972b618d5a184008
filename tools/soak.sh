#!/usr/bin/env bash
# Soak test: the real program (the sanitizer build when there is one) in a virtual X server under a window
# manager, in a folder of its own with a data file, driven for SECONDS (600 unless told) by a random but
# reproducible stream of user actions: clicks on cells, digits and editing keys, the run button and the three
# check boxes, resizes of the windows, every item of the chart's menu, pasted texts (junk included) into a
# cell and blocks over an open cell editor, files opened (by restarting the program with FILE after a normal
# close) and dropped (good, binary, empty, out of range), printing to a PDF file through the print dialog and
# saving PDF files, the comparison of the rules (clicks and keys on its bars, its menu), the hand-made
# schedule (drags, Ctrl+arrows, undo and redo, "К началу", sequence files saved and opened, a circle), and
# closing. Message boxes are answered as a user would and counted.
#
# Throughout and at the end it checks that the program is alive and answers the window manager's ping within
# 5 s, that its data file always reads as "part machine time" lines with part and machine 1..10 and is never
# emptied while the tables held a step with its time, that files it opened were left alone, that a file or a
# pasted block that is refused leaves the tables as they were, that undoing every move of the hand-made
# schedule gives its start's sequence byte for byte (and "К началу" too), that every PDF written is whole,
# and that the sanitizers reported nothing. It ends with "soak: N actions in S s, seed X: no fault" (status
# 0) or names the fault and the action before it (status 1). The folder it prints keeps the log of actions.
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
rm -rf "${Soak:?}"/{app,files,charts,sanitizer,sequences,home}
mkdir -p "$Soak/app" "$Soak/files" "$Soak/charts" "$Soak/sanitizer" "$Soak/home"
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
printf '1 1 5\r\n11 2 3\r\n' >"$Files/range-high-part.txt"
printf '1 1 99999999999\r\n1 2 -5\r\nabc\r\n' >"$Files/junk-numbers.txt"
printf '1 1 5\r2 2 6\r' >"$Files/cr-only.txt"
mkdir -p "$Files/folder.txt"
# Good files come up as often as bad ones, or the tables would soon stay empty for the rest of the run.
OpenKinds=(good-worked.txt good-ft10.txt good-detail.txt good-random.txt good-ft10.txt good-random.txt
  good-worked.txt good-ft10.txt binary.bin empty.txt range-machine.txt range-part.txt range-first.txt
  range-high-part.txt junk-numbers.txt cr-only.txt folder.txt missing.txt)
# Sequence files for the hand-made schedule that fit no tables or only FT06's; the soak writes others.
cp "$Root/examples/sequences/ft06.seq" "$Files/seq-ft06.seq"
printf '1: x y\n' >"$Files/seq-junk.seq"
head -c 600 "$Files/binary.bin" >"$Files/seq-binary.seq"
: >"$Files/seq-empty.seq"
(cd "$Files" && md5sum -- *.* 2>/dev/null >"$Soak/files.md5")
Sequences="$Soak/sequences"
mkdir -p "$Sequences"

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
  # A home of its own: the print dialog's file and Qt's settings stay in the soak's folder.
  (cd "$AppDir" && exec env QT_QPA_PLATFORM=xcb HOME="$Soak/home" ./algorithm5 "$@" >>"$Soak/program.log" 2>&1) &
  App=$!
  HandOpened=0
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
# and the cancelling answer are given. The newest window first: a question a dialog asks stands over it. A
# window answered already gets Escape, or a dialog that asks again on Enter would be answered forever.
answer_boxes() {
  local Round Id Title Key Look Answered=" "
  for Round in 1 2 3 4 5 6 7 8 9 10; do
    # After an answer the next box (the second report of a run) may take a moment to come.
    for Look in 1 2 3 4 5; do
      Id=""
      while IFS=$'\t' read -r WId WTitle; do
        case "$WTitle" in
        "$MainTitle" | "Диаграмма Ганта" | "Ход имитации" | "Лучшее расписание"* | "Сравнение правил" | "Своё расписание"* | "") ;;
        *) Id="$WId" Title="$WTitle" ;;
        esac
      done < <(windows)
      [ -n "$Id" ] || [ "$Round" -eq 1 ] || [ "$Look" -eq 5 ] || { sleep 0.2; continue; }
      break
    done
    [ -n "$Id" ] || return 0
    focus "$Id"
    if [ $((Boxes % 2)) -eq 0 ] && [[ "$Answered" != *" $Id "* ]]; then Key=Return; else Key=Escape; fi
    Answered+="$Id "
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
  DataAtClose="$(data_sum)"
  Restarts=$((Restarts + 1))
  start_program "$@"
  answer_boxes
  check_opened_files
}
data_sum() { md5sum <"$Data" 2>/dev/null; }

# What must be refused whole: no data file at all, an empty one, junk, and a part or machine number outside
# 1..10 (an opened file is read all or nothing; only the program's own data file keeps what came before such a
# line). The tables stay as they were, never emptied or half filled by it.
refused_whole() {
  case "$1" in
  binary.bin | folder.txt | missing.txt | empty.txt | junk-numbers.txt | range-*.txt | "two files" | "plain text" | "a web address") return 0 ;;
  esac
  return 1
}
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

# Tables = what the main window's cells show, read twice alike; empty when the screen does not tell.
read_tables_text() {
  Tables=""
  [ -n "$Main" ] || return
  focus "$Main"
  sleep 0.25
  local First Second
  First="$("$Helper" cells "$Main" 2>/dev/null)" || return
  sleep 0.2
  Second="$("$Helper" cells "$Main" 2>/dev/null)" || return
  [ "$First" = "$Second" ] && Tables="$First"
}
# Two readings of the tables alike: every cell the same, but a number read in one may be "?" in the other,
# where the current cell's highlight came or went.
same_tables() { # READING READING
  [ -n "$1" ] && [ -n "$2" ] || return 1
  paste -d ' ' <(printf '%s\n' "$1") <(printf '%s\n' "$2") | awk '
    /^[a-z]/ { next }
    { if (NF != 20) exit 1
      for (c = 1; c <= 10; ++c) { a = $c; b = $(c + 10)
        if (a != b && !(a == "?" && b ~ /^[0-9]+$/) && !(b == "?" && a ~ /^[0-9]+$/)) exit 1 } }'
}
check_tables_kept() { # WHAT TABLES-BEFORE
  [ -n "$2" ] || { log "  the tables did not read before $1: not compared"; return 0; }
  local _
  for _ in 1 2 3; do
    read_tables_text
    same_tables "$Tables" "$2" && { log "  the tables are as they were"; return 0; }
    sleep 1
  done
  printf 'tables before:\n%s\ntables after:\n%s\n' "$2" "$Tables" >>"$Log"
  fault "$1 must be refused whole, yet the tables changed (both readings are in the log)"
}

open_file() {
  pick "${OpenKinds[@]}"
  local Kind=$P
  Opens=$((Opens + 1))
  log "  opening $Kind"
  restart_with "$Files/$Kind" || return
  check_not_emptied_by "$Kind" "$FilledAtClose"
  refused_whole "$Kind" || return
  # The tables came from the data file the close wrote; refused, the file leaves them so, and a close now
  # writes the same data file again.
  close_program || { log "  the program would not close after opening $Kind"; return; }
  [ "$(data_sum)" = "$DataAtClose" ] || fault "$Kind must be refused whole, yet once it was opened the tables were not those of the data file"
  log "  the tables were those of the data file"
  start_program
  answer_boxes
}

drop_file() { # [FILE-OF-THE-SOAK'S]
  local What Type=text/uri-list Text
  R=9
  [ -n "${1:-}" ] || rand 10
  case $R in
  0) What="two files" Text="file://$Files/good-worked.txt"$'\r\n'"file://$Files/good-ft10.txt"$'\r\n' ;;
  1) What="plain text" Type="text/plain" Text="1 1 5" ;;
  2) What="a web address" Text="https://example.org/tables.txt"$'\r\n' ;;
  *)
    [ -n "${1:-}" ] || pick "${OpenKinds[@]}"
    What="${1:-$P}" Text="file://$Files/${1:-$P}"$'\r\n'
    ;;
  esac
  rand 760
  local X=$((30 + R))
  rand 340
  local Y=$((30 + R))
  read_tables
  local Before=$Filled BeforeTables=""
  if refused_whole "$What"; then
    # An open cell editor would be closed by the box and drawn otherwise: the user leaves it first. The
    # window at its own size shows both tables whole, to be read.
    xdo key Escape
    resize "$Main" 825 403
    read_tables_text
    BeforeTables=$Tables
  fi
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
  refused_whole "$What" && check_tables_kept "the drop of $What" "$BeforeTables"
}
# ---- the added windows: the comparison of the rules, the hand-made schedule, their menus and documents

# Where each menu item stands today, by the title of the window it opens; menu_to finds one that moved in the
# menus of the added windows by trying the others, and remembers it.
declare -A MenuAt=(
  [chart:Печать]=5 [chart:Сохранить PDF]=6 [chart:Сравнение правил]=7 [chart:Своё расписание]=8
  [rules:Сохранить сравнение правил]=1 [rules:Печать]=3 [rules:Сохранить PDF]=4 [rules:Своё расписание]=5
  [hand:Сохранить своё расписание]=1 [hand:Печать]=3 [hand:Сохранить PDF]=4
  [hand:Сохранить последовательность]=5 [hand:Открыть последовательность]=6
)

rules_window() { window_titled "Сравнение правил"; }
hand_window() { window_titled "Своё расписание"; }

geometry() { # WINDOW: sets WIDTH and HEIGHT
  WIDTH=0 HEIGHT=0
  eval "$(timeout 5 xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
  [ "$WIDTH" -gt 2 ] && [ "$HEIGHT" -gt 2 ]
}

# Opens the right-click menu at a point of WINDOW's picture (TOP and BOTTOM pixels of the window are not
# picture) and chooses its INDEX-th item.
window_menu() { # WINDOW INDEX [TOP BOTTOM]
  rand 10000
  local XDraw=$R
  rand 10000
  local YDraw=$R Top=${3:-0} Bottom=${4:-0} Keys=() I
  focus "$1"
  geometry "$1" && [ $((HEIGHT - Top - Bottom)) -gt 4 ] || { log "  the window has no room for its menu"; return 1; }
  xdo mousemove --window "$1" $((1 + XDraw % (WIDTH - 2))) $((Top + 1 + YDraw % (HEIGHT - Top - Bottom - 2))) click 3
  sleep 0.5
  for ((I = 0; I < $2; ++I)); do Keys+=(Down); done
  xdo key "${Keys[@]}" Return
}
menu_room() { # KIND: the rows of the window that hold no picture, top and bottom
  case $1 in
  hand) echo 60 70 ;;
  *) echo 0 0 ;;
  esac
}

# Chooses the item of KIND's WINDOW that opens the window TITLE; Opened is that window's id. The item expected
# is tried twice (a menu slow to open takes the keys meant for it elsewhere). When it opens another window
# instead, the items have moved: until one has been seen to open TITLE, every other one is tried.
declare -A MenuSeen=()
window_ids() { windows | awk -F '\t' '$2 != "Алгоритм 5" && $2 != "Ошибка в исходных данных" { print $1 }' | sort; }
menu_to() { # KIND WINDOW TITLE
  local Key="$1:$3" Index Room Shown Before Came Moved=0 Next=0 Order
  Room="$(menu_room "$1")"
  Opened=""
  Shown="$(window_titled "$3")"
  Order=("${MenuAt[$Key]:-1}" "${MenuAt[$Key]:-1}")
  while [ "$Next" -lt "${#Order[@]}" ]; do
    Index=${Order[$Next]}
    Next=$((Next + 1))
    Before="$(window_ids)"
    # shellcheck disable=SC2086
    window_menu "$2" "$Index" $Room || return 1
    # A window shown already cannot tell which item showed it.
    if [ -n "$Shown" ]; then
      sleep 0.3
      Opened="$(window_titled "$3")"
      [ -n "$Opened" ]
      return
    fi
    Opened="$(wait_window "$3" 5)" && { MenuAt[$Key]=$Index MenuSeen[$Key]=1; return 0; }
    log "  item $Index of the $1 window's menu did not open \"$3\""
    Came="$(comm -13 <(echo "$Before") <(window_ids))"
    answer_boxes
    [ -n "$(windows | awk -F '\t' -v w="$2" '$1 == w')" ] || return 1
    if [ -n "$Came" ] && [ "$Moved" -eq 0 ] && [ -z "${MenuSeen[$Key]:-}" ] && [ "$1" != chart ]; then
      # The chart's other items run and search: it is not tried item by item.
      Moved=1 Next=0
      mapfile -t Order < <(printf '%s\n' 1 2 3 4 5 6 7 8 | grep -vx "$Index")
    elif [ -z "$Came" ] && [ "$Moved" -eq 0 ] && [ "$Next" -ge 2 ]; then
      return 1 # the item is there, with nothing to show
    fi
  done
  return 1
}

# Types PATH into the file dialog DIALOG and takes it; true when the dialog went away.
file_dialog() { # DIALOG PATH TITLE
  focus "$1"
  sleep 0.3
  xdo key ctrl+a
  xdo type --delay 5 "$2"
  xdo key Return
  local Deadline=$((SECONDS + 10))
  while [ -n "$(window_titled "$3")" ] && [ "$SECONDS" -lt "$Deadline" ]; do sleep 0.2; done
  [ -z "$(window_titled "$3")" ] && return 0
  log "  the dialog \"$3\" stayed open; cancelled"
  answer_boxes
  return 1
}

# A PDF file must be whole: its header first and its end mark last.
check_pdf() { # FILE WHAT
  local Deadline=$((SECONDS + 15))
  while ! tail -c 32 "$1" 2>/dev/null | grep -q '%%EOF' && [ "$SECONDS" -lt "$Deadline" ] && [ -z "$(boxes)" ]; do sleep 0.2; done
  if [ -n "$(boxes)" ]; then
    answer_boxes
    log "  a box answered the $2"
    return
  fi
  [ -s "$1" ] || fault "the $2 wrote no file $1, and no message said why"
  [ "$(head -c 5 "$1")" = "%PDF-" ] && tail -c 32 "$1" | grep -q '%%EOF' || fault "the $2 wrote $1, which is no whole PDF file"
  log "  $2: $(stat -c %s "$1") bytes of PDF in $1"
}

# Печать… prints to a file: the print dialog offers one when there is no printer, and Enter takes it.
print_from() { # KIND WINDOW
  rand 4
  local Cancel=$((R == 0)) Dialog Stamp="$Soak/print.stamp"
  # The dialog offers a file in the program's home; one printed before would be asked about.
  rm -f "$Soak/home"/*.pdf
  touch "$Stamp"
  menu_to "$1" "$2" "Печать" || { log "  no print dialog"; answer_boxes; return; }
  Dialog=$Opened
  focus "$Dialog"
  sleep 0.5
  if [ "$Cancel" -eq 1 ]; then
    xdo key Escape
    log "  cancelled the print dialog"
    sleep 0.3
    answer_boxes
    return
  fi
  xdo key Return
  local Deadline=$((SECONDS + 10))
  while [ -n "$(window_titled "Печать")" ] && [ "$SECONDS" -lt "$Deadline" ]; do sleep 0.2; done
  [ -z "$(window_titled "Печать")" ] || { log "  the print dialog stayed open"; answer_boxes; return; }
  local Printed="" _
  for _ in $(seq 1 50); do
    Printed="$(find "$Soak/home" "$AppDir" -name '*.pdf' -newer "$Stamp" 2>/dev/null | head -n1)"
    [ -n "$Printed" ] && break
    [ -n "$(boxes)" ] && break
    sleep 0.2
  done
  if [ -z "$Printed" ]; then
    [ -n "$(boxes)" ] || fault "the print dialog was taken but no PDF file was printed, and no message said why"
    answer_boxes
    return
  fi
  check_pdf "$Printed" "print to a file"
  mv "$Printed" "$Soak/charts/printed-$Actions.pdf" 2>/dev/null
}

save_pdf_from() { # KIND WINDOW
  rand 3
  local Target="$Soak/charts/document-$Actions-$RANDOM"
  # Without an extension the program adds ".pdf".
  [ "$R" -eq 0 ] || Target+=".pdf"
  menu_to "$1" "$2" "Сохранить PDF" || { log "  no PDF dialog"; answer_boxes; return; }
  file_dialog "$Opened" "$Target" "Сохранить PDF" || return
  [[ "$Target" == *.pdf ]] || Target+=".pdf"
  check_pdf "$Target" "PDF save"
}

# The chart window, after a run when there is none.
need_chart() {
  Chart="$(chart)"
  [ -n "$Chart" ] && return 0
  log "  no chart window: a run first"
  run_like 126 382
  Chart="$(chart)"
  [ -n "$Chart" ] || { log "  still no chart window"; return 1; }
}

need_rules() {
  Rules="$(rules_window)"
  [ -n "$Rules" ] && return 0
  need_chart || return 1
  chart_menu 7 || return 1
  Rules="$(wait_window "Сравнение правил" 10)" || { log "  no comparison window"; answer_boxes; return 1; }
  log "  the comparison window is open"
}

# The comparison window: clicks on its bars and the keys that walk them, its menu, its size.
rules_action() {
  rand 12
  local What=$R Keys=() I Count
  rand 4
  Count=$((1 + R))
  for ((I = 0; I < Count; ++I)); do
    pick Up Down Down Tab shift+Tab Home End Return space Return
    Keys+=("$P")
  done
  rand 10000
  local XDraw=$R
  rand 10000
  local YDraw=$R
  need_rules || return
  focus "$Rules"
  case $What in
  0 | 1 | 2 | 3)
    geometry "$Rules" || return
    # The bars are at the top: most clicks go there, the rest on the chart below them.
    local Y=$((1 + YDraw % (HEIGHT - 2)))
    [ "$What" -lt 3 ] && Y=$((1 + YDraw % (HEIGHT < 260 ? HEIGHT - 2 : 258)))
    xdo mousemove --window "$Rules" $((1 + XDraw % (WIDTH - 2))) "$Y" click 1
    log "  clicked the comparison at ($((1 + XDraw % (WIDTH - 2))), $Y)"
    ;;
  4 | 5 | 6)
    xdo key --delay 40 "${Keys[@]}"
    log "  keys in the comparison: ${Keys[*]}"
    ;;
  7) print_from rules "$Rules" ;;
  8) save_pdf_from rules "$Rules" ;;
  9)
    local Target
    Target="$Soak/charts/rules-$Actions.$([ $((XDraw % 2)) -eq 0 ] && echo png || echo svg)"
    menu_to rules "$Rules" "Сохранить сравнение правил" || { answer_boxes; return; }
    file_dialog "$Opened" "$Target" "Сохранить сравнение правил" || return
    local Deadline=$((SECONDS + 10))
    while [ ! -s "$Target" ] && [ "$SECONDS" -lt "$Deadline" ] && [ -z "$(boxes)" ]; do sleep 0.2; done
    [ -n "$(boxes)" ] && { answer_boxes; return; }
    [ -s "$Target" ] || fault "the comparison was not saved to $Target, and no message said why"
    log "  saved $(stat -c %s "$Target") bytes"
    ;;
  10) resize "$Rules" $((200 + XDraw % 900)) $((150 + YDraw % 700)) ;;
  11) close_window "$Rules" "the comparison window" ;;
  esac
}

# ---- the hand-made schedule

# Its buttons along the top, left to right: the soak presses them by their place.
HandButtons=(Отменить Вернуть "К началу")
hand_button() { # NAME
  local I Found=-1 Box
  for I in "${!HandButtons[@]}"; do [ "${HandButtons[$I]}" = "$1" ] && Found=$I; done
  Box="$(timeout 5 "$Helper" buttons "$Hand" 2>/dev/null | sed -n "$((Found + 1))p")"
  [ "$Found" -ge 0 ] && [ -n "$Box" ] || { log "  no button \"$1\""; return 1; }
  local BX BY BW BH
  read -r BX BY BW BH <<<"$Box"
  focus "$Hand"
  xdo mousemove --window "$Hand" $((BX + BW / 2)) $((BY + BH / 2)) click 1
  log "  pressed \"$1\""
}

# Saves the hand-made schedule's sequence to FILE; true when it is there.
hand_save() { # FILE
  menu_to hand "$Hand" "Сохранить последовательность" || { log "  no dialog to save the sequence"; answer_boxes; return 1; }
  file_dialog "$Opened" "$1" "Сохранить последовательность" || return 1
  local Deadline=$((SECONDS + 10))
  while [ ! -e "$1" ] && [ "$SECONDS" -lt "$Deadline" ] && [ -z "$(boxes)" ]; do sleep 0.2; done
  [ -n "$(boxes)" ] && { answer_boxes; log "  a box answered the save of the sequence"; return 1; }
  [ -e "$1" ] || fault "the sequence was not saved to $1, and no message said why"
  log "  saved the sequence to $1 ($(wc -l <"$1") lines)"
}

hand_open() { # FILE
  menu_to hand "$Hand" "Открыть последовательность" || { log "  no dialog to open a sequence"; answer_boxes; return 1; }
  file_dialog "$Opened" "$1" "Открыть последовательность" || return 1
  sleep 0.3
  answer_boxes
  log "  opened the sequence $1"
}

# A sequence in which two parts that cross two machines in opposite orders wait for each other: part A goes
# to M1 before M2, part B to M2 before M1; on M1 B comes first, on M2 A does. Made from the data file, which
# the run wrote from the tables, and a sequence of the same tables.
make_circle() { # SEQUENCE-FILE CIRCLE-FILE
  awk 'FNR == NR { sub(/\r$/, ""); if (NF != 3) next; p = $1; m = $2; ++step[p]; if ((p, m) in at) twice[p, m] = 1; else at[p, m] = step[p]; next }
    { line[++n] = $0; split($0, h, ":"); mach[n] = h[1] + 0; k = split(h[2], parts, " "); count[n] = k; for (i = 1; i <= k; ++i) part[n, i] = parts[i] }
    function first(r, q,   i) { for (i = 1; i <= count[r]; ++i) if (part[r, i] == q) return i; return 0 }
    function put_before(r, x, y,   i, j, t) { i = first(r, x); j = first(r, y); if (i > j) { t = part[r, i]; part[r, i] = part[r, j]; part[r, j] = t } }
    END {
      for (r1 = 1; r1 <= n; ++r1) for (r2 = 1; r2 <= n; ++r2) { if (r1 == r2) continue; m1 = mach[r1]; m2 = mach[r2]
        for (a = 1; a <= 10; ++a) for (b = 1; b <= 10; ++b) { if (a == b) continue
          if (!((a, m1) in at) || !((a, m2) in at) || !((b, m1) in at) || !((b, m2) in at)) continue
          if ((a, m1) in twice || (a, m2) in twice || (b, m1) in twice || (b, m2) in twice) continue
          if (at[a, m1] < at[a, m2] && at[b, m2] < at[b, m1] && first(r1, a) && first(r1, b) && first(r2, a) && first(r2, b)) {
            put_before(r1, b, a); put_before(r2, a, b)
            for (r = 1; r <= n; ++r) { s = mach[r] ":"; for (i = 1; i <= count[r]; ++i) s = s " " part[r, i]; print s }
            exit 0 } } }
      exit 1 }' "$Data" "$1" >"$2" 2>/dev/null
}

# One step of the user's in the hand-made schedule, drawn from the stream.
hand_step() {
  rand 17
  local What=$R
  rand 10000
  local XDraw=$R
  rand 10000
  local YDraw=$R
  rand 600
  local Shift=$((R - 300))
  rand 3
  local Count=$((1 + R)) Keys=() I
  for ((I = 0; I < Count; ++I)); do
    pick Tab Tab shift+Tab ctrl+Left ctrl+Right ctrl+Right ctrl+Left ctrl+z ctrl+y ctrl+shift+z Escape
    Keys+=("$P")
  done
  Hand="$(hand_window)"
  [ -n "$Hand" ] || return 1
  focus "$Hand"
  geometry "$Hand" || return 1
  # Points of the picture, the first on a box of a part taken.
  local Points=() Left Top
  for I in 1 2 3 4 5 6 7 8 9 10 11 12; do
    Points+=($((10 + (XDraw * I * 7 + I * 131) % (WIDTH - 20))) $((60 + (YDraw * I * 13 + I * 97) % (HEIGHT > 140 ? HEIGHT - 130 : 10))))
  done
  I="$(timeout 5 "$Helper" coloured "$Hand" "${Points[@]}" 2>/dev/null)"
  [[ "$I" =~ ^[0-9]+$ ]] || I=0
  Left=${Points[$((2 * I))]} Top=${Points[$((2 * I + 1))]}
  case $What in
  0 | 1 | 2)
    xdo mousemove --window "$Hand" "$Left" "$Top" mousedown 1 sleep 0.05 mousemove --window "$Hand" $((Left + Shift / 2)) "$Top" \
      sleep 0.05 mousemove --window "$Hand" $((Left + Shift)) "$Top" sleep 0.05 mouseup 1
    log "  dragged ($Left, $Top) by $Shift"
    ;;
  3)
    # A drag that loses its release: Escape, then the button comes up elsewhere.
    xdo mousemove --window "$Hand" "$Left" "$Top" mousedown 1 sleep 0.05 mousemove --window "$Hand" $((Left + Shift)) "$Top" \
      sleep 0.05 key Escape mousemove --window "$Hand" "$Left" $((Top + 40)) mouseup 1
    log "  dragged ($Left, $Top) by $Shift and pressed Escape before the release"
    ;;
  4 | 5 | 6 | 7)
    xdo mousemove --window "$Hand" "$Left" "$Top" click 1
    xdo key --delay 40 "${Keys[@]}"
    log "  clicked ($Left, $Top), keys ${Keys[*]}"
    ;;
  8 | 9) xdo key --delay 40 "${Keys[@]}" && log "  keys ${Keys[*]}" ;;
  10) hand_button Отменить ;;
  11) hand_button Вернуть ;;
  12) hand_button "К началу" ;;
  13)
    pick "${HandFiles[@]}"
    hand_open "$P"
    ;;
  14) resize "$Hand" $((400 + XDraw % 700)) $((300 + YDraw % 500)) ;;
  15)
    if [ $((XDraw % 2)) -eq 0 ]; then print_from hand "$Hand"; else save_pdf_from hand "$Hand"; fi
    ;;
  16)
    # A name without an extension: saved as it is or with one added, but saved.
    local Bare="$Sequences/bare-$Actions-$XDraw"
    menu_to hand "$Hand" "Сохранить последовательность" || { answer_boxes; return 0; }
    file_dialog "$Opened" "$Bare" "Сохранить последовательность" || return 0
    local Deadline=$((SECONDS + 10)) Saved
    saved_as() { compgen -G "$Bare" || compgen -G "$Bare.*"; }
    while ! saved_as >/dev/null && [ "$SECONDS" -lt "$Deadline" ] && [ -z "$(boxes)" ]; do sleep 0.2; done
    [ -n "$(boxes)" ] && { answer_boxes; return 0; }
    Saved="$(saved_as)" || fault "the sequence was not saved to $Bare, with an extension or without, and no message said why"
    log "  saved the sequence as $Saved"
    ;;
  esac
  sleep 0.1
  answer_boxes
}

# A round in the hand-made schedule: opened from the chart or from a rule of the comparison, its start saved,
# moved about, then every step undone: the sequence saved again must be the start's byte for byte. Each start
# of a window that held moves is a step of its own, so the round begins with a fresh program.
HandFiles=()
hand_round() {
  rand 2
  local FromRules=$R
  rand 7
  local Rule=$R
  rand 10
  local Steps=$((3 + R))
  rand 2
  local ToStart=$R
  rand 3
  local CloseAfter=$R I
  if [ "$HandOpened" -eq 1 ]; then
    restart_with || return
  fi
  need_chart || return
  # Without a step in the tables (the data file the run wrote is empty) a rule's schedule opens nothing; the
  # chart's menu tells so in a box.
  [ -s "$Data" ] || FromRules=0
  if [ "$FromRules" -eq 1 ]; then
    need_rules || return
    local Keys=(Home)
    for ((I = 0; I < Rule; ++I)); do Keys+=(Down); done
    focus "$Rules"
    xdo key --delay 40 "${Keys[@]}" Return
    log "  chose bar $((Rule + 1)) of the comparison"
    menu_to rules "$Rules" "Своё расписание" || { log "  no hand-made schedule from the comparison"; answer_boxes; return; }
  else
    menu_to chart "$Chart" "Своё расписание" || { log "  no hand-made schedule from the chart"; answer_boxes; return; }
  fi
  Hand=$Opened
  HandOpened=1
  log "  the hand-made schedule is open"
  local Round="$Sequences/round-$Actions"
  hand_save "$Round-start.seq" || return
  HandFiles=("$Round-start.seq" "$Files/seq-ft06.seq" "$Files/seq-junk.seq" "$Files/seq-binary.seq" "$Files/seq-empty.seq")
  make_circle "$Round-start.seq" "$Round-circle.seq" && HandFiles+=("$Round-circle.seq" "$Round-circle.seq")
  # Sequences of earlier rounds: other tables, other starts.
  local Earlier
  mapfile -t Earlier < <(ls "$Sequences"/round-*-start.seq 2>/dev/null | tail -n 3)
  HandFiles+=("${Earlier[@]}")
  local Step
  for ((Step = 1; Step <= Steps; ++Step)); do
    hand_step || { log "  the hand-made schedule's window is gone"; return; }
    ping_program
  done
  Hand="$(hand_window)"
  [ -n "$Hand" ] || { log "  the hand-made schedule's window is gone"; return; }
  if [ "$ToStart" -eq 1 ] && hand_button "К началу"; then
    sleep 0.3
    answer_boxes
    hand_save "$Round-home.seq" || return
    cmp -s "$Round-start.seq" "$Round-home.seq" ||
      fault "\"К началу\" did not give the start's sequence: $Round-start.seq and $Round-home.seq differ"
  fi
  # Every step back: more undos than steps taken do no harm.
  focus "$Hand"
  local Undos=()
  for ((I = 0; I < 2 * Steps + 10; ++I)); do Undos+=(ctrl+z); done
  xdo key --delay 30 "${Undos[@]}"
  sleep 0.3
  answer_boxes
  hand_save "$Round-undone.seq" || return
  cmp -s "$Round-start.seq" "$Round-undone.seq" ||
    fault "undoing every step did not give the start's sequence: $Round-start.seq and $Round-undone.seq differ"
  log "  undone to the start, byte for byte"
  [ "$CloseAfter" -eq 0 ] && close_window "$Hand" "the hand-made schedule's window"
}

# ---- a block pasted over an open cell editor: the block goes in as from a selected cell, or is refused whole
RefusedBlocks=('1\tx\n2\t3' 'abc\tdef' '1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11' '2\n2\n2\n2\n2\n2\n2\n2\n2\n2\n2\n')
OtherBlocks=('1\t2\r\n3\t4' '5\n' '7\t\t8\n9' '10\t11' '3\t4\r\n' '6\r8' '\t\n\t')
paste_over_editor() {
  rand 3
  local Refused=$((R == 0))
  if [ "$Refused" -eq 1 ]; then pick "${RefusedBlocks[@]}"; else pick "${OtherBlocks[@]}"; fi
  local Block=$P
  pick $Times $Routes
  local Left=$P
  rand 10
  local C=$((R + 1))
  rand 10
  local Rw=$((R + 1))
  rand 3
  local How=$R
  rand 4
  local Typed=""
  [ "$R" -eq 0 ] && [ "$Refused" -eq 0 ] && Typed=$((Actions % 10))
  set_clipboard "$(printf '%b' "$Block")"
  local CX CY
  read -r CX CY <<<"$(cell_xy "$Left" "$C" "$Rw")"
  click_main "$CX" "$CY"
  xdo key Escape
  local Before=""
  if [ "$Refused" -eq 1 ]; then
    resize "$Main" 825 403
    read_tables_text
    Before=$Tables
  fi
  focus "$Main"
  # F2, a double click, or a click on the cell that is current already: each opens its editor.
  case $How in
  0) xdo key F2 ;;
  1) xdo mousemove --window "$Main" "$CX" "$CY" click --repeat 2 1 ;;
  2) xdo mousemove --window "$Main" "$CX" "$CY" click 1 ;;
  esac
  [ -n "$Typed" ] && xdo type "$Typed"
  xdo key ctrl+v
  Pastes=$((Pastes + 1))
  log "  pasted the block $Block over the editor of cell ($C, $Rw) of the $([ "$Left" = $Times ] && echo time || echo route) table${Typed:+ after typing $Typed}"
  sleep 0.3
  answer_boxes
  focus "$Main"
  xdo key Escape
  [ "$Refused" -eq 1 ] && check_tables_kept "the pasted block $Block" "$Before"
}

resize() { # WINDOW W H
  [ -n "$1" ] || return
  # Not --sync: the window manager may keep a size of its own, and the soak would wait for one never reached.
  xdo windowsize "$1" "$2" "$3"
  sleep 0.2
}

# One action of the stream, chosen by weight.
act() {
  rand 122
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
  elif [ "$Roll" -lt 100 ]; then
    Last="close and start again"
    log_action
    restart_with
  elif [ "$Roll" -lt 108 ]; then
    Last="the comparison of the rules"
    log_action
    rules_action
  elif [ "$Roll" -lt 110 ]; then
    Last="a round in the hand-made schedule"
    log_action
    hand_round
  elif [ "$Roll" -lt 114 ]; then
    rand 2
    Last="chart menu: $([ "$R" -eq 0 ] && echo Печать… || echo Сохранить PDF…)"
    log_action
    need_chart || return
    if [ "$R" -eq 0 ]; then print_from chart "$Chart"; else save_pdf_from chart "$Chart"; fi
  elif [ "$Roll" -lt 119 ]; then
    Last="paste a block over an open cell editor"
    log_action
    paste_over_editor
  else
    pick range-machine.txt range-part.txt range-first.txt range-high-part.txt
    Last="drop $P, out of range"
    log_action
    drop_file "$P"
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
