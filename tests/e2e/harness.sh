# Sourced by the end-to-end scripts that drive the real program on a private Xvfb display.
# Expects case_name, zarnel and clipboard (the clipboard helper) to be set, and look (the
# picture helper) for hover_look. Gives a scratch directory $work with its own
# configuration directory, clean-up on every exit (scripts/lib/cleanup.sh, with a watcher
# for a script killed outright), the places of tests/e2e/geometry.sh and the helpers below.
# APP_RUNNER, when set, is a command line put before the program (running it as another
# user, say). A case that starts no X server needs no X tools.
harness_dir=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../../scripts/lib/cleanup.sh
. "$harness_dir/../../scripts/lib/cleanup.sh"
# shellcheck source=../../scripts/lib/xvfb.sh
. "$harness_dir/../../scripts/lib/xvfb.sh"
# shellcheck source=../e2e/geometry.sh
. "$harness_dir/geometry.sh"
cleanup_begin
cleanup_watch
app_pid=""
app_status=""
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
  track "$app_pid"
}

# Whether a visible window's name is exactly $1; sets shown_window to its id.
window_shown() { # name
  shown_window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$shown_window" ]
}

# Id of the first visible window whose name is exactly $1, waiting up to 10 s while the
# program runs.
wait_window() { # name
  wait_while_running "$app_pid" 10 window_shown "$1" || return 1
  echo "$shown_window"
}

# Waits up to 10 s for the program to end; sets app_status to its exit status.
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_exit() {
  wait_until 10 app_ended || return 1
  app_status=0
  # shellcheck disable=SC2034 # for the scripts
  { wait "$app_pid"; } 2>/dev/null || app_status=$?
  untrack "$app_pid"
  app_pid=""
}

# Runs the command until it succeeds, for up to 10 s; fails when the program has ended.
wait_for() { # command...
  wait_while_running "$app_pid" 10 "$@"
}

# Moves the pointer to the place of the geometry table's entry in the window, and clicks
# there. A press takes its place from the event itself, so nothing needs to be waited for
# in between; a press that acts on what the pointer rests on (a sign toggle, a bit button)
# first waits with hover_look.
last_click_ms=0
click() { # window entry
  local at
  at=$(place "$2") || fail "no place for '$2'"
  xdotool mousemove --window "$1" "${at% *}" "${at#* }" click 1
  last_click_ms=$(now_ms)
}

# The same click again, as a click of its own: Qt takes a second press within the
# double-click interval (400 ms where no desktop sets one) for half of a double click, so
# this waits out what is left of 500 ms since the last click first.
click_again() { # window entry
  local left=$((last_click_ms + 500 - $(now_ms)))
  [ "$left" -gt 0 ] && sleep "$(printf '0.%03d' "$left")"
  click "$1" "$2"
}

# Waits until the window shows PICTURE at the place of the entry: the hover picture the
# panel shows once its hover tick has found the pointer there.
hover_look() { # window entry picture
  local at
  at=$(place "$2") || fail "no place for '$2'"
  "$look" "$1" "${at% *}" "${at#* }" "$3" || fail "$2: no hover look $(basename "$3")"
}

# The picture the program draws from the bitmap of that name (enum class BitmapId of
# platform/bitmaps.h, which gives its resource number).
bitmap() { # name
  local root number
  root="$harness_dir/../.."
  number=$(sed -n "s/^ *$1 = \([0-9]*\),.*/\1/p" "$root/platform/bitmaps.h")
  [ -n "$number" ] || fail "no bitmap named $1 in platform/bitmaps.h"
  echo "$root/res/bitmaps/$number.png"
}

# The text of the field of the entry, through a click, select-all and Ctrl+C; empty when no
# copy reached the clipboard within 2 s. The clipboard is emptied first, so that an earlier
# copy of the same text is not taken for this one.
field_text() { # window entry
  local at
  at=$(place "$2") || return 1
  "$clipboard" --clear
  xdotool mousemove --window "$1" "${at% *}" "${at#* }" click 1 key --clearmodifiers ctrl+a ctrl+c
  "$clipboard" --wait 2000
  echo
}

# Whether the field of the entry shows the text; sets field_got to what it shows.
field_shows() { # window entry text
  field_got=$(field_text "$1" "$2")
  [ "$field_got" = "$3" ]
}

# Fails unless the field of the entry shows the text within 10 s: a busy machine may still
# be passing a value on. WHEN, if given, follows the field's name in the failure.
expect_field() { # window entry text [when]
  field_got=""
  wait_until 10 field_shows "$1" "$2" "$3" ||
    fail "$2${4:+ $4} shows '$field_got', expected '$3'"
}

main_window() {
  local win
  win=$(wait_window "Halvern Zarnel") || fail "no main window"
  xdotool windowfocus --sync "$win" 2>/dev/null
  # Ready once panel 1's decimal field answers with the start value.
  expect_field "$win" "32-bit value, decimal" "0" "at start"
  echo "$win"
}

# Whether the settings file holds exactly the line name=value.
stored() { # name value
  [ "$(grep -E "^$1=" "$store" 2>/dev/null)" = "$1=$2" ]
}

# Fails unless the settings file holds name=value within 10 s (a save may still be on its
# way).
expect_stored() { # name value
  local line
  wait_until 10 stored "$1" "$2" && return 0
  line=$(grep -E "^$1=" "$store" 2>/dev/null)
  fail "stored $1: expected '$2', found '${line:-nothing}'"
}
