#!/usr/bin/env bash
# One end-to-end case against the real program on a private Xvfb display:
#   e2e.sh CASE ZARNEL CLIPBOARD_HELPER
# Coordinates below are client pixels of the main window without the logo strip: panels
# at x = 10 and y = 10, 144, 278, 412; the Close button at (461, 544).
set -u
case_name=${1:?case}
zarnel=${2:?zarnel executable}
clipboard=${3:?clipboard helper}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
watch_pid=""
cleanup() {
  # Runs on every exit, failures included, so nothing here may stop it early.
  set +e
  [ -n "$watch_pid" ] && kill "$watch_pid" 2>/dev/null
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL ($case_name): $*" >&2
  for log in "$work/app.log" "$work/xvfb.log"; do
    [ -s "$log" ] && { echo "--- $(basename "$log"):"; tail -n 20 "$log"; } >&2
  done
  exit 1
}

export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
store="$XDG_CONFIG_HOME/Tolvik_Zarnel/Zarnel.conf"
export QT_QPA_PLATFORM=xcb

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
start_x() { # depth
  start_xvfb "$work/display" "$1" "$work/xvfb.log" || fail "Xvfb did not start"
}

start_app() {
  "$zarnel" >"$work/app.log" 2>&1 &
  app_pid=$!
  # Should this script be killed outright (a test time-out), no trap runs: the watcher
  # then stops the program and the X server and removes the scratch directory.
  local script=$$
  (
    trap - EXIT
    while kill -0 "$script" 2>/dev/null; do sleep 1; done
    kill "$app_pid" "$xvfb_pid" 2>/dev/null
    sleep 1
    rm -rf "$work"
  ) &
  watch_pid=$!
}

# Id of the first visible window whose name is exactly $1, waiting up to 10 s.
wait_window() {
  local id=""
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# Waits up to 10 s for the program to end.
wait_exit() {
  for _ in $(seq 200); do
    kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid" 2>/dev/null; app_pid=""; return 0; }
    sleep 0.05
  done
  return 1
}

# Moves, rests (the panels find what is under the pointer on their 10 ms hover tick), then
# clicks.
click() { # window x y
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.1
  xdotool click 1
  sleep 0.1
}

# The text of the field at (x, y) of the window, through select-all and Ctrl+C.
field_text() { # window x y
  click "$1" "$2" "$3"
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.2
  "$clipboard"
}

# Fails unless the field at (x, y) shows the text; a busy machine gets a few seconds.
expect_field() { # window x y text what
  local got=""
  for _ in $(seq 10); do
    got=$(field_text "$1" "$2" "$3")
    [ "$got" = "$4" ] && return 0
    sleep 0.3
  done
  fail "$5 shows '$got', expected '$4'"
}

main_window() {
  local win
  win=$(wait_window "Halvern Zarnel") || fail "no main window"
  xdotool windowfocus --sync "$win" 2>/dev/null
  # Ready once panel 1's decimal field answers with the start value.
  expect_field "$win" 250 49 "0" "panel 1 decimal at start"
  echo "$win"
}

expect_stored() { # name value
  local line
  line=$(grep -E "^$1=" "$store" 2>/dev/null)
  [ "$line" = "$1=$2" ] || fail "stored $1: expected '$2', found '${line:-nothing}'"
}

case "$case_name" in
starts)
  start_x 24
  start_app
  win=$(main_window) || exit 1
  geometry=$(xdotool getwindowgeometry "$win" | grep Geometry)
  [[ "$geometry" == *"502x579"* ]] || fail "window $geometry, expected 502x579"
  ;;

depth16)
  # The box's text cannot be read back here (a message box copies its text only on
  # Windows); the widget tests check the text. This checks what a user sees happen.
  start_x 16
  start_app
  box=$(wait_window "Zarnel") || fail "no message box"
  xdotool search --onlyvisible --name "^Halvern Zarnel\$" >/dev/null 2>&1 &&
    fail "the main window opened on a 16-bit screen"
  xdotool windowfocus --sync "$box" 2>/dev/null
  sleep 0.3
  xdotool key Return
  wait_exit || fail "the program did not end after the message"
  [ -e "$store" ] && fail "the settings were written"
  ;;

value_spreads)
  start_x 24
  start_app
  win=$(main_window) || exit 1
  # The focus is in panel 1's decimal field, its text selected.
  xdotool type --delay 20 "1234"
  xdotool key Return
  # 1234 = 0x000004D2.
  expect_field "$win" 131 183 "1234" "panel 2 decimal of the low half"
  expect_field "$win" 210 339 "04" "panel 3 hexadecimal of byte 1"
  expect_field "$win" 146 517 "#D20400" "panel 4 web colour code"
  expect_field "$win" 250 49 "1234" "panel 1 decimal"
  ;;

close_saves_sign_sets)
  mkdir -p "$(dirname "$store")"
  printf '[Settings]\n16BITSignSet=2\n8BITSignSet=5\n' >"$store"
  start_x 24
  start_app
  win=$(main_window) || exit 1
  # A sign toggle's first click makes its column active, the second switches it; they
  # are spaced beyond the double-click interval, so that each is a single click.
  click "$win" 340 158 # panel 2, column 2: signed -> unsigned
  sleep 0.5
  click "$win" 340 158
  click "$win" 68 292 # panel 3, column 1: signed -> unsigned
  sleep 0.5
  click "$win" 68 292
  click "$win" 477 560 # Close
  wait_exit || fail "the program did not end after Close"
  expect_stored 32BITSignSet 1
  expect_stored 16BITSignSet 0
  expect_stored 8BITSignSet 4
  expect_stored HexUpperCase 1
  expect_stored DisplayMainDialogLogo 0
  ;;

escape_keeps_store)
  mkdir -p "$(dirname "$store")"
  printf '[Settings]\n16BITSignSet=2\n' >"$store"
  before=$(cat "$store")
  start_x 24
  start_app
  main_window >/dev/null || exit 1
  xdotool key Escape
  wait_exit || fail "the program did not end after Escape"
  [ "$(cat "$store")" = "$before" ] || fail "the store changed: $(cat "$store")"
  ;;

settings_and_about)
  start_x 24
  start_app
  win=$(main_window) || exit 1
  click "$win" 440 560 # Settings
  box=$(wait_window "Zarnel Settings") || fail "no Settings dialog"
  click "$box" 40 138  # "Display main window logo"
  click "$box" 193 200 # OK
  expect_stored DisplayMainDialogLogo 1
  geometry=$(xdotool getwindowgeometry "$win" | grep Geometry)
  [[ "$geometry" == *"560x579"* ]] || fail "window $geometry after the logo was switched on"
  # The keyboard reaches the main window again: its fields answer Ctrl+C.
  expect_field "$win" 308 49 "0" "panel 1 decimal after Settings"
  click "$win" 462 560 # About, 58 pixels further right now
  about=$(wait_window "About Zarnel") || fail "no About dialog"
  click "$about" 200 100
  for _ in $(seq 40); do
    xdotool search --onlyvisible --name "^About Zarnel\$" >/dev/null 2>&1 || break
    sleep 0.05
  done
  xdotool search --onlyvisible --name "^About Zarnel\$" >/dev/null 2>&1 &&
    fail "a click did not close the About dialog"
  # Keyboard only: the focus went back to the About button, Tab leads on to panel 1's
  # decimal field.
  sleep 0.3
  xdotool key Tab
  xdotool type --delay 20 "5"
  xdotool key Return
  expect_field "$win" 189 183 "5" "panel 2 low half after typing past the About button"
  ;;

*)
  fail "unknown case"
  ;;
esac
echo "PASS ($case_name)"
