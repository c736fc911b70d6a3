"""The running program as a screen reader sees it over AT-SPI.

Walks the accessibility tree of the window and checks its objects, then works the painted
controls through their actions and values and reads the linked fields back through their
text, listening for the events that announce each change. Checks that every place of
geometry.sh, where the other end-to-end tests point the mouse, holds the object it names,
in the main window and in the Settings and About dialogs. Prints the object counts and
the time the checks took. Exit status 0 on success, 1 with the reasons on failure.
"""
import os
import re
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def pump(seconds, until=None):
    """Lets the events that arrive reach the listeners, for `seconds` or until `until()`
    holds; then a little longer, so that an event too many is heard as well."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if until is not None and until():
            end = min(end, time.monotonic() + 0.05)
            until = None
        time.sleep(0.005)


def geometry_table():
    """The entries of geometry.sh's table: (window title or None for the main window,
    object name or None for the window itself, entry, x, y)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "geometry.sh")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    table = re.search(r"^geometry_table='(.*?)^'", text, re.S | re.M).group(1)
    entries = []
    for line in table.splitlines():
        match = re.fullmatch(r"(.*\S) +(\d+) +(\d+)", line)
        if not match:
            continue
        entry = match.group(1)
        window, _, name = entry.rpartition("/")
        name = name.split("@")[0]
        entries.append((window or None, name or None, entry, int(match.group(2)),
                        int(match.group(3))))
    return entries


def check_places(window, entries):
    """A hit test at each entry's place in the window finds the object the entry names, or
    no child of the window for a spot of the window itself."""
    component = window.queryComponent()
    box = component.getExtents(pyatspi.DESKTOP_COORDS)
    for _, name, entry, x, y in entries:
        hit = component.getAccessibleAtPoint(box.x + x, box.y + y, pyatspi.DESKTOP_COORDS)
        got = hit.name if hit is not None else None
        check(got == name, "geometry.sh: %r at %d,%d finds %r" % (entry, x, y, got))
    return len(entries)


