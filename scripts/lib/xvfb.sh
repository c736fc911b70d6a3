# Sourced by the scripts that need a private virtual X display.
#
#   start_xvfb DISPLAY_FILE DEPTH LOG [XVFB OPTION...]
#
# Starts Xvfb on a free display number (Xvfb picks it and writes it to DISPLAY_FILE),
# sets xvfb_pid, tracks it for the clean-up at exit (cleanup.sh), and exports DISPLAY once
# the server answers.
# The screen is 1280x1024 unless XVFB_SCREEN_SIZE gives another WIDTHxHEIGHT.
# Servers started at the same moment by parallel tests race for one display number (both
# see it free; the loser reports it and then fails to serve it, or its client reaches the
# winner), so starts are taken one at a time under a lock held until the server answers.
# A server that does not answer or has exited is stopped and another one started, up to
# five times. Returns 1 when none started.
. "$(dirname "${BASH_SOURCE[0]}")/cleanup.sh"

start_xvfb() {
  local display_file=$1 depth=$2 log=$3 attempt
  shift 3
  # X servers share /tmp/.X11-unix whatever TMPDIR says, so the lock lives beside it.
  exec 4>>/tmp/zarnel-xvfb-start.lock
  flock -w 120 4 || echo "start_xvfb: no start lock after 120 s; going on without it" >&2
  for attempt in 1 2 3 4 5; do
    : >"$display_file"
    exec 3>"$display_file"
    # The server must not inherit the lock, or it would hold it for its whole life.
    # -noreset: by default the server resets when its last client leaves (the check below
    # is one), refusing connections meanwhile; a program started then finds no display.
    Xvfb -displayfd 3 "$@" -screen 0 "${XVFB_SCREEN_SIZE:-1280x1024}x$depth" -nolisten tcp \
      -noreset >"$log" 2>&1 4>&- &
    xvfb_pid=$!
    exec 3>&-
    wait_while_running "$xvfb_pid" 5 test -s "$display_file" || true
    if [ -s "$display_file" ]; then
      export DISPLAY=":$(head -n 1 "$display_file")"
      if { ! command -v xdpyinfo >/dev/null || xdpyinfo >/dev/null 2>&1; } &&
        kill -0 "$xvfb_pid" 2>/dev/null; then
        exec 4>&-
        track "$xvfb_pid"
        return 0
      fi
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    echo "start_xvfb: attempt $attempt did not give a working display" >&2
    sleep 0.2
  done
  exec 4>&-
  return 1
}
