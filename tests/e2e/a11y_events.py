"""Counts what one change sends a screen reader: every AT-SPI object event of the program,
from the moment a key finishes a change until the bus has been quiet for a second.

Run by accessibility.sh's count_events, which sends the keys with xdotool; it prints one
line per change ("deadbeef Return in 32-bit hexadecimal: 152 events (...)"). A measurement
for the notes, not a test: it asserts nothing.
"""
import collections
import sys
import time

import pyatspi
from gi.repository import GLib

heard = []


def listener(event):
    try:
        app = event.host_application
        if app is None or app.name != "Zarnel":
            return
    except Exception:  # an object gone meanwhile
        return
    heard.append(event.type)


def pump_until_quiet(quiet, limit):
    context = GLib.MainContext.default()
    end = time.monotonic() + limit
    last = time.monotonic()
    seen = len(heard)
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if len(heard) != seen:
            seen, last = len(heard), time.monotonic()
        elif time.monotonic() - last >= quiet:
            return
        time.sleep(0.005)


def main():
    pyatspi.Registry.registerEventListener(listener, "object")
    print("ready", flush=True)
    for line in sys.stdin:
        what = line.strip()
        if what == "start":
            pump_until_quiet(1.0, 10)
            heard.clear()
            print("started", flush=True)
        elif what:
            pump_until_quiet(1.0, 15)
            kinds = collections.Counter(t.split(":")[1] if ":" in t else t for t in heard)
            print("%s: %d events (%s)" % (what, len(heard),
                                         ", ".join("%s %d" % kv for kv in kinds.most_common())),
                  flush=True)
            heard.clear()
    return 0


if __name__ == "__main__":
    sys.exit(main())
