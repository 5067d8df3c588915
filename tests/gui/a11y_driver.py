#!/usr/bin/python3
"""Drives the running lorvane window through AT-SPI only, as a screen reader or a GUI test
robot does: finds controls by role and name, selects through the table, types through the
editable-text interface and presses through actions. No pointer or key event is made.

  a11y_driver.py flow CAMERA_ADDRESS CAMERAS   the whole setting flow, then the frame's Close
                                               (exit 0 when it holds)
  a11y_driver.py tree                          prints the window's tree and checks a few nodes
  a11y_driver.py read CAMERAS                  a full read of the table: time and memory
Every line starting with "ok:" is a step that held; a failure prints "FAIL:" and exits 1.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Lorvane ver1.0.1"
PASSWORD = "Secret42pw"

# Every control of the main window and of the form: (role, name) as a reader gets them, in
# the tree's order (the caption buttons first, then the panels' children). A group box is a
# panel with its caption (AT-SPI has no group-box role); unnamed panels only hold controls.
MAIN_WINDOW = [
    ("push button", "Minimize"),
    ("push button", "Maximize"),
    ("push button", "Close"),
    ("table", "Cameras"),
    ("radio button", "Obtain IP address automatically"),
    ("radio button", "Use the following IP address"),
    ("label", "IP address"),
    ("text", "IP address"),
    ("label", "Subnet mask"),
    ("text", "Subnet mask"),
    ("label", "Default gateway"),
    ("text", "Default gateway"),
    ("check box", "After getting response of ping, the IP will be skipped"),
    ("panel", "Obtain IP address automatically"),
    ("radio button", "Obtain DNS server address automatically"),
    ("radio button", "Use the following DNS server address"),
    ("label", "Primary DNS server address"),
    ("text", "Primary DNS server address"),
    ("label", "Secondary DNS server address"),
    ("text", "Secondary DNS server address"),
    ("panel", "Obtain DNS server address automatically"),
    ("label", "HTTP port No."),
    ("radio button", "80"),
    ("radio button", "HTTP port No."),
    ("text", "HTTP port No."),
    ("label", "1024 to 65534"),
    ("label", "Administrator name"),
    ("text", "Administrator name"),
    ("label", "Administrator password"),
    ("password text", "Administrator password"),
    ("push button", "Set"),
    ("push button", "Cancel"),
    ("status bar", None),  # its name is the status text
]
MESSAGE_BOX = [
    ("push button", "Close"),
    ("label", "Setting is OK."),
    ("push button", "OK"),
]
COLUMNS = ["Device address(IPv4)", "MAC address", "DHCP/Fixed IP(IPv4)", "HTTP Port No.",
           "Model", "Serial No.", "Version No.", "IP address of NIC"]
CONTAINERS = {"panel", "filler"}

events = []


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def ok(message):
    print("ok: " + message, flush=True)


def pump(seconds, until=None):
    """Runs the event loop (events arrive through it) until `until()` holds or time is up;
    returns what `until()` gave, or None when it never held."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if until is not None:
            value = until()
            if value:
                return value
        time.sleep(0.05)
    if until is None:
        return None
    return until() or None


def role(node):
    return node.getRoleName()


def walk(node, skip_cells=True):
    yield node
    if skip_cells and role(node) == "table":
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, skip_cells)


def controls(window):
    """The (role, name) pairs of a window's controls in tree order, containers left out."""
    out = []
    for node in list(walk(window))[1:]:
        if role(node) in CONTAINERS and not node.name:
            continue
        out.append((role(node), node.name))
    return out


def find(window, want_role, name=None):
    for node in walk(window):
        if role(node) == want_role and (name is None or node.name == name):
            return node
    return None


def the_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.name == "lorvane":
                return app
        except GLib.GError:  # an application that is just leaving the bus
            continue
    return None


def main_window():
    app = pump(20, the_app)
    if app is None:
        fail("no application \"lorvane\" on the accessibility bus within 20 s")
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == TITLE:
            return app, w
    fail("the application has no window \"%s\"" % TITLE)


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def press(node, action="press"):
    a = node.queryAction()
    for i in range(a.nActions):
        if a.getName(i).lower() == action:
            a.doAction(i)
            return
    fail("%s \"%s\" has no action \"%s\"" % (role(node), node.name, action))


def print_tree(node, depth=0):
    extra = ""
    if role(node) == "table":
        t = node.queryTable()
        extra = "  (%d rows; columns: %s)" % (
            t.nRows, ", ".join(t.getColumnHeader(c).name for c in range(t.nColumns)))
    print("  " * depth + "%s \"%s\"%s" % (role(node), node.name, extra))
    if role(node) == "table":
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            print_tree(child, depth + 1)


