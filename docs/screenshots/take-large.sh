#!/usr/bin/env bash
# Takes the README's screenshot of a large shop: the program started with Taillard's TA71 (100 parts on 20
# machines) on its command line, the box that says where it opens closed, and "Сравнение правил" enlarged with
# the shortest rule's chart chosen. Usage: docs/screenshots/take-large.sh [build/bin/algorithm5]
Here="$(cd "$(dirname "$0")" && pwd)"
X_SESSION_SCREEN=1600x1000x24
source "$Here/ShotSession.sh"
Instance="$(realpath "$Here/../../../shared/instances/jsplib/ta71")"

mkdir -p "$Work/ta71"
cp "$Program" "$Work/ta71/algorithm5"
(cd "$Work/ta71" && exec env QT_QPA_PLATFORM=xcb ./algorithm5 "$Instance" >/dev/null 2>&1) &
App=$!
Pids+=("$App")

Box="$(wait_for_window "Алгоритм 5")"
activate "$Box"
xdotool key --clearmodifiers Return
Rules="$(wait_for_window "Сравнение правил — ta71 (100 × 20)")"
xdotool windowsize --sync "$Rules" 1500 900
activate "$Rules"
# The sixth bar, "Больше всего операций впереди" (MOPNR), the shortest on TA71.
xdotool mousemove --window "$Rules" 400 130 click 1
xdotool mousemove --window "$Rules" 1400 20
sleep 1
import -frame -window "$Rules" "$Here/large-shop.png"
echo "wrote $Here/large-shop.png"
