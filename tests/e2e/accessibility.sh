#!/usr/bin/env bash
# The program through a real accessibility bus, as a screen reader reaches it:
#   accessibility.sh CASE ZARNEL CLIPBOARD_HELPER
# events fewer than 25 events per change, and no state a client read left stale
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

# events: the events one change sends over the accessibility bus, for a commit of a
# 32-bit value typed into the 32-bit value, hexadecimal field and of a small one, each finished
# with Return: fewer than 25 each, and the bit cells a client has read show the new value
# (a11y_events.py).
events() {
  start_x 24
  start_a11y_bus
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app
  local win line
  win=$(main_window) || exit 1
  coproc counter { AT_SPI_BUS_ADDRESS=$a11y_address /usr/bin/python3 "$here/a11y_events.py" 2>&1; }
  local out=${counter[0]} in=${counter[1]}
  read -r -t 30 line <&"$out" || fail "the counter did not start"
  [ "$line" = ready ] || fail "the counter did not start: $line"
  local typed bit0
  for typed in deadbeef 12345678 1234 0; do
    click "$win" "32-bit value, hexadecimal"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$typed"
    echo start >&"$in"
    read -r -t 30 line <&"$out" || fail "the bus did not go quiet"
    xdotool key Return
    bit0=$(( 0x$typed & 1 ))
    echo "$typed Return in 32-bit value, hexadecimal $bit0" >&"$in"
    read -r -t 30 line <&"$out" || fail "no count for $typed"
    echo "$line"
  done
  exec {in}>&-
  local status=0
  while read -r -t 30 line <&"$out"; do echo "$line"; status=1; done
  [ "$status" = 0 ] || fail "a change sent too much or left a state behind"
}

"$case_name"
