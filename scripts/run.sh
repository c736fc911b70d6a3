#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/ and starts Zarnel.
# Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) it starts Zarnel on a
# virtual X display instead, saves a screenshot of the window to build/zarnel-screenshot.png
# and closes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
# The same configuration as scripts/test.sh, so both commands share one build tree.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARNEL_WERROR=ON ${ZARNEL_CMAKE_ARGS:-}
cmake --build build --target zarnel

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/zarnel
fi

echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set):"
echo "starting Zarnel on a virtual X display to take a screenshot."
shot="$PWD/build/zarnel-screenshot.png"
. scripts/lib/cleanup.sh
. scripts/lib/xvfb.sh
cleanup_begin
start_xvfb "$work/display" 24 /dev/null -noreset ||
  { echo "The virtual X display did not start." >&2; exit 1; }
QT_QPA_PLATFORM=xcb build/zarnel &
app_pid=$!
track "$app_pid"
win=""
window_shown() {
  win=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) || true
  [ -n "$win" ]
}
wait_while_running "$app_pid" 10 window_shown || { echo "Zarnel showed no window." >&2; exit 1; }
# Let the first paint finish before the capture.
sleep 0.5
xwd -silent -id "$win" | convert xwd:- "png:$shot"
echo "Screenshot of the Zarnel window: $shot"
