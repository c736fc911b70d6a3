#!/usr/bin/env bash
# The Windows program under Wine on a private X display, driven as a user would: it starts,
# a typed value reaches every panel (read back through the clipboard), the system menu's
# About item opens About, its float panel item switches the float panel on and off, a
# preference changed in Settings is in the registry after Close
# with every other value, and the next start applies it. Its first frame is compared with
# the Linux program's outside the text. Controls are named as assistive technologies read
# them; tests/e2e/geometry.sh gives their places.
#   wine_e2e.sh ZARNEL_EXE LINUX_ZARNEL CLIPBOARD_HELPER FRAMES_HELPER
# The Wine prefix is private and goes with the scratch directory.
set -euo pipefail
case_name=wine
[ $# -eq 4 ] || { echo "usage: wine_e2e.sh ZARNEL_EXE LINUX_ZARNEL CLIPBOARD FRAMES" >&2; exit 2; }
exe=$1
linux_zarnel=$2
clipboard=$3
frames=$4
for tool in wine wineserver; do
  command -v "$tool" >/dev/null || { echo "FAIL ($case_name): $tool is not installed" >&2; exit 1; }
done

zarnel=$linux_zarnel
# shellcheck source=../e2e/harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh"
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
at_exit 'wineserver -k 2>/dev/null || true'

start_x 24

# --- The Linux program's first frame, for the comparison below.
start_app
win=$(wait_window "Halvern Zarnel") || fail "no Linux window"
"$frames" grab "$win" "$work/linux" >/dev/null || fail "no steady Linux frame"
kill "$app_pid"
wait_exit || fail "the Linux program did not end"

# --- Wine's prefix, made once before the program starts (it takes a while).
started=$SECONDS
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 3 "$work/wineboot.log")"
wineserver -w
echo "Wine prefix made in $((SECONDS - started)) s"

# --- --print writes to the stream it was given, as on Linux (both with default settings).
wine "$exe" --print 0x80FF8000 2>"$work/print.err" | tr -d '\r' >"$work/print-wine.txt" ||
  fail "--print under Wine failed: $(cat "$work/print.err")"
"$linux_zarnel" --print 0x80FF8000 >"$work/print-linux.txt"
diff -u "$work/print-linux.txt" "$work/print-wine.txt" >&2 || fail "--print differs from Linux"

zarnel=$exe
APP_RUNNER=wine
key='HKCU\Software\Tolvik_Zarnel\Zarnel\Settings'

# --- First start: the window, its first frame, a typed value in every panel.
began=$(date +%s%N)
start_app
win=$(wait_window "Halvern Zarnel") || fail "no window under Wine"
echo "window shown $((($(date +%s%N) - began) / 1000000)) ms after the start"
"$frames" grab "$win" "$work/wine" >/dev/null || fail "no steady frame under Wine"
geometry=$(xdotool getwindowgeometry "$win" | grep Geometry)
[[ "$geometry" == *"502x579"* ]] || fail "window $geometry, expected 502x579"
# The fields' texts are drawn with the fonts each system has; everything else (labels,
# bit cells, sliders, pictures, buttons) is the program's own pixels and must match. Left
# out: the text areas of tests/e2e/geometry.sh.
result=$("$frames" differ "$work/linux-1.png" "$work/wine-1.png" "${text_areas[@]}") ||
  fail "the first frame differs from Linux outside the text: $result"

xdotool windowfocus --sync "$win" 2>/dev/null || true
expect_field "$win" "32-bit value, decimal" "0" "at start"
xdotool type --delay 20 "1234"
xdotool key Return
# 1234 = 0x000004D2.
expect_field "$win" "low half, bits 1 to 16, decimal" "1234"
expect_field "$win" "byte 2, bits 9 to 16, hexadecimal" "04"
expect_field "$win" "web colour code" "#D20400"

# --- The About item at the end of the window's system menu (Alt+Space) opens About.
# Wine shows a menu as a window of the program's own without a title.
untitled_windows() {
  local id
  for id in $(xdotool search --onlyvisible --class '^zarnel\.exe$' 2>/dev/null); do
    [ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ] && echo "$id"
  done
  return 0
}
menu_opened() { [ -n "$(comm -13 <(echo "$before") <(untitled_windows | sort))" ]; }
xdotool windowfocus --sync "$win" 2>/dev/null || true
before=$(untitled_windows | sort)
xdotool key alt+space
wait_for menu_opened || fail "Alt+Space opened no system menu"
xdotool key Up Return
about=$(wait_window "About Zarnel") || fail "the system menu's last item did not open About"
click "$about" "About Zarnel/@picture"
wait_for not window_shown "About Zarnel" || fail "a click did not close the About dialog"

# --- The float panel's item, right before About, switches the panel on, and off again.
window_size() { # size
  geometry=$(xdotool getwindowgeometry "$win" | grep Geometry)
  [[ "$geometry" == *"$1"* ]]
}
for size in 502x713 502x579; do
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  before=$(untitled_windows | sort)
  xdotool key alt+space
  wait_for menu_opened || fail "Alt+Space opened no system menu"
  xdotool key Up Up Return
  wait_for window_size "$size" || fail "window $geometry after the float panel item, expected $size"
done

# --- A preference through Settings, then Close.
click "$win" Settings
box=$(wait_window "Zarnel Settings") || fail "no Settings dialog"
click "$box" "Zarnel Settings/Display main window logo"
click "$box" "Zarnel Settings/OK"
wait_for window_size 560x579 || fail "window $geometry after the logo was switched on"
logo_strip=1
click "$win" Close
wait_exit || fail "the program did not end after Close"
wineserver -w

query=$(wine reg query "$key" 2>/dev/null | tr -d '\r') || fail "no key $key"
for name in HexUpperCase ZeroFill SelectAllOnFocus ApplyAlphaOnTriCircle ApplyWebColorSign \
  ApplyWinColorSign BitsZeroIndex ShowSignedPlusSign DisplayMainDialogLogo 32BITSignSet \
  16BITSignSet 8BITSignSet AlwaysOnTop DisplayFloatPanel; do
  grep -Eq "^ +$name +REG_DWORD +0x[0-9a-f]+$" <<<"$query" ||
    fail "no REG_DWORD $name in the registry: $query"
done
grep -Eq "^ +DisplayMainDialogLogo +REG_DWORD +0x1$" <<<"$query" ||
  fail "the logo preference was not saved: $query"
echo "$query"

# --- The next start applies the saved preference.
start_app
win=$(wait_window "Halvern Zarnel") || fail "no window at the second start"
wait_for window_size 560x579 || fail "second start: window $geometry, expected the logo's 560x579"
expect_field "$win" "32-bit value, decimal" "0" "at the second start"
kill "$app_pid" 2>/dev/null
echo "PASS ($case_name)"
