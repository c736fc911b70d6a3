"""What one change sends a screen reader: every AT-SPI object event of the program, from
the moment a key finishes a change until the bus has been quiet for a second.

Run by accessibility.sh's `events` case, which sends the keys with xdotool. The script
works as a screen reader does: it runs the AT-SPI event loop, which keeps the states it
has read and updates them only from events. At the start it reads the state of the
lowest bit cell of every bits bar; after each change it reads them again and they must
show the new value (a state a client has read gets its event). Each change must send
fewer than LIMIT events. It prints one line per change ("deadbeef Return in 32-bit
hexadecimal: 5 events (...)") and exits 1 on a failure.

Protocol on stdin/stdout: "ready" once listening; then for each change "start" (answered
"started" once the bus is quiet), the keys, and a line "WHAT BIT0" (BIT0 1 or 0, the
lowest bit of the new value; answered with the line for the change).
"""
import collections
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

LIMIT = 25

heard = []
failures = []


def listener(event):
    try:
        app = event.host_application
        if app is None or app.name != "Zarnel":
            return
    except Exception:  # an object gone meanwhile
        return
    heard.append(event.type)


def lowest_cells():
    desk = pyatspi.Registry.getDesktop(0)
    app = next(a for a in desk if a is not None and a.name == "Zarnel")
    cells = []

    def walk(obj, depth):
        for child in obj:
            if child is None:
                continue
            # Bits count from 1 by default; the lowest bit of each bar's lowest column.
            if child.getRole() == pyatspi.ROLE_CHECK_BOX and child.name.startswith(
                    "bit 1 of ") and child.name.endswith(("of 32-bit value", "of low half", "of byte 1")):
                cells.append(child)
            elif depth < 6:
                walk(child, depth + 1)

    walk(app, 0)
    return cells


class Session:
    """Runs the commands of stdin on the AT-SPI main loop's thread."""

    def __init__(self):
        self.lines = []
        self.lock = threading.Lock()
        self.cells = []
        self.quiet_since = None
        self.pending = None

    def reader(self):
        for line in sys.stdin:
            with self.lock:
                self.lines.append(line.strip())
        with self.lock:
            self.lines.append(None)

    def tick(self):
        seen = len(heard)
        now = time.monotonic()
        if self.pending is not None:
            what, started, count = self.pending
            if seen != count:
                self.pending = (what, now, seen)
            elif now - started >= 1.0:
                self.finish(what)
                self.pending = None
            return True
        with self.lock:
            line = self.lines.pop(0) if self.lines else ""
        if line is None:
            pyatspi.Registry.stop()
            return False
        if line == "start":
            heard.clear()
            self.pending = ("start", now, 0)
        elif line:
            self.pending = (line, now, len(heard))
        return True

    def finish(self, what):
        if what == "start":
            heard.clear()
            print("started", flush=True)
            return
        name, bit0 = what.rsplit(" ", 1)
        kinds = collections.Counter(t.split(":")[1] if ":" in t else t for t in heard)
        print("%s: %d events (%s)" % (name, len(heard),
                                     ", ".join("%s %d" % kv for kv in kinds.most_common())),
              flush=True)
        if len(heard) >= LIMIT:
            failures.append("%s sent %d events" % (name, len(heard)))
        for cell in self.cells:
            if cell.getState().contains(pyatspi.STATE_CHECKED) != (bit0 == "1"):
                failures.append("%s: %r still shows its old state" % (name, cell.name))
        heard.clear()


def main():
    pyatspi.Registry.registerEventListener(listener, "object")
    session = Session()
    session.cells = lowest_cells()
    for cell in session.cells:
        cell.getState()  # read once, as a screen reader reviewing the bits would
    if len(session.cells) < 3:
        print("FAIL found only %d bit cells" % len(session.cells), flush=True)
        return 1
    threading.Thread(target=session.reader, daemon=True).start()
    GLib.timeout_add(10, session.tick)
    print("ready", flush=True)
    pyatspi.Registry.start()
    for failure in failures:
        print("FAIL " + failure, flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
