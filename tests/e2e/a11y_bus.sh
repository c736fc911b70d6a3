# Sourced by the end-to-end scripts that reach the program through a real accessibility
# bus, as a screen reader does. Before harness.sh, `a11y_enter "$@"` skips the script when
# the accessibility packages of `scripts/deps.sh test` (or what a11y_missing already
# names) are missing, and runs it again inside a session bus of its own
# (dbus-run-session), which ends with it. After harness.sh, start_a11y_bus starts the
# accessibility bus, which ends with the script, and sets a11y_address.
a11y_launcher=/usr/libexec/at-spi-bus-launcher
a11y_address=""

a11y_enter() { # the script's arguments
  local missing=${a11y_missing:-}
  command -v dbus-run-session >/dev/null || missing="$missing dbus-run-session"
  [ -x "$a11y_launcher" ] || missing="$missing at-spi-bus-launcher"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing="$missing pyatspi"
  [ -z "$missing" ] || { echo "SKIP: not installed:$missing"; exit 77; }
  if [ -z "${ZARNEL_A11Y_SESSION:-}" ]; then
    ZARNEL_A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
  fi
}

start_a11y_bus() {
  # The launcher puts its bus socket under XDG_RUNTIME_DIR: the harness's private one.
  "$a11y_launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
  local launcher_pid=$!
  track "$launcher_pid"
  wait_while_running "$launcher_pid" 5 a11y_bus_answers || fail "the accessibility bus did not start"
}

# Whether the accessibility bus answers on the session bus; sets a11y_address.
a11y_bus_answers() {
  a11y_address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') && [ -n "$a11y_address" ]
}
