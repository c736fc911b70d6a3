"""Seeded random AT-SPI calls against the running program, as a careless or hostile client.

    atspi_random.py --zarnel ZARNEL --pid PID [--seed N] [--calls N] [--seconds S]
                    [--call-timeout S] [--measure-only]

Walks the window's accessibility tree and calls, at random, every kind of query and
action on every object: every action index including ones out of range, text queries at
offsets in and out of the text (negative, huge) with every boundary type, caret,
selection and edits with hostile offsets and texts, slider values that are NaN, infinite
or out of range, with and without a modal dialog open (the Settings and About dialogs,
the colour chooser and error messages the random edits cause). It fails on

- a hang: a call not answered within --call-timeout seconds (generous: the calls take
  milliseconds);
- a crash: the program gone;
- a wrong state: behind a modal dialog, an action or edit that changed the value, a sign,
  a field or opened another dialog; at the checkpoints without a dialog, a field whose
  text is not what `zarnel --print` prints for the value the panels show (their bit cells)
  with the signs their toggles show.

Prints the number of calls, the slowest call and the measurements of the calls that
stalled Qt's own line-edit interface. Exit status 0 on success, 1 on failure.
"""
import argparse
import math
import os
import random
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

INT_MIN = -(2 ** 31)
INT_MAX = 2 ** 31 - 1

# The rows of `zarnel --print` and the columns of the panels they stand for.
PRINT_ROWS = {
    "bits 0-31": "32-bit value",
    "bits 0-15": "low half, bits 1 to 16",
    "bits 16-31": "high half, bits 17 to 32",
    "bits 0-7": "byte 1, bits 1 to 8",
    "bits 8-15": "byte 2, bits 9 to 16",
    "bits 16-23": "byte 3, bits 17 to 24",
    "bits 24-31": "byte 4, bits 25 to 32",
}
BASES = ["decimal", "hexadecimal", "octal", "binary"]
SIGN_TOGGLES = {
    "32BITSignSet": ["32-bit value, signed"],
    "16BITSignSet": ["low half, bits 1 to 16, signed", "high half, bits 17 to 32, signed"],
    "8BITSignSet": ["byte 1, bits 1 to 8, signed", "byte 2, bits 9 to 16, signed",
                    "byte 3, bits 17 to 24, signed", "byte 4, bits 25 to 32, signed"],
}
# Buttons that open a modal dialog.
OPENERS = ("Settings", "About", "Choose colour")


class Failure(Exception):
    pass