def check_pairs(what, got, expected):
    if len(got) != len(expected) or any(
            g[0] != e[0] or (e[1] is not None and g[1] != e[1]) for g, e in zip(got, expected)):
        fail("%s: controls (role, name)\n  got      %s\n  expected %s" % (what, got, expected))
    unnamed = [g for g in got if not g[1]]
    if unnamed:
        fail("%s: controls without a name: %s" % (what, unnamed))
    ok("%s: %d controls, each with its role and name" % (what, len(got)))


def on_event(event):
    source = event.source
    try:
        name, kind = (source.name, source.getRoleName()) if source else ("", "")
    except GLib.GError:  # gone by now (a closed message box's parts)
        name, kind = "", ""
    events.append((event.type, str(name), str(event.any_data), kind, event.detail1))


def flow(address, cameras):
    app, window = main_window()
    ok("window \"%s\" found through the accessibility bus" % TITLE)
    for kind in ("object:text-changed", "object:property-change:accessible-name",
                 "object:state-changed"):
        pyatspi.Registry.registerEventListener(on_event, kind)

    table = pump(10, lambda: find(window, "table"))
    if table is None:
        fail("no table in the window")
    t = table.queryTable()
    if pump(30, lambda: t.nRows == cameras) is None:
        fail("the table has %d rows, not %d" % (t.nRows, cameras))
    names = [t.getColumnHeader(c).name for c in range(t.nColumns)]
    if names[:1] != COLUMNS[:1] or any(n not in COLUMNS for n in names):
        fail("column names %s" % names)
    ok("the table lists the lab's %d cameras; columns %s" % (cameras, names))

    # Controls of the window and the form: a role and a name each.
    got = controls(window)
    named = [(r, n) for r, n in got]
    check_pairs("main window", named, MAIN_WINDOW)
    status = find(window, "status bar")
    if not status.name:
        fail("the status bar has no text")

    # The camera's row, found by its address cell; selected through the table.
    column = names.index("Device address(IPv4)")
    row = next((r for r in range(t.nRows) if t.getAccessibleAt(r, column).name == address), -1)
    if row < 0:
        fail("no row with address %s" % address)
    header = t.getColumnHeader(column)
    ok("camera %s is row %d; its column header reads \"%s\" (%s)" % (
        address, row, header.name, header.description or "no sort mark"))
    # The list takes the focus through its component (a reader's "grab focus"); its focused
    # row is then what a reader hears.
    table.queryComponent().grabFocus()
    if pump(3, lambda: table.getState().contains(pyatspi.STATE_FOCUSED)) is None:
        fail("the table did not take the focus")
    if not t.addRowSelection(row):
        fail("the table refused to select row %d" % row)
    ip_field = find(window, "text", "IP address")
    if pump(5, lambda: text_of(ip_field) == address) is None:
        fail("the \"IP address\" field reads \"%s\", not %s" % (text_of(ip_field), address))
    if list(t.getSelectedRows()) != [row]:
        fail("selected rows %s" % list(t.getSelectedRows()))
    ok("selecting row %d through the table filled \"IP address\" with %s" % (row, address))
    if pump(3, lambda: any(e[0] == "object:state-changed:focused" and e[1] == address and
                           e[3] == "table cell" for e in events)) is None:
        fail("the focused row was not announced: %s" % events[-10:])
    ok("the focused row was announced (its cell \"%s\" took the focus)" % address)
    if pump(3, lambda: status.name == "1 entries selected") is None:
        fail("status reads \"%s\" after the selection" % status.name)
    if not any(e[0].startswith("object:property-change:accessible-name") and
               e[2] == "1 entries selected" for e in events) and not any(
            e[0].startswith("object:text-changed") and "selected" in e[2] for e in events):
        fail("the status change was not announced: %s" % events[-10:])
    ok("status bar reads \"%s\" and its change was announced" % status.name)
    if not any(e[0].startswith("object:text-changed") and address in e[2] for e in events):
        fail("the form's fill was not announced: %s" % events[-10:])
    ok("the form's \"IP address\" fill was announced (text-changed)")

    # Name and password through editable text.
    name_field = find(window, "text", "Administrator name")
    password_field = find(window, "password text", "Administrator password")
    if password_field is None:
        fail("no password field \"Administrator password\"")
    name_field.queryEditableText().insertText(0, "admin", 5)
    password_field.queryEditableText().insertText(0, PASSWORD, len(PASSWORD))
    pump(0.5)
    if text_of(name_field) != "admin":
        fail("\"Administrator name\" reads \"%s\"" % text_of(name_field))
    shown = text_of(password_field)
    if len(shown) != len(PASSWORD) or any(ch in shown for ch in PASSWORD):
        fail("the password field shows \"%s\"" % shown)
    leaked = [e for e in events if PASSWORD[:4] in e[2]]
    if leaked:
        fail("the password's characters went out in events: %s" % leaked)
    ok("typed name and password; the password reads as %d bullets, never its characters" %
       len(shown))

    # "Set" by its action; the message box by role and text.
    press(find(window, "push button", "Set"))
    ok("pressed \"Set\" through its action")

    def alert():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and role(w) == "alert":
                return w
        return None

    box = pump(30, alert)
    if box is None:
        fail("no message box (alert) after Set")
    label = find(box, "label")
    if label is None or text_of(label) != "Setting is OK.":
        fail("the message box reads \"%s\"" % (text_of(label) if label else None))
    if box.description != "Setting is OK.":
        fail("the message box's description is \"%s\"" % box.description)
    check_pairs("message box", controls(box), MESSAGE_BOX)
    ok("message box \"%s\" reads \"Setting is OK.\"" % box.name)
    press(find(box, "push button", "OK"))
    if pump(5, lambda: alert() is None) is None:
        fail("the message box stayed after OK")
    ok("pressed OK; the message box is gone")
    ok("status bar reads \"%s\"" % status.name)

    # The frame's own close button, by its action: the program ends.
    press(find(window, "push button", "Close"))
    if pump(10, lambda: the_app() is None) is None:
        fail("the window's \"Close\" did not end the program")
    ok("pressed the frame's \"Close\"; the program has left the bus")