def wait_dialog(app, title, present, timeout=5):
    """The dialog of that title once it is open (present) or None once it has closed."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = [w for w in app if w is not None and w.name == title]
        if bool(found) == present:
            return found[0] if found else None
        time.sleep(0.05)
    failures.append("the %s dialog did not %s" % (title, "open" if present else "close"))
    return None


def find_app(timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "Zarnel" and app.childCount > 0:
                return app
        time.sleep(0.1)
    return None


def walk(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


def actions(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(obj, name):
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    failures.append("%s has no action %s" % (obj.name, name))
    return False


def text_of(obj):
    text = obj.queryText()
    return text.getText(0, text.characterCount)


def main():
    started = time.monotonic()
    app = find_app(10)
    if app is None:
        print("FAIL: no Zarnel application on the accessibility bus")
        return 1
    objects = list(walk(app))
    named = [o for o in objects if o.name]
    print("objects: %d, named: %d (walked in %.2f s)" % (len(objects), len(named),
                                                        time.monotonic() - started))

    by_name = {}
    for o in objects:
        by_name.setdefault((o.getRoleName(), o.name), []).append(o)

    def one(role, name):
        found = by_name.get((role, name), [])
        if check(len(found) == 1, "%d %s named %r, expected 1" % (len(found), role, name)):
            return found[0]
        return None

    def count(role):
        return sum(1 for o in objects if o.getRoleName() == role)

    # The object list.
    for name in ("Settings", "Close", "About"):
        button = one("push button", name)
        if button:
            check("Press" in actions(button), "%s has no Press" % name)
    for name in ("32-bit value", "16-bit values", "8-bit values", "Colour"):
        one("panel", name)
    toggles = ["32-bit value, signed", "low half, bits 1 to 16, signed",
               "high half, bits 17 to 32, signed"] + [
        "byte %d, bits %d to %d, signed" % (n, 8 * n - 7, 8 * n) for n in (1, 2, 3, 4)]
    for name in toggles:
        toggle = one("check box", name)
        if toggle:
            check(actions(toggle) == ["Toggle"], "%s actions %s" % (name, actions(toggle)))
    check(count("check box") == 7 + 96, "%d check boxes" % count("check box"))
    for column in ("32-bit value", "low half"):
        for bit in (1, 16):
            one("check box", "bit %d of %s" % (bit, column))
    one("check box", "bit 8 of byte 4")
    # Panel 1's decimal field has the focus at start, so its column is the active one.
    for verb in ("Clear", "Set", "Invert"):
        one("push button", "%s all bits of 32-bit value" % verb)
    fields = [o for o in objects if o.getRoleName() == "text"]
    check(len(fields) == 34, "%d text fields" % len(fields))
    check(len({f.name for f in fields}) == 34, "field names are not unique")
    for name in ("low half, bits 1 to 16, hexadecimal", "byte 3, bits 17 to 24, binary", "red, decimal",
                 "web colour code", "win colour code"):
        one("text", name)
    decimal = one("text", "high half, bits 17 to 32, decimal")
    if decimal:
        check(decimal.description == "signed", "high half, bits 17 to 32, decimal: %r" % decimal.description)
    sliders = {}
    for name in ("red", "green", "blue", "alpha"):
        slider = one("slider", name)
        if slider:
            value = slider.queryValue()
            check((value.minimumValue, value.maximumValue, value.minimumIncrement) ==
                  (0, 255, 1), "%s range" % name)
            check({"Increase", "Decrease"} <= set(actions(slider)), "%s actions" % name)
            sliders[name] = slider
    boxes = one("push button", "Choose colour")
    if boxes:
        check(boxes.description == "#000000", "colour boxes say %r" % boxes.description)
    for o in objects:
        if actions(o) and o.getRoleName() != "application":
            check(o.name != "", "an unnamed %s with actions %s" % (o.getRoleName(), actions(o)))

    # A hit test on the "1" button of the active column finds the button.
    set_all = by_name.get(("push button", "Set all bits of 32-bit value"), [None])[0]
    if set_all:
        box = set_all.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        # The bridge asks each object down the tree for its child at the point.
        hit = app.getChildAtIndex(0).queryComponent().getAccessibleAtPoint(
            box.x + box.width // 2, box.y + box.height // 2, pyatspi.DESKTOP_COORDS)
        check(hit is not None and hit.name == set_all.name,
              "the hit test found %r" % (hit.name if hit else None))

    # The places of the other end-to-end tests, in the main window.
    places = geometry_table()
    checked = check_places(app.getChildAtIndex(0), [p for p in places if p[0] is None])

    # Events, from here on.
    heard = []

    def listener(event):
        heard.append((event.type, event.source.name if event.source else "", event.detail1))

    for kind in ("object:state-changed:checked", "object:property-change:accessible-value",
                 "object:property-change:accessible-name"):
        pyatspi.Registry.registerEventListener(listener, kind)
    pump(0.3)

    def events(kind):
        return sorted((name, detail) for t, name, detail in heard if t.startswith(kind))

    fields_by_name = {f.name: f for f in fields}

    def expect_text(name, expected):
        got = text_of(fields_by_name[name])
        check(got == expected, "%s reads %r, expected %r" % (name, got, expected))

    # A bit button of the active column: panel 1's, whose decimal field has the focus.
    # A screen reader keeps the states it has read and is told of their changes; the
    # 32-bit bar's cells are read here, the other bars' are not, and get no events.
    for bit in range(1, 33):
        one("check box", "bit %d of 32-bit value" % bit).getState()
    heard.clear()
    do_action(one("push button", "Set all bits of 32-bit value"), "Press")
    pump(3, lambda: len(events("object:state-changed:checked")) >= 32)
    expect_text("32-bit value, hexadecimal", "FFFFFFFF")
    expect_text("low half, bits 1 to 16, decimal", "-1")
    told = [n for n, _ in events("object:state-changed:checked")]
    check(sorted(told) == sorted("bit %d of 32-bit value" % b for b in range(1, 33)),
          "bit cell events after setting 32 bits: %s" % told)

    # A bit cell: bit 0, through the 8-bit panel's bar; it makes that column the active one.
    heard.clear()
    do_action(one("check box", "bit 1 of byte 1"), "Toggle")
    pump(3, lambda: len(events("object:")) >= 4)
    expect_text("32-bit value, decimal", "-2")
    expect_text("low half, bits 1 to 16, binary", "1111111111111110")
    expect_text("red, decimal", "254")
    check(events("object:state-changed:checked") == [("bit 1 of 32-bit value", 0)],
          "bit cell events %s" % events("object:state-changed"))
    # The red slider moved, but nobody is on it: it is read afresh when reached.
    check(events("object:property-change:accessible-value") == [],
          "value events %s" % events("object:property-change:accessible-value"))

    # A sign toggle.
    heard.clear()
    toggle = one("check box", "low half, bits 1 to 16, signed")
    do_action(toggle, "Toggle")
    pump(3, lambda: len(events("object:")) >= 1)
    expect_text("low half, bits 1 to 16, decimal", "65534")
    check(not toggle.getState().contains(pyatspi.STATE_CHECKED), "the toggle is still checked")
    check(events("object:state-changed:checked") == [("low half, bits 1 to 16, signed", 0)],
          "toggle events %s" % events("object:state-changed"))

    # A slider through its value.
    heard.clear()
    if "green" in sliders:
        sliders["green"].queryValue().currentValue = 18
        pump(3, lambda: len(events("object:property-change:accessible-value")) >= 1)
        expect_text("green, decimal", "18")
        expect_text("byte 2, bits 9 to 16, hexadecimal", "12")
        expect_text("32-bit value, hexadecimal", "FFFF12FE")
        check(events("object:property-change:accessible-value") == [("green", 0)],
              "slider events %s" % events("object:property-change:accessible-value"))

    # The bit buttons follow the active column by name.
    heard.clear()
    fields_by_name["high half, bits 17 to 32, octal"].queryComponent().grabFocus()
    pump(3, lambda: len(events("object:property-change:accessible-name")) >= 3)
    one_of_them = [n for n, _ in events("object:property-change:accessible-name")]
    check("Set all bits of high half" in one_of_them,
          "name events after a focus move: %s" % one_of_them)

    # The places in the dialogs, each opened by its button and closed by its own.
    for opener, title, closer in (("Settings", "Zarnel Settings", "Cancel"),
                                  ("About", "About Zarnel", "OK")):
        do_action(one("push button", opener), "Press")
        dialog = wait_dialog(app, title, True)
        if dialog is None:
            continue
        checked += check_places(dialog, [p for p in places if p[0] == title])
        buttons = [o for o in walk(dialog) if o.getRoleName() == "push button" and o.name == closer]
        if check(len(buttons) == 1, "%s has %d buttons %r" % (title, len(buttons), closer)):
            do_action(buttons[0], "Press")
            wait_dialog(app, title, False)
    check(checked == len(places), "checked %d of the %d places of geometry.sh"
          % (checked, len(places)))
    print("places of geometry.sh checked: %d" % checked)

    print("checks took %.2f s" % (time.monotonic() - started))
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
