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

# count_events: a measurement for the notes, not registered as a test. The events one
# change sends over the accessibility bus, for a commit of a 32-bit value typed into the
# 32-bit hexadecimal field and for a small one, each finished with Return.
count_events() {
  start_x 24
  start_a11y_bus
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app
  local win
  win=$(main_window) || exit 1
  coproc counter { AT_SPI_BUS_ADDRESS=$a11y_address /usr/bin/python3 "$here/a11y_events.py"; }
  read -r line <&"${counter[0]}"
  [ "$line" = ready ] || fail "the counter did not start"
  local typed
  for typed in deadbeef 12345678 1234; do
    click "$win" "32-bit hexadecimal"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$typed"
    echo start >&"${counter[1]}"
    read -r line <&"${counter[0]}"
    xdotool key Return
    echo "$typed Return in 32-bit hexadecimal" >&"${counter[1]}"
    read -r line <&"${counter[0]}"
    echo "$line"
  done
}

"$case_name"
