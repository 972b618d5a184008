# Shared by the companion's script tests, sourced after they set $work. Each call to check stores its exit status
# in $status, its standard error in $work/err and says $what it was.

fail() { echo "FAIL: $*" >&2; exit 1; }

# expect STATUS [FRAGMENT...]: the last call's exit status and pieces of its standard error, or with no piece an
# empty standard error.
expect() {
  local status_wanted="$1"
  shift
  [ "$status" -eq "$status_wanted" ] || fail "$what: exit status $status, not $status_wanted; stderr: $(cat "$work/err")"
  if [ "$#" -eq 0 ]; then
    [ ! -s "$work/err" ] || fail "$what: stderr is not empty: $(cat "$work/err")"
  fi
  for fragment in "$@"; do
    grep -qF -- "$fragment" "$work/err" || fail "$what: stderr lacks '$fragment': $(cat "$work/err")"
  done
}
