#!/usr/bin/env bash
# The program as a native Wayland client on a private headless Weston, compared with what
# it shows on a private Xvfb display:
#   wayland.sh CASE ZARNEL FRAMES_HELPER
# CASE first_frame: an output of scale 1; the window must have its client size (502 x 579
# without the logo strip) and its first frame must equal the X11 one pixel for pixel.
# CASE scale2: an output of scale 2; the window must cover 1004 x 1158 output pixels and
# show the X11 frame taken with the same scale.
# CASE maximise: Weston runs nested in Xvfb, so that xdotool can click the maximise
# button of the title bar Qt draws itself; the window must stay where it was, as it was.
# The screenshots come from the compositor itself (weston-screenshooter, which Weston
# allows when started with --debug), so they show what reached the output.
set -u
case_name=${1:?case}
zarnel=${2:?zarnel executable}
frames=${3:?frames helper}

for tool in weston weston-screenshooter Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
plugins=$("$frames" plugin-dir)
compgen -G "$plugins/platforms/libqwayland-*.so" >/dev/null ||
  { echo "SKIP: Qt's wayland platform plugin is not installed"; exit 77; }

case "$case_name" in
first_frame | maximise) scale=1 ;;
scale2) scale=2 ;;
*) echo "FAIL ($case_name): unknown case" >&2; exit 1 ;;
esac

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/cleanup.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
cleanup_begin
cleanup_watch
weston_pid=""
app_pid=""
fail() {
  echo "FAIL ($case_name): $*" >&2
  for log in "$work/app.log" "$work/xvfb.log" "$work/weston.log"; do
    [ -s "$log" ] && { echo "--- $(basename "$log"):"; tail -n 20 "$log"; } >&2
  done
  exit 1
}

export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/shots"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

# Waits up to 30 s until the command succeeds; fails when the program has ended.
wait_for() { # command...
  wait_while_running "$app_pid" 30 "$@"
}

# A solid background no pixel of the window has, no panel, no animation, no on-screen
# keyboard, so that everything not the background is the window.
background=FF00FF
cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-color=0xff$background
panel-position=none
animation=none
startup-animation=none
focus-animation=none
locking=false
[input-method]
path=
EOF

# A screenshot of the whole output as $work/shots/NAME.png.
shoot() { # name
  rm -f "$work"/shots/wayland-screenshot*.png
  (cd "$work/shots" && weston-screenshooter >/dev/null 2>&1) || return 1
  local shot
  shot=$(ls "$work"/shots/wayland-screenshot*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ] && mv "$shot" "$work/shots/$1.png"
}

