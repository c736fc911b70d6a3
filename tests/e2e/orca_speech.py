"""Keys a blind user types into the program, and what Orca must say after each.

    orca_speech.py ORCA_LOG WINDOW_ID

Each step sends its keys with xdotool (a key named "menu@X,Y" is a right click at that
place of the window instead, which opens its surface's menu), then waits (up to twenty
seconds: Orca works through every field's change before it speaks) until Orca's debug log
holds the step's lines among what Orca said since the keys went out. A missing line fails
the run with what Orca said instead. At the end no field's value may have been spoken cut
by its last character. Exit status 0 on success, 1 on failure. ORCA_LOG_COPY=FILE keeps a
copy of Orca's log there.
"""
import os
import re
import shutil
import subprocess
import sys
import time

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?\s?(?:\[.*\]|\{.*\}|None)?$")


class Log:
    def __init__(self, path):
        self.file = open(path, encoding="utf-8", errors="replace")
        self.said = []
        self.partial = ""

    def read(self):
        chunk = self.file.read()
        if not chunk:
            return
        lines = (self.partial + chunk).split("\n")
        self.partial = lines.pop()
        for line in lines:
            match = SPOKEN.search(line)
            if match:
                self.said.append(match.group(1))


# The program's main window (an X window id).
WINDOW = None


def program_windows():
    """The program's visible windows: the main window, and a menu while one is open."""
    pid = subprocess.run(["xdotool", "getwindowpid", WINDOW], capture_output=True,
                         text=True).stdout.strip()
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", pid],
                          capture_output=True, text=True).stdout.split()


def open_menu(x, y):
    """A right click at (x, y) of the main window; returns once the menu shows (or after
    ten seconds, when the step's words will be missing)."""
    before = len(program_windows())
    subprocess.run(["xdotool", "mousemove", "--window", WINDOW, x, y, "click", "3"], check=True)
    end = time.monotonic() + 10
    while len(program_windows()) <= before and time.monotonic() < end:
        time.sleep(0.05)


def keys(*names):
    for name in names:
        if name.startswith("menu@"):
            open_menu(*name[len("menu@"):].split(","))
        else:
            subprocess.run(["xdotool", "key", "--delay", "60", name], check=True)


def missing(said, expected):
    """The expected lines (regular expressions, each for a whole utterance) that no line of
    `said` matches."""
    return [e for e in expected if not any(re.fullmatch(e, line) for line in said)]


def step(log, what, key_names, expected, timeout=20.0):
    log.read()
    mark = len(log.said)
    if key_names:
        keys(*key_names)
    started = time.monotonic()
    end = started + timeout
    while True:
        log.read()
        said = log.said[mark:]
        if not missing(said, expected):
            # How long Orca took, for the notes: a figure, not a pass mark.
            print("ok   %-44s %4.1f s  %s" % (what, time.monotonic() - started, " | ".join(said)))
            return True
        if time.monotonic() > end:
            print("FAIL %-44s no %s; Orca said %s" % (what, missing(said, expected), said))
            return False
        time.sleep(0.05)


def main():
    global WINDOW
    WINDOW = sys.argv[2]
    log = Log(sys.argv[1])
    ok = True
    for what, key_names, expected in STEPS:
        if not step(log, what, key_names, expected):
            ok = False
            break
    log.read()
    if os.environ.get("ORCA_LOG_COPY"):
        shutil.copy(sys.argv[1], os.environ["ORCA_LOG_COPY"])
    for line in log.said:
        for value in CUT_VALUES:
            if re.search(r"(^|\s)%s(\s|\.|$)" % re.escape(value), line):
                print("FAIL a value spoken cut: %r" % line)
                ok = False
    return 0 if ok else 1


