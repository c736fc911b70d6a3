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

# Runs the command until it succeeds, for up to 10 s; fails when the program has ended.
wait_for() { # command...
  local deadline=$((SECONDS + 10))
  until "$@"; do
    [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null && return 1
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

# Moves the pointer to (x, y) of the window and clicks there. A press takes its place from
# the event itself, so nothing needs to be waited for in between; a press that acts on
# what the pointer rests on (a sign toggle, a bit button) first waits with hover_look.
click() { # window x y
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Waits until the window shows PICTURE at the pointer's place (x, y): the hover picture
# the panel shows once its hover tick has found the pointer there.
hover_look() { # window x y picture what
  "$look" "$1" "$2" "$3" "$4" || fail "$5: no hover look at $2,$3"
}

# The picture the program draws from bitmap NNN.
bitmap() { # NNN
  echo "$(dirname "${BASH_SOURCE[0]}")/../../res/bitmaps/$1.png"
}

# The text of the field at (x, y) of the window, through select-all and Ctrl+C; empty when
# no copy reached the clipboard within 2 s. The clipboard is emptied first, so that an
# earlier copy of the same text is not taken for this one.
field_text() { # window x y
  local text=""
  "$clipboard" --clear
  click "$1" "$2" "$3"
  xdotool key --clearmodifiers ctrl+a ctrl+c
  for _ in $(seq 40); do
    text=$("$clipboard")
    [ -n "$text" ] && break
    sleep 0.05
  done
  echo "$text"
}

# Fails unless the field at (x, y) shows the text within 10 s: a busy machine may still be
# passing a value on.
expect_field() { # window x y text what
  local got="" deadline=$((SECONDS + 10))
  while :; do
    got=$(field_text "$1" "$2" "$3")
    [ "$got" = "$4" ] && return 0
    [ $SECONDS -ge $deadline ] && break
    sleep 0.1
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

# Whether the settings file holds exactly the line name=value.
stored() { # name value
  [ "$(grep -E "^$1=" "$store" 2>/dev/null)" = "$1=$2" ]
}

# Fails unless the settings file holds name=value within 10 s (a save may still be on its
# way).
expect_stored() { # name value
  local line deadline=$((SECONDS + 10))
  until stored "$1" "$2"; do
    if [ $SECONDS -ge $deadline ]; then
      line=$(grep -E "^$1=" "$store" 2>/dev/null)
      fail "stored $1: expected '$2', found '${line:-nothing}'"
    fi
    sleep 0.05
  done
}
