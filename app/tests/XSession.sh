# A private X session for scripts that drive the program: Xvfb on a free display, with openbox as the
# window manager. Source it, then call x_session_start WORKDIR; x_session_stop ends it. Sets DISPLAY.
# X_SESSION_SCREEN, when set, is the screen's size and depth (1280x1024x24 unless told).

X_SESSION_PIDS=()

# For a test of the real program: skips it (status 77) where there is no Xvfb, fails where another tool is missing.
x_session_require() {
  if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed; skipped"
    exit 77
  fi
  local Tool
  for Tool in xdotool openbox xprop; do
    command -v "$Tool" >/dev/null || { echo "missing $Tool (tools/deps.sh installs it)"; exit 1; }
  done
}

# Ends a test as failed, with the tail of every log in its work folder.
fail() {
  echo "FAILED: $* (DISPLAY=${DISPLAY:-})"
  local Log
  for Log in "$Work"/*.log; do
    [ -s "$Log" ] && { echo "--- $(basename "$Log")"; tail -n 20 "$Log"; }
  done
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
within() {
  local Deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$Deadline" ] || return 1
    sleep 0.1
  done
}

# The window with the given title among the visible windows of the program whose process is $App.
window_named() {
  local Id
  for Id in $(xdotool search --onlyvisible --pid "$App" 2>/dev/null); do
    if [ "$(xdotool getwindowname "$Id")" = "$1" ]; then
      echo "$Id"
      return 0
    fi
  done
  return 1
}

# For a script that is one session: makes its work folder Work and its list Pids of processes to end, and ends
# both, with the session, when the script exits. The session itself is still x_session_start's to begin.
x_session_open() {
  Work="$(mktemp -d)"
  Pids=()
  trap x_session_close EXIT
}

x_session_close() {
  local Pid
  for Pid in "${Pids[@]}"; do kill "$Pid" 2>/dev/null || true; done
  x_session_stop
  wait 2>/dev/null || true
  rm -rf "$Work"
}

x_session_stop() {
  local Pid
  for Pid in "${X_SESSION_PIDS[@]}"; do kill "$Pid" 2>/dev/null || true; done
  for Pid in "${X_SESSION_PIDS[@]}"; do wait "$Pid" 2>/dev/null || true; done
  X_SESSION_PIDS=()
}

# Starts the server and the window manager, logging into WORKDIR; tries a fresh server up to three times
# should one not come up.
x_session_start() {
  local Work="$1" Attempt
  for Attempt in 1 2 3; do
    : >"$Work/display"
    exec 3>"$Work/display"
    # -noreset: the server must not start afresh each time its last client (a probe) leaves.
    Xvfb -displayfd 3 -screen 0 "${X_SESSION_SCREEN:-1280x1024x24}" -nolisten tcp -noreset >"$Work/xvfb.log" 2>&1 &
    X_SESSION_PIDS+=($!)
    exec 3>&-
    if within 20 test -s "$Work/display"; then
      export DISPLAY=":$(head -n1 "$Work/display")"
      if within 10 xprop -root; then
        openbox >"$Work/openbox.log" 2>&1 &
        X_SESSION_PIDS+=($!)
        if within 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
          return 0
        fi
      fi
    fi
    echo "X session on ${DISPLAY:-no display} did not come up (attempt $Attempt); starting another"
    tail -n 3 "$Work"/xvfb.log "$Work"/openbox.log 2>/dev/null || true
    x_session_stop
  done
  return 1
}
