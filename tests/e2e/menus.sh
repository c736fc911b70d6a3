#!/usr/bin/env bash
# The clipboard, the menus and the window's stacking of the real program on a private Xvfb
# display:
#   menus.sh CASE ZARNEL CLIPBOARD_HELPER LOOK_HELPER
# paste and middle_paste put text on the X clipboard or the primary selection with xclip,
# another program, and paste it into fields; copy_as copies through the field menu's
# "Copy as", opened with Shift+F10, and reads the clipboard back with xclip; word_keys
# applies word operations by their keys; about_release presses and releases the left button
# on and beside the About dialog; on_top runs the openbox window manager and checks that a
# second window does not cover the window kept on top, and that a dialog opened from it
# stands above it.
set -u
case_name=${1:?case}
zarnel=${2:?zarnel executable}
clipboard=${3:?clipboard helper}
look=${4:?look helper}

. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

need() { # tool...
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
}

# Puts the text on the selection (clipboard or primary) through xclip, which holds it in
# the foreground until the next text, and waits until the X server answers with it.
xclip_pid=""
offer() { # selection text
  [ -n "$xclip_pid" ] && stop "$xclip_pid"
  printf '%s' "$2" | xclip -quiet -selection "$1" -i >/dev/null 2>&1 &
  xclip_pid=$!
  track "$xclip_pid"
  offered() { cmp -s <(xclip -o -selection "$1" 2>/dev/null) <(printf '%s' "$2"); }
  wait_until 5 offered "$1" "$2" || fail "xclip did not take the $1 selection"
}

# Fails unless the clipboard holds exactly the text, to the byte: no line break or space
# after it.
expect_clipboard_bytes() { # text
  local got="$work/clipboard.out"
  holds() { xclip -o -selection clipboard >"$got" 2>/dev/null && cmp -s "$got" <(printf '%s' "$1"); }
  wait_until 5 holds "$1" || fail "the clipboard holds '$(od -c "$got" | head -n 3)', expected '$1'"
}

# Clicks the field, pastes the clipboard with Ctrl+V and commits it with Return.
paste_into() { # window entry text
  offer clipboard "$3"
  click "$1" "$2"
  xdotool key --clearmodifiers ctrl+v Return
}

# Opens the field's menu with Shift+F10 (its first item chosen), goes DOWN items further
# down, into the "Copy as" submenu and ITEM items down in it, and chooses that item.
copy_as() { # window entry down item
  local keys=()
  click "$1" "$2"
  xdotool key --clearmodifiers shift+F10
  sleep 0.3
  for ((i = 0; i < $3; i++)); do keys+=(Down); done
  keys+=(Right)
  for ((i = 0; i < $4; i++)); do keys+=(Down); done
  keys+=(Return)
  xdotool key --delay 60 "${keys[@]}"
}

case "$case_name" in
paste)
  need xclip
  start_x 24
  start_app
  win=$(main_window) || exit 1
  paste_into "$win" "32-bit value, decimal" "0xFF"
  expect_field "$win" "32-bit value, hexadecimal" "000000FF" "after pasting 0xFF into the decimal field"
  expect_field "$win" "32-bit value, decimal" "255"
  paste_into "$win" "high half, bits 17 to 32, decimal" "1,000"
  expect_field "$win" "high half, bits 17 to 32, hexadecimal" "03E8" "after pasting 1,000"
  paste_into "$win" "byte 1, bits 1 to 8, decimal" "  42  
"
  expect_field "$win" "byte 1, bits 1 to 8, hexadecimal" "2A" "after pasting spaces around 42"
  paste_into "$win" "32-bit value, binary" "0xDEADBEEF"
  expect_field "$win" "32-bit value, hexadecimal" "DEADBEEF" "after pasting 0xDEADBEEF into binary"
  paste_into "$win" "web colour code" "#FF800080"
  expect_field "$win" "alpha, decimal" "128" "after pasting #FF800080"
  expect_field "$win" "red, decimal" "255"
  paste_into "$win" "web colour code" "rgb(0, 128, 255)"
  expect_field "$win" "win colour code" "xFF8000" "after pasting rgb(0, 128, 255)"
  expect_field "$win" "alpha, decimal" "128" "alpha kept"
  # Two numbers: the field keeps its text, Return commits that same text.
  paste_into "$win" "32-bit value, hexadecimal" "0x12 0x34"
  expect_field "$win" "32-bit value, hexadecimal" "80FF8000" "after a refused paste"
  ;;

middle_paste)
  need xclip
  start_x 24
  start_app
  win=$(main_window) || exit 1
  # The middle button pastes the primary selection into the field it is released on.
  offer primary "0x2A"
  at=$(place "32-bit value, binary")
  xdotool mousemove --window "$win" "${at% *}" "${at#* }" click 2
  xdotool key Return
  expect_field "$win" "32-bit value, decimal" "42" "after a middle-button paste of 0x2A"
  ;;

