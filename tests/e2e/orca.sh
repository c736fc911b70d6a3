#!/usr/bin/env bash
# The program with the Orca screen reader, as a blind user works it:
#   orca.sh CASE ZARNEL
# speech  a private session bus (dbus-run-session) with its own accessibility bus, Orca with
#         a silent speech server (orca_silent.py) logging what it says, the program on a
#         private Xvfb display with accessibility on, and orca_speech.py, which types the
#         keys and waits for Orca's words in the log.
# Skipped when Orca or the accessibility packages of `scripts/deps.sh test` are missing.
set -u
case_name=${1:?case}
zarnel=${2:?zarnel executable}
clipboard=""
here=$(dirname "${BASH_SOURCE[0]}")
a11y_missing=""
[ -f /usr/lib/python3/dist-packages/orca/orca.py ] || a11y_missing=" orca"
. "$here/a11y_bus.sh"
a11y_enter "$@"
. "$here/harness.sh"

speech() {
  start_x 24
  export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  start_a11y_bus
  # Orca first, so that it sees the window open and take the focus as a user's would.
  : >"$work/orca.log"
  /usr/bin/python3 "$here/orca_silent.py" "$work/orca.log" "$work/orca-prefs" \
    >"$work/orca.out" 2>&1 &
  local orca_pid=$! started=$SECONDS
  track "$orca_pid"
  if ! wait_while_running "$orca_pid" 30 grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log"; then
    kill -0 "$orca_pid" 2>/dev/null || { tail -n 20 "$work/orca.out" >&2; fail "Orca ended"; }
    fail "Orca did not start within 30 s"
  fi
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app
  local win
  win=$(wait_window "Halvern Zarnel") || fail "no main window"
  /usr/bin/python3 "$here/orca_speech.py" "$work/orca.log" "$win" >"$work/checks.log" 2>&1
  local status=$?
  cat "$work/checks.log"
  [ "$status" = 0 ] || fail "Orca did not say what was expected"
  echo "Orca checks: $((SECONDS - started)) s"
}

"$case_name"
