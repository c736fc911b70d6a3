# Sourced by the end-to-end scripts that drive the real program on a private Xvfb display.
# Expects case_name, zarnel and clipboard (the clipboard helper) to be set. Gives a
# scratch directory $work with its own configuration directory, clean-up on every exit,
# and the helpers below. APP_RUNNER, when set, is a command line put before the program
# (running it as another user, say). A case that starts no X server needs no X tools.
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
  local tool
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  start_xvfb "$work/display" "$1" "$work/xvfb.log" || fail "Xvfb did not start"
}

start_app() { # [argument...]
  # shellcheck disable=SC2086 # the runner is split into its words on purpose
  ${APP_RUNNER:-} "$zarnel" "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
  echo "$app_pid" >"$work/app.pid"
  [ -n "$watch_pid" ] && return 0
  # Should this script be killed outright (a test time-out), no trap runs: the watcher
  # then stops the program and the X server and removes the scratch directory.
  local script=$$
  (
    trap - EXIT
    while kill -0 "$script" 2>/dev/null; do sleep 1; done
    kill "$(cat "$work/app.pid")" "$xvfb_pid" 2>/dev/null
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
    kill -0 "$app_pid" 2>/dev/null || { { wait "$app_pid"; } 2>/dev/null; app_pid=""; return 0; }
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

