#!/usr/bin/env bash
# One end-to-end case against the real program on a private Xvfb display:
#   e2e.sh CASE ZARNEL CLIPBOARD_HELPER LOOK_HELPER
# Controls are named as assistive technologies read them; tests/e2e/geometry.sh gives
# their places.
set -u
case_name=${1:?case}
zarnel=${2:?zarnel executable}
clipboard=${3:?clipboard helper}
look=${4:?look helper}

. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

# The hover pictures of the sign toggles: the wide ones of the 32- and 16-bit panels, the
# narrow ones of the bytes.
wide_signed_hover=$(bitmap ToggleSignedHover)
wide_unsigned_hover=$(bitmap ToggleUnsignedHover)
narrow_signed_hover=$(bitmap ShortSignedHover)
narrow_unsigned_hover=$(bitmap ShortUnsignedHover)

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
  expect_field "$win" "low half, bits 1 to 16, decimal" "1234"
  expect_field "$win" "byte 2, bits 9 to 16, hexadecimal" "04"
  expect_field "$win" "web colour code" "#D20400"
  expect_field "$win" "32-bit value, decimal" "1234"
  ;;

close_saves_sign_sets)
  mkdir -p "$(dirname "$store")"
  printf '[Settings]\n16BITSignSet=2\n8BITSignSet=5\n' >"$store"
  start_x 24
  start_app
  win=$(main_window) || exit 1
  # A sign toggle's first click makes its column active; once the panel has found the
  # pointer on the active toggle (its hover picture shows), the second click switches
  # it, as a click of its own (click_again).
  click "$win" "high half, bits 17 to 32, signed" # signed -> unsigned
  hover_look "$win" "high half, bits 17 to 32, signed" "$wide_signed_hover"
  click_again "$win" "high half, bits 17 to 32, signed"
  hover_look "$win" "high half, bits 17 to 32, signed" "$wide_unsigned_hover"
  click "$win" "byte 1, bits 1 to 8, signed" # signed -> unsigned
  hover_look "$win" "byte 1, bits 1 to 8, signed" "$narrow_signed_hover"
  click_again "$win" "byte 1, bits 1 to 8, signed"
  hover_look "$win" "byte 1, bits 1 to 8, signed" "$narrow_unsigned_hover"
  click "$win" Close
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
  click "$win" Settings
  box=$(wait_window "Zarnel Settings") || fail "no Settings dialog"
  click "$box" "Zarnel Settings/Display main window logo"
  click "$box" "Zarnel Settings/OK"
  expect_stored DisplayMainDialogLogo 1
  window_size() { # size
    geometry=$(xdotool getwindowgeometry "$win" | grep Geometry)
    [[ "$geometry" == *"$1"* ]]
  }
  wait_for window_size 560x579 || fail "window $geometry after the logo was switched on"
  logo_strip=1
  # The keyboard reaches the main window again: its fields answer Ctrl+C.
  expect_field "$win" "32-bit value, decimal" "0" "after Settings"
  click "$win" About
  about=$(wait_window "About Zarnel") || fail "no About dialog"
  click "$about" "About Zarnel/@picture"
  wait_for not window_shown "About Zarnel" || fail "a click did not close the About dialog"
  # Keyboard only: the focus went back to the About button, Tab leads on to panel 1's
  # decimal field.
  main_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ]; }
  wait_for main_focused || fail "the main window did not get the focus back from About"
  xdotool key Tab
  xdotool type --delay 20 "5"
  xdotool key Return
  expect_field "$win" "low half, bits 1 to 16, decimal" "5" "after typing past the About button"
  ;;

float_panel)
  start_x 24
  start_app
  win=$(main_window) || exit 1
  window_size() { # size
    geometry=$(xdotool getwindowgeometry "$win" | grep Geometry)
    [[ "$geometry" == *"$1"* ]]
  }
  # The window's own menu, on its surface: About, then the float panel's switch, chosen by
  # its underlined letter. Until the menu is open the letter goes to the focused decimal
  # field, which takes no letters.
  switch_float_panel() { # size afterwards
    local at
    at=$(place "@margin") || fail "no place for the window's margin"
    xdotool mousemove --window "$win" "${at% *}" "${at#* }" click 3
    chosen() {
      xdotool key f
      sleep 0.2
      window_size "$1"
    }
    wait_for chosen "$1" || fail "window $geometry after the float panel's switch"
  }
  switch_float_panel 502x713
  expect_stored DisplayFloatPanel 1
  # A float typed into its decimal field reaches every panel. (A click puts the caret
  # where it lands: the field's text is selected first, to be typed over.)
  click "$win" "float, decimal"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "0.1"
  xdotool key Return
  expect_field "$win" "32-bit value, hexadecimal" "3DCCCCCD"
  expect_field "$win" "byte 4, bits 25 to 32, hexadecimal" "3D"
  expect_field "$win" "float, hexadecimal" "0x1.99999ap-4"
  expect_field "$win" "float, fraction hexadecimal" "4CCCCD"
  # The exponent one up doubles it.
  click "$win" "float, exponent"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "124"
  xdotool key Return
  expect_field "$win" "float, decimal" "0.2"
  expect_field "$win" "32-bit value, decimal" "1045220557"
  expect_field "$win" "float, scale" "2^-3"
  # Off again: the window is as it was, and remembers it.
  switch_float_panel 502x579
  expect_stored DisplayFloatPanel 0
  expect_field "$win" "high half, bits 17 to 32, hexadecimal" "3E4C"
  ;;

*)
  fail "unknown case"
  ;;
esac
echo "PASS ($case_name)"
