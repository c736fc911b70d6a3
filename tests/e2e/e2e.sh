#!/usr/bin/env bash
# One end-to-end case against the real program on a private Xvfb display:
#   e2e.sh CASE ZARNEL CLIPBOARD_HELPER LOOK_HELPER
# Coordinates below are client pixels of the main window without the logo strip: panels
# at x = 10 and y = 10, 144, 278, 412; the Close button at (461, 544).
set -u
case_name=${1:?case}
zarnel=${2:?zarnel executable}
clipboard=${3:?clipboard helper}
look=${4:?look helper}

. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

# The hover pictures of the sign toggles: the wide ones of the 32- and 16-bit panels, the
# narrow ones of the bytes.
wide_signed_hover=$(bitmap 161)
wide_unsigned_hover=$(bitmap 163)
narrow_signed_hover=$(bitmap 160)
narrow_unsigned_hover=$(bitmap 162)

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
  # A sign toggle's first click makes its column active; once the panel has found the
  # pointer on the active toggle (its hover picture shows), the second click switches
  # it. The clicks are spaced beyond the double-click interval, so that each is a single
  # click.
  click "$win" 340 158 # panel 2, column 2: signed -> unsigned
  hover_look "$win" 340 158 "$wide_signed_hover" "panel 2 signed toggle"
  sleep 0.5
  click "$win" 340 158
  hover_look "$win" 340 158 "$wide_unsigned_hover" "panel 2 unsigned toggle"
  click "$win" 68 292 # panel 3, column 1: signed -> unsigned
  hover_look "$win" 68 292 "$narrow_signed_hover" "panel 3 signed toggle"
  sleep 0.5
  click "$win" 68 292
  hover_look "$win" 68 292 "$narrow_unsigned_hover" "panel 3 unsigned toggle"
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
  window_size() { # size
    geometry=$(xdotool getwindowgeometry "$win" | grep Geometry)
    [[ "$geometry" == *"$1"* ]]
  }
  wait_for window_size 560x579 || fail "window $geometry after the logo was switched on"
  # The keyboard reaches the main window again: its fields answer Ctrl+C.
  expect_field "$win" 308 49 "0" "panel 1 decimal after Settings"
  click "$win" 462 560 # About, 58 pixels further right now
  about=$(wait_window "About Zarnel") || fail "no About dialog"
  click "$about" 200 100
  about_gone() { ! xdotool search --onlyvisible --name "^About Zarnel\$" >/dev/null 2>&1; }
  wait_for about_gone || fail "a click did not close the About dialog"
  # Keyboard only: the focus went back to the About button, Tab leads on to panel 1's
  # decimal field.
  main_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ]; }
  wait_for main_focused || fail "the main window did not get the focus back from About"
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