class Session:
    def __init__(self, opts):
        self.opts = opts
        self.rng = random.Random(opts.seed)
        self.calls = 0
        self.refused = 0
        self.slowest = (0.0, "")
        self.app = None
        self.main = None
        self.started = time.monotonic()
        self.log = []

    # --- calls --------------------------------------------------------------------------

    def alive(self):
        try:
            with open("/proc/%d/stat" % self.opts.pid) as f:
                return f.read().split(") ")[1][0] not in "ZX"
        except OSError:
            return False

    def call(self, what, fn, *args):
        """Makes one call; a refusal (an error reply) is fine, a time-out is a hang."""
        self.calls += 1
        self.log.append(what)
        del self.log[:-20]
        start = time.monotonic()
        try:
            result = fn(*args)
        except GLib.Error as e:
            result = None
            message = e.message or ""
            waited = time.monotonic() - start
            if ("Timeout" in message or "NoReply" in message or "timed out" in message.lower()
                    or waited >= 0.9 * self.opts.call_timeout):
                raise Failure("HANG: %s not answered within %.0f s (%s)"
                              % (what, waited, message))
            if not self.alive():
                raise Failure("CRASH: the program ended during %s (%s)" % (what, message))
            self.refused += 1
        except (NotImplementedError, TypeError, ValueError, OverflowError):
            result = None
            self.refused += 1
        took = time.monotonic() - start
        if took > self.slowest[0]:
            self.slowest = (took, what)
        if self.calls % 50 == 0 and not self.alive():
            raise Failure("CRASH: the program ended after %s" % what)
        return result

    # --- the tree -----------------------------------------------------------------------

    def find_app(self, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            desktop = Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_name() == "Zarnel" and app.get_child_count() > 0:
                    return app
            time.sleep(0.1)
        raise Failure("no Zarnel application on the accessibility bus")

    def windows(self):
        self.app.clear_cache()
        out = []
        for i in range(self.call("app child count", self.app.get_child_count) or 0):
            w = self.call("app child %d" % i, self.app.get_child_at_index, i)
            if w is not None:
                out.append(w)
        return out

    def walk(self, obj, depth=0):
        yield obj
        if depth > 12:
            return
        count = self.call("child count", obj.get_child_count) or 0
        for i in range(min(count, 400)):
            child = self.call("child %d" % i, obj.get_child_at_index, i)
            if child is not None:
                yield from self.walk(child, depth + 1)

    def main_window(self):
        for w in self.windows():
            if self.call("window name", w.get_name) == "Halvern Zarnel":
                return w
        raise Failure("no main window")

    def dialogs(self):
        return [w for w in self.windows()
                if self.call("window name", w.get_name) != "Halvern Zarnel"
                and self.call("window states", w.get_state_set).contains(Atspi.StateType.SHOWING)]

    def named(self, root, role_name, name):
        for o in self.walk(root):
            if o.get_name() == name and o.get_role_name() == role_name:
                return o
        return None

    # --- what the window shows ----------------------------------------------------------

    def snapshot(self):
        """The value (from the 32-bit bit cells), the signs and the 34 field texts."""
        value = 0
        signs = {}
        texts = {}
        for o in self.walk(self.main):
            o.clear_cache()
            role = o.get_role_name()
            name = o.get_name() or ""
            if role == "check box" and name.startswith("bit ") and name.endswith(" of 32-bit value"):
                bit = int(name.split()[1]) - 1
                if o.get_state_set().contains(Atspi.StateType.CHECKED):
                    value |= 1 << bit
            elif role == "check box" and name.endswith(" signed"):
                signs[name] = o.get_state_set().contains(Atspi.StateType.CHECKED)
            elif role == "text":
                texts[name] = Atspi.Text.get_text(o, 0, -1)
        return value, signs, texts

    def print_table(self, value, signs):
        """The texts `zarnel --print` gives for the value under the window's signs."""
        with tempfile.TemporaryDirectory() as home:
            folder = os.path.join(home, "Tolvik_Zarnel")
            os.makedirs(folder)
            with open(os.path.join(folder, "Zarnel.conf"), "w") as f:
                f.write("[Settings]\n")
                for key, toggles in SIGN_TOGGLES.items():
                    bits = sum(1 << i for i, t in enumerate(toggles) if signs.get(t))
                    f.write("%s=%d\n" % (key, bits))
            env = dict(os.environ, XDG_CONFIG_HOME=home)
            for var in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
                env.pop(var, None)
            out = subprocess.run([self.opts.zarnel, "--print", "0x%08X" % value], env=env,
                                 capture_output=True, text=True, timeout=30)
        if out.returncode != 0:
            raise Failure("zarnel --print 0x%08X: %s" % (value, out.stderr))
        lines = out.stdout.splitlines()
        head = lines[0]
        starts = [head.index(w) for w in ("Decimal", "Hexadecimal", "Octal", "Binary")]
        starts.append(10 ** 6)
        expected = {}
        for line in lines[1:]:
            label = line[:starts[0]].strip()
            cells = [line[starts[i]:starts[i + 1]].strip() for i in range(4)]
            if label in PRINT_ROWS:
                for base, cell in zip(BASES, cells):
                    expected["%s, %s" % (PRINT_ROWS[label], base)] = cell
            elif label in ("red", "green", "blue", "alpha"):
                expected[label + ", decimal"] = cells[0]
            elif label in ("web code", "win code"):
                expected[label.split()[0] + " colour code"] = cells[1]
        return expected

    def checkpoint(self):
        """Without a dialog: the fields show what --print prints for the panels' value."""
        # Two flips of one bit refresh every field from the value, dropping typed text
        # that was never committed, as any change of the value does.
        cell = self.named(self.main, "check box", "bit 1 of 32-bit value")
        for _ in range(2):
            self.call("flip bit 1", Atspi.Action.do_action, cell, 0)
        value, signs, texts = self.snapshot()
        expected = self.print_table(value, signs)
        if len(texts) != 34 or set(texts) != set(expected):
            raise Failure("fields %s, --print rows %s" % (sorted(texts), sorted(expected)))
        for name, text in sorted(texts.items()):
            if text != expected[name]:
                raise Failure("value 0x%08X: %s shows %r, --print %r"
                              % (value, name, text, expected[name]))
        return value

    # --- hostile arguments --------------------------------------------------------------

    def offset(self, n):
        r = self.rng.random()
        if r < 0.5:
            return self.rng.randint(0, max(n, 0))
        return self.rng.choice([-1, -2, -3, n + 1, n + 2, INT_MAX, INT_MIN, INT_MAX - 1,
                                INT_MIN + 1, 2 ** 30, -(2 ** 30), 65536])

    def index(self, n):
        return self.rng.choice(list(range(-1, n + 1)) + [INT_MAX, INT_MIN, 2 ** 20])

    def number(self):
        return self.rng.choice([math.nan, math.inf, -math.inf, -1e308, 1e308, -1.0, 0.0, 0.5,
                                127.0, 254.6, 255.0, 256.0, 1e9, -2.0 ** 31,
                                self.rng.uniform(-1000, 1000)])

    def typed(self):
        pool = ["", "1", "-", "+", "#", "x", "X", "ab", "0x", "FF", "12\n", "\n", "7\r\n8",
                "99999999999\n", " ", "\t", "\u00e9", "\U0001F600", "-5\n", "0\n",
                "1" * 70, "12345678901234567890"]
        if self.rng.random() < 0.3:
            chars = "0123456789abcdefABCDEFxX#-+ .\n\u0301"
            return "".join(self.rng.choice(chars) for _ in range(self.rng.randint(1, 20)))
        return self.rng.choice(pool)

    # --- one random call ----------------------------------------------------------------

    def random_call(self, obj, modal_open, in_dialog):
        """One random query or act on obj. Acts in range only where the test can undo
        what follows: never Close without a dialog, nothing in range inside a dialog."""
        rng = self.rng
        ifaces = set(self.call("interfaces", obj.get_interfaces) or [])
        name = self.call("name", obj.get_name) or ""
        role = self.call("role", obj.get_role_name) or ""
        label = "%s %r" % (role, name)
        kind = rng.choice(["read", "read", "action", "action", "text", "text", "text",
                           "edit", "value", "component"])
        if kind == "read":
            rng.choice([
                lambda: self.call("description of " + label, obj.get_description),
                lambda: self.call("states of " + label, obj.get_state_set),
                lambda: self.call("attributes of " + label, obj.get_attributes),
                lambda: self.call("index in parent of " + label, obj.get_index_in_parent),
                lambda: self.call("relations of " + label, obj.get_relation_set),
                lambda: self.call("child of " + label, obj.get_child_at_index,
                                  self.index(obj.get_child_count())),
            ])()
        elif kind == "action" and "Action" in ifaces:
            n = self.call("action count of " + label, Atspi.Action.get_n_actions, obj) or 0
            i = self.index(n)
            what = "action %d of %s" % (i, label)
            rng.choice([
                lambda: self.call("name of " + what, Atspi.Action.get_action_name, obj, i),
                lambda: self.call("description of " + what,
                                  Atspi.Action.get_action_description, obj, i),
                lambda: self.call("key of " + what, Atspi.Action.get_key_binding, obj, i),
            ])()
            in_range = 0 <= i < n
            if in_range:
                action = self.call("name of " + what, Atspi.Action.get_action_name, obj, i)
                if in_dialog:
                    return
                if not modal_open and name == "Close" and role == "push button":
                    return
                if not modal_open and name in OPENERS and rng.random() > 0.15:
                    return
                what += " (%s)" % action
            self.call("do " + what, Atspi.Action.do_action, obj, i)
        elif kind == "text" and "Text" in ifaces:
            n = self.call("count of " + label, Atspi.Text.get_character_count, obj) or 0
            o = self.offset(n)
            boundary = Atspi.TextBoundaryType(rng.randint(0, 6))
            what = "%s at %d of %s" % (boundary.value_nick, o, label)
            coord = Atspi.CoordType(rng.randint(0, 2))
            rng.choice([
                lambda: self.call("text " + what, Atspi.Text.get_text_at_offset, obj, o, boundary),
                lambda: self.call("text before " + what, Atspi.Text.get_text_before_offset,
                                  obj, o, boundary),
                lambda: self.call("text after " + what, Atspi.Text.get_text_after_offset,
                                  obj, o, boundary),
                lambda: self.call("string " + what, Atspi.Text.get_string_at_offset, obj, o,
                                  Atspi.TextGranularity(rng.randint(0, 4))),
                lambda: self.call("character " + what, Atspi.Text.get_character_at_offset, obj, o),
                lambda: self.call("attribute run " + what, Atspi.Text.get_attribute_run, obj, o,
                                  rng.random() < 0.5),
                lambda: self.call("attributes " + what, Atspi.Text.get_text_attributes, obj, o),
                lambda: self.call("attribute value " + what,
                                  Atspi.Text.get_text_attribute_value, obj, o, "fg-color"),
                lambda: self.call("default attributes of " + label,
                                  Atspi.Text.get_default_attributes, obj),
                lambda: self.call("text %d..%d of %s" % (o, self.offset(n), label),
                                  Atspi.Text.get_text, obj, o, self.offset(n)),
                lambda: self.call("caret of " + label, Atspi.Text.get_caret_offset, obj),
                lambda: self.call("selections of " + label, Atspi.Text.get_n_selections, obj),
                lambda: self.call("selection %d of %s" % (o, label), Atspi.Text.get_selection,
                                  obj, self.index(2)),
                lambda: self.call("extents " + what, Atspi.Text.get_character_extents, obj, o,
                                  coord),
                # Qt's bridge walks every offset of a range (see the docs): ranges are short.
                lambda: self.call("range extents " + what, Atspi.Text.get_range_extents, obj,
                                  max(INT_MIN, min(o, INT_MAX - 64)),
                                  max(INT_MIN, min(o, INT_MAX - 64)) + rng.randint(-3, 40), coord),
                lambda: self.call("offset at point of " + label, Atspi.Text.get_offset_at_point,
                                  obj, rng.choice([INT_MIN, -1, 0, 100, 400, INT_MAX]),
                                  rng.choice([INT_MIN, -1, 0, 50, 300, INT_MAX]), coord),
            ])()
            if not in_dialog:
                rng.choice([
                    lambda: None,
                    lambda: self.call("set caret " + what, Atspi.Text.set_caret_offset, obj, o),
                    lambda: self.call("set selection " + what, Atspi.Text.set_selection, obj,
                                      self.index(2), o, self.offset(n)),
                    lambda: self.call("add selection " + what, Atspi.Text.add_selection, obj, o,
                                      self.offset(n)),
                    lambda: self.call("remove selection " + what, Atspi.Text.remove_selection,
                                      obj, self.index(2)),
                ])()
        elif kind == "edit" and "EditableText" in ifaces and not in_dialog:
            n = self.call("count of " + label, Atspi.Text.get_character_count, obj) or 0
            text = self.typed()
            o = self.offset(n)
            length = rng.choice([len(text), len(text), -1, 0, len(text) + 3, 2 ** 20])
            what = "%r at %d of %s" % (text, o, label)
            rng.choice([
                lambda: self.call("insert " + what + " length %d" % length,
                                  Atspi.EditableText.insert_text, obj, o, text, length),
                lambda: self.call("delete %d..%d of %s" % (o, self.offset(n), label),
                                  Atspi.EditableText.delete_text, obj, o, self.offset(n)),
                lambda: self.call("set contents " + what, Atspi.EditableText.set_text_contents,
                                  obj, text),
                lambda: self.call("copy " + what, Atspi.EditableText.copy_text, obj, o,
                                  self.offset(n)),
                lambda: self.call("cut " + what, Atspi.EditableText.cut_text, obj, o,
                                  self.offset(n)),
                lambda: self.call("paste " + what, Atspi.EditableText.paste_text, obj, o),
            ])()
        elif kind == "value" and "Value" in ifaces:
            rng.choice([
                lambda: self.call("value of " + label, Atspi.Value.get_current_value, obj),
                lambda: self.call("range of " + label, Atspi.Value.get_maximum_value, obj),
                lambda: self.call("step of " + label, Atspi.Value.get_minimum_increment, obj),
            ])()
            if not in_dialog:
                number = self.number()
                self.call("set value %r of %s" % (number, label), Atspi.Value.set_current_value,
                          obj, number)
        elif kind == "component" and "Component" in ifaces:
            coord = Atspi.CoordType(rng.randint(0, 2))
            x = rng.choice([INT_MIN, -1, 0, 50, 250, 600, INT_MAX])
            y = rng.choice([INT_MIN, -1, 0, 50, 300, 600, INT_MAX])
            rng.choice([
                lambda: self.call("extents of " + label, Atspi.Component.get_extents, obj, coord),
                lambda: self.call("contains of " + label, Atspi.Component.contains, obj, x, y,
                                  coord),
                lambda: self.call("hit test of " + label, Atspi.Component.get_accessible_at_point,
                                  obj, x, y, coord),
            ])()

    def sweep(self, objects):
        """Every text object: every boundary at the offsets that stalled Qt's own answers
        (the start, the end, -1) and just outside the text."""
        swept = 0
        for obj in objects:
            if "Text" not in set(self.call("interfaces", obj.get_interfaces) or []):
                continue
            swept += 1
            label = "%s %r" % (obj.get_role_name(), obj.get_name())
            n = self.call("count of " + label, Atspi.Text.get_character_count, obj) or 0
            for b in range(7):
                boundary = Atspi.TextBoundaryType(b)
                for o in (0, n, -1, n + 1, INT_MAX, INT_MIN):
                    what = "%s at %d of %s" % (boundary.value_nick, o, label)
                    self.call("text " + what, Atspi.Text.get_text_at_offset, obj, o, boundary)
                    self.call("text before " + what, Atspi.Text.get_text_before_offset, obj, o,
                              boundary)
                    self.call("text after " + what, Atspi.Text.get_text_after_offset, obj, o,
                              boundary)
            for o in (0, n, -1, n + 1, INT_MAX):
                self.call("attribute run at %d of %s" % (o, label), Atspi.Text.get_attribute_run,
                          obj, o, False)
        return swept

    # --- the run ------------------------------------------------------------------------

    def close_dialogs(self):
        """Closes every dialog through its Cancel (or else OK) button, newest first."""
        for _ in range(10):
            dialogs = self.dialogs()
            if not dialogs:
                return
            closed = False
            for dialog in reversed(dialogs):
                for name in ("Cancel", "OK"):
                    button = self.named(dialog, "push button", name)
                    if button is not None:
                        self.call("close with " + name, Atspi.Action.do_action, button, 0)
                        closed = True
                        break
                if closed:
                    break
            if not closed:
                raise Failure("a dialog with no Cancel or OK: %s"
                              % [d.get_name() for d in dialogs])
            time.sleep(0.3)
        raise Failure("the dialogs do not close")

    def modal_phase(self, dialogs, deadline):
        """Calls on everything while a dialog is open; afterwards the main window must be
        as it was and no other dialog open."""
        before = self.snapshot()
        calls_before = self.calls
        count = len(dialogs)
        targets = list(self.walk(self.main))
        inside = [o for d in dialogs for o in self.walk(d)]
        self.sweep(inside)
        for _ in range(self.rng.randint(20, 120)):
            if self.calls >= self.opts.calls or time.monotonic() > deadline:
                break
            in_dialog = self.rng.random() < 0.3 and inside
            obj = self.rng.choice(inside if in_dialog else targets)
            self.random_call(obj, True, bool(in_dialog))
        time.sleep(0.3)  # a click from behind the dialog would come 0.1 s after the press
        now = self.dialogs()
        if len(now) != count:
            raise Failure("with a dialog open, the calls opened or closed one: %d dialogs, "
                          "then %d (%s)" % (count, len(now), [d.get_name() for d in now]))
        after = self.snapshot()
        if after != before:
            changed = [k for k in before[2] if before[2][k] != after[2].get(k)]
            raise Failure("behind a dialog the window changed: value 0x%08X -> 0x%08X, "
                          "signs %s, fields %s" % (before[0], after[0],
                                                   before[1] != after[1], changed))
        self.modal_phases += 1
        print("behind %s: %d calls, the window unchanged"
              % (", ".join(repr(d.get_name()) for d in dialogs), self.calls - calls_before))
        self.close_dialogs()

    def open_dialog(self):
        """Opens a dialog as a user would: Settings, About, the colour chooser, or the
        message of a commit that fails."""
        # Each way in turn, so that even a short run meets every dialog.
        ways = ["Choose colour", "Settings", "About", "error"]
        way = ways[self.opened % len(ways)]
        self.opened += 1
        if way == "error":
            fields = [o for o in self.walk(self.main)
                      if o.get_role_name() == "text" and (o.get_name() or "").endswith("decimal")]
            field = self.rng.choice(fields)
            self.call("commit a bad number in %r" % field.get_name(),
                      Atspi.EditableText.set_text_contents, field, "99999999999\n")
        else:
            button = self.named(self.main, "push button", way)
            self.call("press " + way, Atspi.Action.do_action, button, 0)
        end = time.monotonic() + 5
        while time.monotonic() < end:
            dialogs = self.dialogs()
            if dialogs:
                return dialogs
            time.sleep(0.05)
        raise Failure("no dialog opened for %s" % way)

    def run(self):
        Atspi.set_timeout(int(self.opts.call_timeout * 1000), int(self.opts.call_timeout * 1000))
        self.app = self.find_app(20)
        self.main = self.main_window()
        self.measure()
        if self.opts.measure_only:
            return
        self.modal_phases = 0
        self.checkpoints = 0
        self.opened = 0
        deadline = self.started + self.opts.seconds
        targets = list(self.walk(self.main))
        print("objects in the main window: %d, with text: %d"
              % (len(targets), self.sweep(targets)))
        rounds = 0
        while self.calls < self.opts.calls and time.monotonic() < deadline:
            rounds += 1
            if rounds % 25 == 0:
                dialogs = self.dialogs()
                if dialogs:
                    self.modal_phase(dialogs, deadline)
                    continue
            if rounds % 150 == 0:
                time.sleep(0.2)  # a commit from the event loop, a click 0.1 s after a press
                if not self.dialogs():
                    self.checkpoint()
                    self.checkpoints += 1
                    self.modal_phase(self.open_dialog(), deadline)
                continue
            self.random_call(self.rng.choice(targets), False, False)
        time.sleep(0.3)
        self.close_dialogs()
        value = self.checkpoint()
        self.checkpoints += 1
        print("calls: %d (%d refused), modal phases: %d, checkpoints: %d, last value 0x%08X"
              % (self.calls, self.refused, self.modal_phases, self.checkpoints, value))

    # --- the calls that stalled Qt's interface ------------------------------------------

    def memory(self):
        fields = {}
        with open("/proc/%d/status" % self.opts.pid) as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    fields[key] = int(rest.split()[0]) // 1024
        return fields

    MEASURES = ("word-start-0", "word-start-minus-1", "word-end-at-end", "char-at-end",
                "sentence-at-end", "insert-at-int-max")

    def measure(self):
        """The calls that stalled Qt's own interface, timed; the insertion's memory too."""
        decimal = self.named(self.main, "text", "32-bit value, decimal")
        code = self.named(self.main, "text", "web colour code")
        n = Atspi.Text.get_character_count(decimal)
        queries = {
            "word-start-0": (code, 0, Atspi.TextBoundaryType.WORD_START),
            "word-start-minus-1": (decimal, -1, Atspi.TextBoundaryType.WORD_START),
            "word-end-at-end": (decimal, n, Atspi.TextBoundaryType.WORD_END),
            "char-at-end": (decimal, n, Atspi.TextBoundaryType.CHAR),
            "sentence-at-end": (decimal, n, Atspi.TextBoundaryType.SENTENCE_START),
        }
        for what in self.opts.measure:
            if what in queries:
                field, offset, boundary = queries[what]
                shown = Atspi.Text.get_text(field, 0, -1)
                start = time.monotonic()
                try:
                    got = self.call(what, Atspi.Text.get_text_at_offset, field, offset, boundary)
                except Failure:
                    print("measure: %s of %r: no answer within %.0f s" % (
                        what, shown, self.opts.call_timeout))
                    raise
                print("measure: %s of %r: %r in %.1f ms" % (
                    what, shown, (got.content, got.start_offset, got.end_offset) if got else None,
                    1000 * (time.monotonic() - start)))
            elif what == "insert-at-int-max":
                before = self.memory()
                start = time.monotonic()
                try:
                    self.call(what, Atspi.EditableText.insert_text, decimal, INT_MAX, "1", 1)
                finally:
                    took = time.monotonic() - start
                    after = self.memory() if self.alive() else {"VmRSS": -1, "VmHWM": -1}
                    print("measure: insertText(2147483647, \"1\"): %.1f ms, resident %d -> %d "
                          "MiB, peak %d -> %d MiB" % (1000 * took, before["VmRSS"],
                                                      after["VmRSS"], before["VmHWM"],
                                                      after["VmHWM"]))
                print("measure: the field now holds %d characters"
                      % Atspi.Text.get_character_count(decimal))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zarnel", required=True)
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--calls", type=int, default=2000)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--call-timeout", type=float, default=10)
    parser.add_argument("--measure-only", action="store_true")
    parser.add_argument("--measure", default=",".join(Session.MEASURES),
                        help="the measured calls, comma-separated: " + ", ".join(Session.MEASURES))
    opts = parser.parse_args()
    warnings.simplefilter("ignore", DeprecationWarning)
    opts.measure = [m for m in opts.measure.split(",") if m]
    session = Session(opts)
    print("seed %d, at most %d calls in %.0f s, %.0f s for any one call"
          % (opts.seed, opts.calls, opts.seconds, opts.call_timeout))
    try:
        try:
            session.run()
        except GLib.Error as e:
            # A call made outside call(): a time-out there is a hang too.
            raise Failure("%s after %s" % (e.message, session.log[-1:]))
    except Failure as e:
        print("FAIL: %s" % e)
        print("last calls:\n  " + "\n  ".join(session.log))
        print("calls: %d, slowest so far %.3f s (%s)" % (session.calls, *session.slowest))
        return 1
    print("slowest call: %.3f s (%s)" % session.slowest)
    print("took %.1f s" % (time.monotonic() - session.started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
