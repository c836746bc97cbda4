#!/usr/bin/python3
"""What a screen reader sees of the running program over the AT-SPI bus.

Run inside its own session bus (dbus-run-session) on an X server:
    AccessibilityTest.py PROGRAM DATA_DIR
Starts the accessibility bus, runs PROGRAM on xcb with accessibility on and
reads its tree and its events as a screen reader does. Exit status 77 (no
DISPLAY) means skipped.
"""

import os
import subprocess
import sys
import tempfile
import time

if not os.environ.get("DISPLAY"):
    print("no DISPLAY: skipped")
    sys.exit(77)

from AccessibleTree import WAIT_SECONDS, Atspi, Failure, check, children, find, pump, text_of, wait_for  # noqa: E402

TYPED = "sharp"














def first_entry(data_dir, typed):
    """The headword and meaning that typing `typed` shows: the first English
    headword, in list order, that begins with it, case ignored."""
    with open(os.path.join(data_dir, "eword"), encoding="utf-8") as f:
        headwords = f.read().split("\n")
    with open(os.path.join(data_dir, "pmean"), encoding="utf-8") as f:
        meanings = f.read().split("\n")
    for headword, meaning in zip(headwords, meanings):
        if headword.lower().startswith(typed):
            return headword, meaning
    raise Failure("no headword begins with " + typed)


class Events:
    """object:text-changed and accessible-description changes, as received."""

    def __init__(self):
        self.received = []
        self.listener = Atspi.EventListener.new(self.record)
        self.listener.register("object:text-changed")
        self.listener.register("object:property-change:accessible-description")
        self.listener.register("object:property-change:accessible-name")

    def record(self, event):
        self.received.append((event.type, event.source, event.any_data))

    def take(self):
        pump()
        taken, self.received = self.received, []
        return taken


def count(events, kind, source):
    return sum(1 for type_, origin, _ in events if type_.startswith(kind) and origin == source)


def main(program, data_dir):
    # The accessibility bus is started on demand by asking the session bus for it.
    subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.DEVNULL)
    Atspi.init()
    runtime = tempfile.TemporaryDirectory()
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       XDG_RUNTIME_DIR=runtime.name)
    process = subprocess.Popen([program], env=environment)
    try:
        run(process, data_dir)
    finally:
        process.terminate()
        process.wait(WAIT_SECONDS)
        runtime.cleanup()


def application_of(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_process_id() == pid:
            return app
    return None


def run(process, data_dir):
    frame = wait_for(lambda: (lambda app: app and find(app, "frame", "Varkelo v3.0"))(application_of(process.pid)),
                     "the main window as a frame named by its title")

    # Every control is named in English; the Pashto captions are described in English.
    expected = [
        ("radio button", "English to Pashto", ""),
        ("radio button", "پښتو نه انګريزۍ ته", "Pashto to English"),
        ("text", "Search English words", ""),
        ("list", "English words", ""),
        ("list", "Pashto words", ""),
        ("text", "Meaning", ""),
        ("push button", "Copy", "Copy the shown entry"),
        ("push button", "Help", "Help in English"),
        ("push button", "كارونه", "Help in Pashto"),
    ]
    controls = {}
    for role, name, description in expected:
        node = find(frame, role, name)
        check(node is not None, "no %s named %r" % (role, name))
        check(node.get_description() == description,
              "%s %r is described %r" % (role, name, node.get_description()))
        controls[name] = node
    search, panel = controls["Search English words"], controls["Meaning"]

    # Type letter by letter as a user does, and gather what each letter sends.
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(process.pid),
                             "--name", "^Varkelo v3.0$"], check=True, capture_output=True, text=True)
    subprocess.run(["xdotool", "windowfocus", "--sync", window.stdout.split()[0]], check=True)
    wait_for(lambda: search.get_state_set().contains(Atspi.StateType.FOCUSED), "the focus in the search box")
    events = Events()
    per_letter = []
    for length in range(1, len(TYPED) + 1):
        subprocess.run(["xdotool", "key", TYPED[length - 1]], check=True)
        wait_for(lambda: text_of(search) == TYPED[:length], "the search box to hold " + TYPED[:length])
        # The program answers this call only after it has handled the key, and
        # its events travel the bus in order, so none is still on its way.
        text_of(panel)
        received = events.take()
        per_letter.append((count(received, "object:text-changed:delete", panel),
                           count(received, "object:text-changed:insert", panel),
                           count(received, "object:property-change:accessible-description", search)))
    print("per letter of %r: (panel text deletions, panel text insertions, search box description changes) %s"
          % (TYPED, per_letter))

    headword, meaning = first_entry(data_dir, TYPED)
    entry = headword + ": " + meaning
    # The shown entry is the panel's text and its description, and the focused
    # search box announces it by its description: once for each entry shown.
    shown = text_of(panel)
    check(headword in shown and meaning in shown, "the panel shows %r" % shown)
    check(panel.get_description() == entry, "the panel is described %r" % panel.get_description())
    check(search.get_description() == entry, "the search box is described %r" % search.get_description())
    check(all(announced <= 1 for _, _, announced in per_letter), "an entry announced twice: %s" % per_letter)
    check(per_letter[-1][2] == 1, "the last entry was not announced: %s" % per_letter)
    check(all(insertions >= 1 for _, insertions, _ in per_letter), "a letter left the panel as it was")
    # The panel takes each entry in one change, which the bridge sends as one
    # deletion of the old text and one insertion of the new.
    check(all(deletions <= 1 and insertions <= 1 for deletions, insertions, _ in per_letter),
          "the panel changed in more than one step: %s" % per_letter)

    # Choosing the other direction renames the search box.
    Atspi.Action.do_action(controls["پښتو نه انګريزۍ ته"], 0)
    wait_for(lambda: search.get_name() == "Search Pashto words", "the search box renamed for Pashto")
    Atspi.Action.do_action(controls["English to Pashto"], 0)
    wait_for(lambda: search.get_name() == "Search English words", "the search box renamed for English")

    # The help window: a frame of its own with named controls.
    Atspi.Action.do_action(controls["Help"], 0)
    help_frame = wait_for(lambda: find(application_of(process.pid), "frame", "Help"), "the help window as a frame")
    for role, name in [("push button", "Close"), ("text", "Help text"),
                       ("image", "The main window, its controls numbered 1 to 10")]:
        check(find(help_frame, role, name) is not None, "no %s named %r in the help window" % (role, name))


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    except Failure as failure:
        print("FAIL: " + str(failure))
        sys.exit(1)
    print("PASS")
