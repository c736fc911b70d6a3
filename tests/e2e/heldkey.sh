#!/usr/bin/env bash
# An arrow key held on the red colour slider, with the X server's own auto-repeat:
#   heldkey.sh CASE ZARNEL CLIPBOARD_HELPER
# CASE quiet: nothing else runs; CASE loaded: busy loops on every core while the key is
# held, so that the program is often late to handle the repeats.
# The server repeats after 200 ms, then every 100 ms: a hold of 2.5 s gives about 24
# key-downs. From 200 the first ten step by 1 and the rest by 10, so the red channel ends
# on 190 - 10 k (50 for 24 key-downs), never on a value that a reset of the count midway or
# steps of 1 only (176) would leave.
# Places come from tests/e2e/geometry.sh.
set -u
case_name=${1:?case}
zarnel=${2:?zarnel executable}
clipboard=${3:?clipboard helper}

. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

case "$case_name" in
quiet | loaded) ;;
*) fail "unknown case" ;;
esac

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
start_xvfb "$work/display" 24 "$work/xvfb.log" -ardelay 200 -arinterval 100 ||
  fail "Xvfb did not start"
start_app
win=$(main_window) || exit 1

red_field() { field_text "$win" "red, decimal"; }
# A click on the red slider's ramp sets the value and gives the slider the focus. The ramp
# runs from 255 at its left end to 0 at its right end.
read -r ramp_255 ramp_y <<<"$(place red@255)"
read -r ramp_0 _ <<<"$(place red@0)"
focus_red_slider() { # value
  xdotool mousemove --window "$win" $((ramp_255 + (ramp_0 - ramp_255) * (255 - $1) / 255)) \
    "$ramp_y" click 1
}

burners=()
stop_burners() {
  [ ${#burners[@]} -gt 0 ] && kill "${burners[@]}" 2>/dev/null
  burners=()
}
at_exit stop_burners

focus_red_slider 200
[ "$(red_field)" = 200 ] || fail "the click on the slider did not set 200"
focus_red_slider 200
if [ "$case_name" = loaded ]; then
  for _ in $(seq $(($(nproc) + 1))); do
    (while :; do :; done) &
    burners+=($!)
  done
fi
xdotool keydown Right
sleep 2.5
xdotool keyup Right
stop_burners

held=""
red_read() { held=$(red_field); [ -n "$held" ]; }
wait_until 5 red_read || fail "the red field cannot be read after the hold"
echo "red after holding Right for 2.5 s from 200: $held"
[[ "$held" =~ ^[0-9]+$ ]] || fail "red field shows '$held'"
[ "$held" -le 90 ] && [ $((held % 10)) = 0 ] ||
  fail "red is $held after the hold: not 10 steps of 1 and then steps of 10 for 2.5 s"

# After the real release the next press of the same key steps by 1 again.
focus_red_slider 100
xdotool key Right
expect_field "$win" "red, decimal" 99 "after the release and one Right from 100"
echo "PASS ($case_name)"