def tree():
    app, window = main_window()
    table = pump(10, lambda: find(window, "table"))
    if table is None:
        fail("no table")
    pump(20, lambda: table.queryTable().nRows > 0)
    print_tree(window)
    check_pairs("main window", controls(window), MAIN_WINDOW)
    # Bounds are in the screen's pixels: the frame's are the X window's (read with xdotool,
    # the only thing here not done through AT-SPI), and a field lies inside it.
    geometry = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^Lorvane ver1\\.0\\.1$",
         "getwindowgeometry", "--shell"], capture_output=True, text=True, check=True).stdout
    x = dict(line.split("=", 1) for line in geometry.split())
    frame = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    got = (frame.x, frame.y, frame.width, frame.height)
    want = (int(x["X"]), int(x["Y"]), int(x["WIDTH"]), int(x["HEIGHT"]))
    if got != want:
        fail("the frame's bounds are %s, the X window's %s" % (got, want))
    field = find(window, "text", "IP address").queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if not (frame.x < field.x < frame.x + frame.width and
            frame.y < field.y < frame.y + frame.height):
        fail("\"IP address\" at %d,%d lies outside the frame %s" % (field.x, field.y, got))
    ok("bounds in screen pixels: the frame at %s as its X window; \"IP address\" at %d,%d %dx%d"
       % (got, field.x, field.y, field.width, field.height))


def memory():
    """The window's resident set and its peak, in MB (/proc of the window's process)."""
    with open("/proc/%s/status" % os.environ["A11Y_LORVANE_PID"]) as status:
        kib = dict(line.split(":", 1) for line in status)
    return (int(kib["VmRSS"].split()[0]) / 1024, int(kib["VmHWM"].split()[0]) / 1024)


def read(cameras):
    """A reader's full read of the table: every cell's text, row by row; time and memory."""
    app, window = main_window()
    table = pump(10, lambda: find(window, "table"))
    t = table.queryTable()
    if pump(60, lambda: t.nRows == cameras) is None:
        fail("the table has %d rows, not %d" % (t.nRows, cameras))
    pump(3)
    rss, peak = memory()
    print("listed %d cameras: RSS %.1f MB (peak %.1f MB) before the read" % (cameras, rss, peak))
    begin = time.monotonic()
    chars = 0
    for r in range(t.nRows):
        for c in range(t.nColumns):
            chars += len(t.getAccessibleAt(r, c).name)
    seconds = time.monotonic() - begin
    rss, peak = memory()
    print("full read of %d rows x %d columns (%d characters) in %.1f s: RSS %.1f MB (peak %.1f MB)"
          % (t.nRows, t.nColumns, chars, seconds, rss, peak))
    if rss >= 52:
        fail("the window's resident set reached %.1f MB" % rss)


if __name__ == "__main__":
    if len(sys.argv) >= 2 and sys.argv[1] == "read":
        read(int(sys.argv[2]))
        sys.exit(0)
    if len(sys.argv) >= 2 and sys.argv[1] == "flow":
        flow(sys.argv[2], int(sys.argv[3]))
    elif len(sys.argv) >= 2 and sys.argv[1] == "tree":
        tree()
    else:
        fail(__doc__)
