# shellcheck shell=bash
# Sourced by the scripts that start helper processes (X servers, the program, compositors,
# Wine, a bus launcher) or need a scratch folder, so that every exit - success, failure,
# SKIP, an interrupt - ends those processes and removes that folder:
#
#   cleanup_begin      makes the scratch folder $work and sets the exit trap; INT and TERM
#                      end the script through it
#   cleanup_watch      after cleanup_begin: starts a watcher process that does the same
#                      clean-up should the script be killed outright (a test time-out
#                      sends SIGKILL, which runs no trap)
#   track PID...       a process to end at exit (SIGTERM, then waited for)
#   stop PID...        ends tracked processes now, waits for them and forgets them
#   untrack PID...     forgets processes that have ended and been waited for
#   at_exit COMMAND    a command line (run by eval) for the exit, before the processes are
#                      ended; the last one added runs first
#   wait_until SECONDS COMMAND...
#                      runs COMMAND every 50 ms until it succeeds; status 1 when it has not
#                      within SECONDS (a whole number). The caller says what failed.
#   wait_while_running PID SECONDS COMMAND...
#                      the same, and status 1 as soon as the process PID has ended
#   not COMMAND...     succeeds when COMMAND fails: wait_until 5 not window_shown About
#   now_ms             milliseconds of the clock, for the scripts' own timings
[ -n "${cleanup_loaded:-}" ] && return 0
cleanup_loaded=1

cleanup_pids=()
cleanup_hooks=()
cleanup_watch_pid=""

now_ms() {
  local t=${EPOCHREALTIME/[.,]/}
  echo $((t / 1000))
}

wait_while_running() { # pid seconds command...
  local pid=$1 now=${EPOCHREALTIME/[.,]/}
  local limit=$((now + $2 * 1000000))
  shift 2
  until "$@"; do
    [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null && return 1
    now=${EPOCHREALTIME/[.,]/}
    [ "$now" -lt "$limit" ] || return 1
    sleep 0.05
  done
}

wait_until() { # seconds command...
  wait_while_running "" "$@"
}

not() { # command...
  ! "$@"
}

# Tracked processes are also listed in $work/.tracked-pids, for the watcher: it cannot see
# later changes to the script's own variables.
track() { # pid...
  cleanup_pids+=("$@")
  [ -n "${work:-}" ] && printf '%s\n' "$@" >>"$work/.tracked-pids"
  return 0
}

untrack() { # pid...
  local pid gone remaining=()
  for pid in "${cleanup_pids[@]}"; do
    for gone in "$@"; do [ "$pid" = "$gone" ] && continue 2; done
    remaining+=("$pid")
  done
  cleanup_pids=("${remaining[@]}")
  [ -n "${work:-}" ] && printf '%s\n' "${cleanup_pids[@]}" >"$work/.tracked-pids"
  return 0
}

stop() { # pid...
  kill "$@" 2>/dev/null || true
  wait "$@" 2>/dev/null || true
  untrack "$@"
}

at_exit() { # command
  cleanup_hooks+=("$1")
}

cleanup_run() {
  # Runs on every exit, failures included, so nothing here may stop it early.
  set +e
  [ -n "$cleanup_watch_pid" ] && kill "$cleanup_watch_pid" 2>/dev/null
  local i
  for ((i = ${#cleanup_hooks[@]} - 1; i >= 0; i--)); do
    eval "${cleanup_hooks[i]}"
  done
  [ ${#cleanup_pids[@]} -gt 0 ] && kill "${cleanup_pids[@]}" 2>/dev/null
  wait 2>/dev/null
  [ -n "${work:-}" ] && rm -rf "$work"
}

cleanup_watch() {
  local script=$$
  (
    trap - EXIT INT TERM
    while kill -0 "$script" 2>/dev/null; do sleep 1; done
    # shellcheck disable=SC2046 # one process id a line
    kill $(cat "$work/.tracked-pids" 2>/dev/null) 2>/dev/null
    sleep 1
    rm -rf "$work"
  ) </dev/null >/dev/null 2>&1 &
  cleanup_watch_pid=$!
}

cleanup_begin() {
  work=$(mktemp -d) || { echo "cannot make a scratch folder" >&2; exit 1; }
  [ ${#cleanup_pids[@]} -gt 0 ] && printf '%s\n' "${cleanup_pids[@]}" >"$work/.tracked-pids"
  trap cleanup_run EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}