# (what, keys, lines Orca says after them). Each line is a regular expression for one whole
# utterance; the lines may come in any order, among others.
STEPS = [
    ("the window opens on panel 1's decimal field", [],
     [r"32-bit value, decimal text\.", r"0 selected\."]),
    ("type 1234", ["1", "2", "3", "4"], [r"4 ?"]),
    ("Return commits it", ["Return"], [r"notification 1234\."]),
    ("a letter is refused, and said so", ["a"], [r"notification a refused, 0 to 9 only\."]),
    # A 32-bit value: one commit changes every field of the window, and Orca still says
    # the result.
    ("Down to the hexadecimal field", ["Down"],
     [r"32-bit value, hexadecimal text\.", r"000004D2 selected\."]),
    ("type deadbeef", list("deadbeef"), [r"[Ff] ?"]),
    ("Return commits it", ["Return"],
     [r"notification DEADBEEF, decimal (3735928559|-559038737)\."]),
    # The column's actions stand at the top of the menu, the first chosen.
    ("Shift+F10", ["shift+F10"], [r"Clear all bits\."]),
    ("Down x2", ["Down"] * 2, [r"Invert all bits\."]),
    # After a menu Orca presents the focused field again, with its new value.
    ("Return inverts the column", ["Return"], [r"(notification )?21524110(, decimal 559038736)?\.?"]),
    ("Shift+F10, Down x3", ["shift+F10"] + ["Down"] * 3, [r"Swap bytes\s+Ctrl\+B\."]),
    ("Return swaps the bytes", ["Return"], [r"(notification )?10415221(, decimal 272716321)?\.?"]),
    # The jump keys: to the high half, then its binary row, then byte 3 below it.
    ("F6 to the halves", ["F6"], [r"low half, bits 1 to 16, hexadecimal text\."]),
    ("Up, Tab to the high half", ["Up", "Tab"], [r"high half, bits 17 to 32, decimal text\."]),
    ("Down x3 to its binary row", ["Down"] * 3,
     [r"high half, bits 17 to 32, binary text\."]),
    ("F6 to byte 3", ["F6"], [r"byte 3, bits 17 to 24, binary text\.", r"01000001 selected\."]),
    ("End, Left x2: the caret's bit", ["End", "Left", "Left"], [r"notification bit 2, 0\."]),
    ("Space flips the bit", ["space"], [r"notification bit 2 of byte 3, set\."]),
    ("Up x3 to byte 3's decimal", ["Up"] * 3,
     [r"byte 3, bits 17 to 24, decimal text\.", r"67 selected\."]),
    ("type 300", ["3", "0", "0"], [r"0 ?"]),
    ("Return: the number error", ["Return"], [r".*Number error.*"]),
    ("Return closes it: what the column takes", ["Return"],
     [r"notification byte 3, bits 17 to 24, decimal takes 0 to 255\."]),
    ("typed over and committed", ["ctrl+a", "6", "7", "Return"], [r"notification 67\."]),
    ("Shift+F6 x2 back to the 32-bit value", ["shift+F6"] * 2,
     [r"32-bit value, decimal text\."]),
    ("Menu", ["Menu"], [r"Signed checked\."]),
    ("Return makes the column unsigned", ["Return"],
     [r"(notification )?unsigned\.", r"272847393\.?"]),
    ("Menu, Down", ["Menu", "Down"], [r"Clear all bits\."]),
    ("Return clears the column", ["Return"], [r"(notification )?0\."]),
    ("Shift+Tab to About", ["shift+Tab"], [r"About push button\."]),
    ("Space opens About", ["space"],
     [r"About Zarnel dialog Halvern Zarnel .* https://www\.example\.org/zarnel\.",
      r"OK push button\."]),
    ("Escape closes it", ["Escape"], [r"About push button\."]),
    ("Shift+Tab x2 to Settings", ["shift+Tab"] * 2, [r"Settings push button\."]),
    ("Space opens Settings", ["space"], [r"Zarnel Settings dialog.*"]),
    ("Escape closes it", ["Escape"], [r"Settings push button\."]),
    ("Shift+Tab to the alpha slider", ["shift+Tab"], [r"alpha slider 0\."]),
    ("Home", ["Home"], [r"255"]),
    ("Page Down", ["Next"], [r"239"]),
    ("Down", ["Down"], [r"238"]),
    ("Up", ["Up"], [r"239"]),
    ("Page Up", ["Prior"], [r"255"]),
    ("End", ["End"], [r"0"]),
    ("flat review: the slider's line", ["KP_Up"], [r"(.* )?alpha 0"]),
    ("flat review off", ["KP_Subtract"], [r"Leaving flat review\."]),
    ("Shift+Tab x4 to the win colour code", ["shift+Tab"] * 4,
     [r"win colour code text\.", r"x000000( selected)?\.?"]),
    ("Menu", ["Menu"], [r"Choose colour\.\.\."]),
    ("Return opens the colour chooser", ["Return"], [r"Select Color dialog\."]),
    ("Escape closes it", ["Escape"], [r"win colour code text\."]),
    # The float panel, switched on from the window's menu on its surface; its fields follow
    # the alpha slider in the tab order.
    ("the window's menu on its margin, Down", ["menu@3,300", "Down"], [r"About Zarnel\.\.\."]),
    ("Down x2, past Always on top", ["Down", "Down"], [r"Float panel\."]),
    ("Return switches the float panel on", ["Return"], [r"win colour code text\."]),
    ("Tab x5 to the float's decimal field", ["Tab"] * 5,
     [r"32-bit float panel\.", r"float, decimal text\.", r"0( selected)?\.?"]),
    ("type 0.1", ["0", "period", "1"], [r"1 ?"]),
    ("Return commits it", ["Return"], [r"notification 0\.1\."]),
    ("Tab to the hexadecimal float", ["Tab"],
     [r"float, hexadecimal text\.", r"0x1\.99999ap-4( selected)?\.?"]),
]

# Values spoken above without their last character: never spoken as a word.
CUT_VALUES = ["123", "DEADBEE", "2152411", "1041522", "0100000", "27284739", "-", "x00000"]

if __name__ == "__main__":
    sys.exit(main())
