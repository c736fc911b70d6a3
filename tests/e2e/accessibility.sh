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
. "$here/a11y_bus.sh"
a11y_enter "$@"
. "$here/harness.sh"

tree() {
  start_x 24
  start_a11y_bus
  # The program finds the bus through the session bus; pyatspi is pointed at it directly.
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app
  main_window >/dev/null
  local started=$SECONDS
  AT_SPI_BUS_ADDRESS=$a11y_address /usr/bin/python3 "$here/accessibility.py" >"$work/checks.log" 2>&1
  local status=$?
  cat "$work/checks.log"
  [ "$status" = 0 ] || fail "accessibility checks failed"
  echo "accessibility checks: $((SECONDS - started)) s"
}

"$case_name"
