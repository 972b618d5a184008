#!/usr/bin/env bash
# Checks a built package as a user meets it: installs it with apt, starts the program from its menu
# entry (the entry's Exec line with an example as the file) in a private X session, closes the main
# window through the window manager, and checks that the tables were kept in the user's data folder and
# nothing was written beside the installed program. Removes the package again unless --keep is given.
#   tools/check-deb.sh path/to/algorithm5_*.deb [--keep]
set -euo pipefail
deb="$(realpath "$1")"
keep="${2:-}"
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/app/tests/XSession.sh"
work="$(mktemp -d)"
cleanup() {
  x_session_stop
  [ "$keep" = --keep ] || DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq algorithm5 >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
entry=/usr/share/applications/algorithm5.desktop
[ -f "$entry" ] || fail "no menu entry"
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
example=/usr/share/doc/algorithm5/examples/worked-example.txt
cp "$example" "$work/opened.txt"
command_line="${exec_line//%f/$work/opened.txt}"

x_session_start "$work" || fail "no X session"
export HOME="$work/home" XDG_DATA_HOME="" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
(cd "$work" && exec $command_line) >"$work/program.log" 2>&1 &
app=$!
within 30 xdotool search --onlyvisible --name "Минимизация времени обработки" || fail "the main window did not appear"
sleep 1
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name "Минимизация времени обработки" | head -n1)"
xdotool key --clearmodifiers alt+F4
within 30 sh -c "! kill -0 $app" || fail "the program did not end after its main window was closed"

kept="$HOME/.local/share/algorithm5/algorithm5.txt"
[ -s "$kept" ] || fail "the tables were not kept in the user's data folder"
cmp -s "$kept" "$example" || fail "the kept tables are not those of the opened file"
[ ! -e /usr/bin/algorithm5.txt ] || fail "the program wrote beside itself under /usr"
cmp -s "$work/opened.txt" "$example" || fail "the opened file was changed"
echo "Kept in $kept:"
cat "$kept"
/usr/bin/algorithm5-cli "$example" | head -n 3
echo "package ok: installed, started from its menu entry, kept the opened tables per user"
