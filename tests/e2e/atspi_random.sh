#!/usr/bin/env bash
# Seeded random calls through a real AT-SPI bus against the running program:
#   atspi_random.sh ZARNEL CLIPBOARD_HELPER [CALLS [SECONDS [SEED]]]
# A private session bus (dbus-run-session) with its own accessibility bus, the program on a
# private Xvfb display with accessibility on, and atspi_random.py, which calls every kind
# of query and action with hostile arguments, with and without a modal dialog open, and
# compares the fields with `zarnel --print`. CALLS (default 15000) and SECONDS (default 90)
# bound the run; SEED (default 1) picks the calls. First come the measured calls, the ones
# that stalled Qt's own line-edit interface (ZARNEL_ATSPI_MEASURE picks some of them, by
# the names atspi_random.py --help lists); ZARNEL_ATSPI_MEASURE_ONLY=1 makes only those.
# A call not answered within ZARNEL_ATSPI_CALL_TIMEOUT seconds (default 10) is a hang.
# Skipped when the accessibility packages of `scripts/deps.sh test`
# are missing.
set -u
case_name=atspi_random
zarnel=${1:?zarnel executable}
clipboard=${2:?clipboard helper}
calls=${3:-15000}
seconds=${4:-90}
seed=${5:-1}
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/a11y_bus.sh"
a11y_enter "$@"
. "$here/harness.sh"

start_x 24
start_a11y_bus
# The program finds the bus through the session bus; the script is pointed at it directly.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app
main_window >/dev/null
measure=()
[ -n "${ZARNEL_ATSPI_MEASURE:-}" ] && measure=(--measure "$ZARNEL_ATSPI_MEASURE")
[ "${ZARNEL_ATSPI_MEASURE_ONLY:-0}" = 1 ] && measure+=(--measure-only)
AT_SPI_BUS_ADDRESS=$a11y_address /usr/bin/python3 "$here/atspi_random.py" --zarnel "$zarnel" \
  --pid "$app_pid" --calls "$calls" --seconds "$seconds" --seed "$seed" "${measure[@]}" \
  --call-timeout "${ZARNEL_ATSPI_CALL_TIMEOUT:-10}" \
  >"$work/checks.log" 2>&1
status=$?
cat "$work/checks.log"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
[ "$status" = 0 ] || fail "random AT-SPI calls failed (seed $seed)"
echo "PASS ($case_name, seed $seed)"
