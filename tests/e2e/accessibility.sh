#!/usr/bin/env bash
# The program through a real accessibility bus, as a screen reader reaches it:
#   accessibility.sh CASE ZARNEL CLIPBOARD_HELPER
# tree   a private session bus (dbus-run-session) with its own accessibility bus, the
#        program on a private Xvfb display with accessibility on, and accessibility.py,
#        which walks the tree, works the painted controls and listens for their events.
# Skipped when the accessibility packages of `scripts/deps.sh test` are missing.
set -u
case_name=${1:?case}
zarnel=${2:?zarnel executable}
clipboard=${3:?clipboard helper}
here=$(dirname "${BASH_SOURCE[0]}")
launcher=/usr/libexec/at-spi-bus-launcher

missing=""
command -v dbus-run-session >/dev/null || missing="dbus-run-session"
[ -x "$launcher" ] || missing="$missing at-spi-bus-launcher"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing="$missing pyatspi"
[ -z "$missing" ] || { echo "SKIP: not installed:$missing"; exit 77; }

# Everything runs inside a session bus of its own, which ends with this script.
if [ -z "${ZARNEL_A11Y_SESSION:-}" ]; then
  ZARNEL_A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

. "$here/harness.sh"

launcher_pid=""
trap '[ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null; cleanup' EXIT

tree() {
  start_x 24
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
  # The program finds the bus through the session bus; pyatspi is pointed at it directly.
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app
  main_window >/dev/null
  local started=$SECONDS
  AT_SPI_BUS_ADDRESS=$address /usr/bin/python3 "$here/accessibility.py" >"$work/checks.log" 2>&1
  local status=$?
  cat "$work/checks.log"
  [ "$status" = 0 ] || fail "accessibility checks failed"
  echo "accessibility checks: $((SECONDS - started)) s"
}

"$case_name"