maximise() {
  start_xvfb "$work/display" 24 "$work/xvfb.log" || fail "Xvfb did not start"
  local socket="zarnel-e2e-$$"
  weston --backend=x11-backend.so --use-pixman --debug --config="$work/weston.ini" \
    --socket="$socket" --width=1024 --height=768 --output-count=1 >"$work/weston.log" 2>&1 &
  weston_pid=$!
  track "$weston_pid"
  export WAYLAND_DISPLAY="$socket"
  weston_up() { [ -S "$XDG_RUNTIME_DIR/$socket" ] && kill -0 "$weston_pid" 2>/dev/null; }
  wait_for weston_up || fail "Weston did not start"
  # The X window that shows Weston's output, as its log names it.
  output_window() {
    output=$(sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$work/weston.log" | head -n 1)
    [ -n "$output" ]
  }
  wait_for output_window || fail "no Weston window on the X display"

  # The pointer, which the screenshots show, rests in the middle of the output, where the
  # window will cover it. Weston's X11 backend moves its pointer by the difference between
  # X motion events and takes the starting point only when the pointer enters its window:
  # if the pointer was already inside when the window appeared, Weston's cursor starts in
  # the top left corner and stays off by that much. The pointer therefore leaves the
  # window (the X screen is larger than the output) and comes back, until a screenshot
  # taken within a second of that shows the cursor where it was put.
  cursor_in_middle() {
    shoot pointer || return 1
    local cursor cx cy
    cursor=$("$frames" box "$work/shots/pointer.png" "$background") || return 1
    read -r cx cy _ <<<"$cursor"
    [ "$cx" -ge 490 ] && [ "$cx" -le 520 ] && [ "$cy" -ge 360 ] && [ "$cy" -le 390 ]
  }
  pointer_placed() {
    xdotool mousemove 1200 1000 && xdotool mousemove --window "$output" 512 384 || return 1
    wait_until 1 cursor_in_middle
  }
  wait_for pointer_placed || fail "Weston's cursor did not follow the pointer to its output's middle"
  WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland "$zarnel" >"$work/app.log" 2>&1 &
  app_pid=$!
  track "$app_pid"
  # The window with Qt's title bar: 3 pixels of border around the 502 x 579 client area
  # and a 30-pixel title bar, once it has settled.
  box=""
  last=""
  window_settled() {
    shoot before || return 1
    box=$("$frames" box "$work/shots/before.png" "$background") || return 1
    [ "$box" = "$last" ] && [ "${box#* * }" = "508 612" ] && return 0
    last=$box
    sleep 0.3
    return 1
  }
  wait_for window_settled || fail "no settled window with a title bar: '$box'"
  local x y
  read -r x y _ <<<"$box"
  # Qt's title bar keeps its buttons at the right: close, maximise, minimise, 18 pixels
  # wide, 5 apart, 8 from the edge, centred in the bar's height. The click follows once
  # the program has heard of the pointer there (its protocol log shows the event), and the
  # pointer leaves once the program has asked to be maximised.
  local moves
  pointer_events() { grep -cE 'wl_pointer@[0-9]+\.(enter|motion)\(' "$work/app.log"; }
  pointer_moved() { [ "$(pointer_events)" -gt "$moves" ]; }
  moves=$(pointer_events)
  xdotool mousemove --window "$output" $((x + 508 - 8 - 18 - 5 - 9)) $((y + 15))
  wait_for pointer_moved || fail "the program did not hear of the pointer over its title bar"
  xdotool click 1
  wait_for grep -q 'set_maximized()' "$work/app.log" ||
    fail "the click did not reach the maximise button"
  # The pointer (which the screenshots show) goes back inside the window, off its title
  # bar.
  xdotool mousemove --window "$output" $((x + 254)) $((y + 300))
  after=""
  window_back() {
    shoot after || return 1
    after=$("$frames" box "$work/shots/after.png" "$background") || return 1
    [ "$after" = "$box" ]
  }
  wait_for window_back || fail "after maximising the window is at '$after', it was at '$box'"
  # The title bar looks as before (no "restore" button) and stays so.
  sleep 1
  shoot after || fail "no screenshot"
  "$frames" crop "$work/shots/before.png" "$x" "$y" 508 30 "$work/bar-before.png" &&
    "$frames" crop "$work/shots/after.png" "$x" "$y" 508 30 "$work/bar-after.png" ||
    fail "cannot crop the title bar"
  result=$("$frames" match "$work/bar-after.png" "$work/bar-before.png" 1 "$background") ||
    fail "the title bar changed: $result"
  after=$("$frames" box "$work/shots/after.png" "$background")
  [ "$after" = "$box" ] || fail "the window moved or grew to '$after' from '$box'"
  [ -n "${ZARNEL_SHOTS_DIR:-}" ] && cp "$work"/shots/*.png "$ZARNEL_SHOTS_DIR"/
  echo "window at '$box' before and after the maximise button"
  echo "PASS ($case_name)"
  exit 0
}
[ "$case_name" = maximise ] && maximise

# --- The X11 frame: the same scale through Qt's own scale factor.

# Large enough for the window at scale 2.
XVFB_SCREEN_SIZE=2048x1536 start_xvfb "$work/display" 24 "$work/xvfb.log" || fail "Xvfb did not start"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$zarnel" >"$work/app.log" 2>&1 &
app_pid=$!
track "$app_pid"
x11_window() {
  win=$(xdotool search --onlyvisible --name '^Halvern Zarnel$' 2>/dev/null | head -n 1)
  [ -n "$win" ]
}
wait_for x11_window || fail "no window on X11"
# Every look of the steady window within a caret blink period: the focused field's
# caret blinks, and the Wayland frame is compared with the look of the same phase.
frame_count=$("$frames" grab "$win" "$work/x11") || fail "no steady frame on X11"
[ "$frame_count" -le 2 ] || fail "the X11 window keeps changing: $frame_count looks"
stop "$app_pid" "$xvfb_pid"
app_pid=""
unset DISPLAY

# --- The compositor, headless.
socket="zarnel-e2e-$$"
weston --backend=headless-backend.so --use-pixman --debug --config="$work/weston.ini" \
  --socket="$socket" --width=1024 --height=768 --scale="$scale" >"$work/weston.log" 2>&1 &
weston_pid=$!
track "$weston_pid"
export WAYLAND_DISPLAY="$socket"
weston_up() { [ -S "$XDG_RUNTIME_DIR/$socket" ] && kill -0 "$weston_pid" 2>/dev/null; }
wait_for weston_up || fail "Weston did not start"

# A screenshot of the whole output, compared with the X11 frames; sets result and
# match_status (0 equal to one of them, 1 different, 3 nothing but the background).
screenshot() {
  rm -f "$work"/shots/*.png
  (cd "$work/shots" && weston-screenshooter >/dev/null 2>&1) || return 1
  shot=$(ls "$work"/shots/*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ] || return 1
  for f in "$work"/x11-*.png; do
    result=$("$frames" match "$shot" "$f" 1 "$background")
    match_status=$?
    [ $match_status -eq 1 ] || return 0
  done
}
shell_ready() { screenshot && [ "$match_status" -eq 3 ]; }
wait_for shell_ready || fail "the compositor never showed its plain background: ${result:-}"

# --- The program on Wayland. Its client-side title bar is the toolkit's, not the
# program's pixels: left out, the window is exactly its client area.
# The client's protocol log shows what the window asked of the compositor.
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 \
  "$zarnel" >"$work/app.log" 2>&1 &
app_pid=$!
track "$app_pid"
# A surface reaches the output whole, with its first committed buffer: the first
# screenshot that shows the window shows its first frame.
window_shown() { screenshot && [ "$match_status" -ne 3 ]; }
if ! wait_for window_shown; then
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended on Wayland"
  fail "no window on Wayland"
fi
[ "$match_status" -eq 0 ] || fail "Wayland frame: $result"
# A fixed size: the compositor is told that the window cannot be resized, in surface
# (logical) pixels, and buffers come at the output's scale. The application id names the
# desktop entry, from which the compositor takes the window's icon and name.
for request in "set_min_size(502, 579)" "set_max_size(502, 579)" \
  "set_window_geometry(0, 0, 502, 579)" "set_buffer_scale($scale)" \
  'set_app_id("org.tolvik.Zarnel")'; do
  grep -qF -- "$request" "$work/app.log" || fail "the window never asked for $request"
done
echo "X11 at scale $scale: $frame_count look(s) of the window"
echo "Wayland at scale $scale: $result"
echo "PASS ($case_name)"