copy_as)
  need xclip
  start_x 24
  start_app
  win=$(main_window) || exit 1
  paste_into "$win" "32-bit value, hexadecimal" "DEADBEEF"
  expect_field "$win" "32-bit value, decimal" "-559038737"
  # The hexadecimal field's menu: "Clear all bits" first, "Copy as" the ninth item; in it
  # the grouped C literal is the second, the signed decimal the fourth.
  copy_as "$win" "32-bit value, hexadecimal" 8 1
  expect_clipboard_bytes "0xDEAD_BEEF"
  copy_as "$win" "high half, bits 17 to 32, binary" 8 2
  expect_clipboard_bytes "0b1101111010101101"
  # The decimal field's menu has "Signed" first.
  copy_as "$win" "byte 4, bits 25 to 32, decimal" 9 3
  expect_clipboard_bytes "-34"
  # The web code's menu: "Choose colour...", then "Copy as"; rgba() is its fourth form.
  paste_into "$win" "web colour code" "#FF800080"
  expect_field "$win" "alpha, decimal" "128"
  copy_as "$win" "web colour code" 1 3
  expect_clipboard_bytes "rgba(255, 128, 0, 0.5)"
  # Ctrl+C still copies exactly what is selected.
  click "$win" "32-bit value, hexadecimal"
  xdotool key --clearmodifiers End shift+Left shift+Left ctrl+c
  expect_clipboard_bytes "FF"
  ;;

word_keys)
  start_x 24
  start_app
  win=$(main_window) || exit 1
  click "$win" "32-bit value, hexadecimal"
  xdotool type --delay 20 "12345678"
  xdotool key Return
  expect_field "$win" "32-bit value, hexadecimal" "12345678"
  click "$win" "32-bit value, octal"
  xdotool key --clearmodifiers ctrl+b
  expect_field "$win" "32-bit value, hexadecimal" "78563412" "after Ctrl+B in the octal field"
  click "$win" "byte 1, bits 1 to 8, binary"
  xdotool key --clearmodifiers alt+Left alt+Left alt+shift+Right
  expect_field "$win" "32-bit value, hexadecimal" "78563424" "after two left shifts and a right rotate of byte 0"
  ;;

about_release)
  start_x 24
  start_app
  win=$(main_window) || exit 1
  click "$win" About
  about=$(wait_window "About Zarnel") || fail "no About dialog"
  # Pressed on the dialog, released beside it on the main window: it stays open.
  at=$(place "About Zarnel/@picture")
  xdotool mousemove --window "$about" "${at% *}" "${at#* }" mousedown 1 \
    mousemove --window "$win" 5 5 mouseup 1
  sleep 0.5
  window_shown "About Zarnel" || fail "a release beside the About dialog closed it"
  # Pressed on the main window beside the dialog, released on the dialog: it closes.
  xdotool mousemove --window "$win" 5 5 mousedown 1 \
    mousemove --window "$about" "${at% *}" "${at#* }" mouseup 1
  wait_for not window_shown "About Zarnel" || fail "a release on the About dialog did not close it"
  ;;

on_top)
  need openbox xprop xmessage
  mkdir -p "$(dirname "$store")"
  printf '[Settings]\nAlwaysOnTop=1\n' >"$store"
  start_x 24
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  track $!
  wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_until 10 wm_ready || fail "openbox did not start: $(cat "$work/openbox.log")"
  start_app
  win=$(main_window) || exit 1
  above() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }
  wait_for above "$win" || fail "the window kept on top is not in the above state"
  # The stacking from the bottom up, as openbox keeps it; a window's place in it.
  rank() { # window
    local list id n=0
    list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    for id in $list; do
      n=$((n + 1))
      [ $((id)) -eq $(($1)) ] && { echo "$n"; return 0; }
    done
    echo 0
  }
  # A second program's window over the whole screen, brought to the front.
  xmessage -geometry 1200x1000+0+0 "another program" >/dev/null 2>&1 &
  other_pid=$!
  track "$other_pid"
  other_shown() { other=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1); [ -n "$other" ]; }
  wait_until 10 other_shown || fail "no second window"
  xdotool windowactivate --sync "$other" 2>/dev/null
  xdotool windowraise "$other"
  covered_not() { [ "$(rank "$win")" -gt "$(rank "$other")" ]; }
  wait_for covered_not || fail "the second window covers the window kept on top (ranks $(rank "$win") and $(rank "$other"))"
  # A dialog of the window kept on top opens above it.
  click "$win" About
  about=$(wait_window "About Zarnel") || fail "no About dialog"
  dialog_above() { [ "$(rank "$about")" -gt "$(rank "$win")" ] && [ "$(rank "$about")" -gt "$(rank "$other")" ]; }
  wait_for dialog_above || fail "the About dialog is not above the window (ranks $(rank "$about"), $(rank "$win"), $(rank "$other"))"
  xdotool key Escape
  wait_for not window_shown "About Zarnel" || fail "Escape did not close the About dialog"
  # "Always on top" in the surface's menu, beside About, switches it off and saves that;
  # the second window then comes in front of it.
  xdotool mousemove --window "$win" 3 300 click 3
  sleep 0.3
  xdotool key --delay 60 Down Down Return
  wait_for not above "$win" || fail "the window is still in the above state"
  expect_stored AlwaysOnTop 0
  xdotool windowactivate --sync "$other" 2>/dev/null
  xdotool windowraise "$other"
  covered() { [ "$(rank "$win")" -lt "$(rank "$other")" ]; }
  wait_for covered || fail "the second window did not come in front once on top was off"
  # And on again, from the menu of the window brought to the front: above the second
  # window at once.
  xdotool windowactivate --sync "$win" 2>/dev/null
  xdotool mousemove --window "$win" 3 300 click 3
  sleep 0.3
  xdotool key --delay 60 Down Down Return
  wait_for above "$win" || fail "the window is not in the above state again"
  wait_for covered_not || fail "switched on again, the window stays under the second one"
  expect_stored AlwaysOnTop 1
  ;;

*)
  fail "unknown case"
  ;;
esac
echo "PASS ($case_name)"
