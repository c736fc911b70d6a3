# Sourced by the scripts that need a private virtual X display.
#
#   start_xvfb DISPLAY_FILE DEPTH LOG [XVFB OPTION...]
#
# Starts Xvfb on a free display number (Xvfb picks it and writes it to DISPLAY_FILE),
# sets xvfb_pid for the caller's clean-up, and exports DISPLAY once the server is up.
# The screen is 1280x1024 unless XVFB_SCREEN_SIZE gives another WIDTHxHEIGHT.
# Returns 1 when the server did not start.
start_xvfb() {
  local display_file=$1 depth=$2 log=$3 _
  shift 3
  exec 3>"$display_file"
  Xvfb -displayfd 3 "$@" -screen 0 "${XVFB_SCREEN_SIZE:-1280x1024}x$depth" -nolisten tcp >"$log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.05
  done
  [ -s "$display_file" ] || return 1
  export DISPLAY=":$(head -n 1 "$display_file")"
}
