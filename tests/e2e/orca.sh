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
launcher=/usr/libexec/at-spi-bus-launcher

missing=""
command -v dbus-run-session >/dev/null || missing="dbus-run-session"
[ -x "$launcher" ] || missing="$missing at-spi-bus-launcher"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing="$missing pyatspi"
[ -f /usr/lib/python3/dist-packages/orca/orca.py ] || missing="$missing orca"
[ -z "$missing" ] || { echo "SKIP: not installed:$missing"; exit 77; }

# Everything runs inside a session bus of its own, which ends with this script.
if [ -z "${ZARNEL_A11Y_SESSION:-}" ]; then
  ZARNEL_A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

. "$here/harness.sh"

launcher_pid=""
orca_pid=""
stop_helpers() {
  [ -n "$orca_pid" ] && kill "$orca_pid" 2>/dev/null
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null
}
trap 'stop_helpers; cleanup' EXIT

speech() {
  start_x 24
  export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  # The launcher puts its bus socket under XDG_RUNTIME_DIR: the harness's private one.
  "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
  launcher_pid=$!
  local address=""
  for _ in $(seq 100); do
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
      org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') && [ -n "$address" ] && break
    sleep 0.05
  done
  [ -n "$address" ] || fail "the accessibility bus did not start"
  # Orca first, so that it sees the window open and take the focus as a user's would.
  : >"$work/orca.log"
  /usr/bin/python3 "$here/orca_silent.py" "$work/orca.log" "$work/orca-prefs" \
    >"$work/orca.out" 2>&1 &
  orca_pid=$!
  local started=$SECONDS
  until grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log"; do
    kill -0 "$orca_pid" 2>/dev/null || { tail -n 20 "$work/orca.out" >&2; fail "Orca ended"; }
    [ $((SECONDS - started)) -lt 30 ] || fail "Orca did not start within 30 s"
    sleep 0.1
  done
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
