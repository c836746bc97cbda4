#!/usr/bin/python3
"""Looking up the word in front of the user, on a desktop with a window
manager and a panel (openbox, tint2), against real X clients.

Run inside its own session bus on an X server of its own:
    dbus-run-session -- sh with-openbox.sh LookUpDesktopTest.py PROGRAM DATA_DIR
Selections are made in an xterm and with xclip; the program's window is read
as a screen reader reads it (AT-SPI) and through xdotool. Exit status 77 (no
DISPLAY) means skipped.

With --wayland, as a client of weston instead (with-weston.sh):
    dbus-run-session -- sh with-weston.sh LookUpDesktopTest.py --wayland PROGRAM DATA_DIR
Headless, weston has no seat, so no keyboard focus, no selections and no
activation; a look-up still shows the window and searches. With
WESTON_BACKEND=x11-backend.so it runs in an X window and has a seat: the
selection is then set with wl-copy (the clipboard, as weston offers no
primary selection) and must be looked up.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WAYLAND = sys.argv[1:2] == ["--wayland"]
if not os.environ.get("WAYLAND_DISPLAY" if WAYLAND else "DISPLAY"):
    print("no display: skipped")
    sys.exit(77)

from AccessibleTree import WAIT_SECONDS, Atspi, Failure, check, children, find, find_state, text_of, wait_for  # noqa: E402

TITLE = "Varkelo v3.0"
ENGLISH, PASHTO = "house", "کور"


def focused(node):
    # The state is asked of the program each time: a state kept from before
    # the window first showed would miss the focus it gets at showing.
    node.clear_cache()
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)


def output(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout.strip()


def first_entry(data_dir, word, pashto):
    """'headword: meaning' of the first headword, in list order, that begins
    with word, case ignored: what the search shows for it."""
    lists = ("pword", "emean") if pashto else ("eword", "pmean")
    with open(os.path.join(data_dir, lists[0]), encoding="utf-8") as f:
        headwords = f.read().split("\n")
    with open(os.path.join(data_dir, lists[1]), encoding="utf-8") as f:
        meanings = f.read().split("\n")
    for headword, meaning in zip(headwords, meanings):
        if headword.lower().startswith(word.lower()):
            return headword.strip() + ": " + meaning.strip()
    raise Failure("no headword begins with " + word)


def select_primary(data):
    """data (bytes) as the primary selection, served by xclip as long as it
    stays the owner."""
    subprocess.run(["xclip", "-selection", "primary", "-i"], input=data, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: subprocess.run(["xclip", "-selection", "primary", "-o"], capture_output=True).stdout == data,
             "xclip to own the primary selection")


class Program:
    def __init__(self, program, data_dir):
        self.program, self.data_dir = program, data_dir
        self.runtime = tempfile.TemporaryDirectory()
        self.config = tempfile.TemporaryDirectory()
        self.environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=self.config.name)
        if not WAYLAND:
            # The compositor's socket lives in its runtime folder, which must stay.
            self.environment.update(QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self.runtime.name)
        self.process = None
        self.seconds = []

    def start(self, *arguments):
        self.process = subprocess.Popen([self.program, *arguments], env=self.environment)
        wait_for(lambda: self.application(), "the program on the accessibility bus")

    def stop(self):
        self.process.terminate()
        self.process.wait(WAIT_SECONDS)

    def second(self, *arguments, environment=None):
        """Runs a second start; its status, with its time recorded."""
        started = time.monotonic()
        status = subprocess.run([self.program, *arguments], env=dict(self.environment, **(environment or {})),
                                timeout=WAIT_SECONDS,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE).returncode
        self.seconds.append(time.monotonic() - started)
        return status

    def alive(self):
        return self.process.poll() is None

    def application(self):
        for app in children(Atspi.get_desktop(0)):
            if app.get_process_id() == self.process.pid:
                return app
        return None

    def window(self, title=TITLE):
        """The program's shown window of this title (the tray icon's window is another)."""
        for window in output("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)).split():
            if output("xdotool", "getwindowname", window) == title:
                return window
        return None

    def hide(self):
        wait_for(self.window, "the window")
        subprocess.run(["wmctrl", "-i", "-c", self.window()], check=True)
        wait_for(lambda: self.window() is None, "the window hidden in the notification area")

    def search_box(self, pashto):
        frame = self.application() and find(self.application(), "frame", TITLE)
        name = "Search Pashto words" if pashto else "Search English words"
        return frame and find(frame, "text", name)

    def focus_report(self, window):
        """Where the focus is, as the X server, the window manager and the
        program each see it: which of them lost it."""
        frame = self.application() and find(self.application(), "frame", TITLE)
        holder = frame and find_state(frame, Atspi.StateType.FOCUSED)
        return "X input focus %s, active window %s, ours %s; the program's frame %s, its focus on %s" % (
            output("xdotool", "getwindowfocus", "-f"), output("xdotool", "getactivewindow"), window,
            "active" if frame and frame.get_state_set().contains(Atspi.StateType.ACTIVE) else "not active",
            "%s %r" % (holder.get_role_name(), holder.get_name()) if holder else "nothing")

    def check_looked_up(self, word, pashto, entry=None):
        """The window in front, the focus in its search box, which holds
        word, and the entry shown (described for screen readers): the first
        match of word, or entry, or not looked at when entry is False."""
        window = wait_for(self.window, "the window shown")
        wait_for(lambda: output("xdotool", "getactivewindow") == window, "the window to be the active one")
        search = wait_for(lambda: self.search_box(pashto), "the search box of the direction")
        try:
            wait_for(lambda: focused(search), "the focus in the search box")
        except Failure as failure:
            raise Failure("%s (%s)" % (failure, self.focus_report(window))) from None
        wait_for(lambda: text_of(search) == word, "the search box to hold %r, not %r" % (word, text_of(search)))
        if entry is False:
            return
        expected = entry if entry is not None else first_entry(self.data_dir, word, pashto)
        wait_for(lambda: search.get_description() == expected,
                 "the entry %r, not %r" % (expected, search.get_description()))


def from_the_tray(program, terminal_word_window):
    # A word double-clicked in an xterm, the window hidden in the tray.
    subprocess.run(["xdotool", "mousemove", "--window", terminal_word_window, "12", "8", "click", "--repeat", "2",
                    "--delay", "80", "1"], check=True)
    wait_for(lambda: output("xclip", "-selection", "primary", "-o") == ENGLISH, "the xterm's selection")
    check(program.second("--lookup-selection") == 0, "--lookup-selection did not end with status 0")
    program.check_looked_up(ENGLISH, False)

    # The global shortcut, a Pashto word.
    program.hide()
    select_primary(PASHTO.encode())
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+alt+w"], check=True)
    program.check_looked_up(PASHTO, True)


def in_their_dictionary_form(program):
    """Inflected words selected in another X client show the entry of their
    dictionary form, which the search box then holds."""
    boys, boy = "\u0647\u0644\u06a9\u0627\u0646", "\u0647\u0644\u06a9"  # هلکان, the plural of هلک
    for selected, form, pashto in [("nations", "nation", False), (boys, boy, True)]:
        program.hide()
        select_primary(selected.encode())
        subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+alt+w"], check=True)
        program.check_looked_up(form, pashto)


def over_the_help_window(program):
    frame = find(program.application(), "frame", TITLE)
    Atspi.Action.do_action(find(frame, "push button", "Help"), 0)
    help_window = wait_for(lambda: program.window("Help"), "the help window")
    wait_for(lambda: output("xdotool", "getactivewindow") == help_window, "the help window in front")
    check(program.second("--lookup", "«%s»." % ENGLISH) == 0, "--lookup did not end with status 0")
    program.check_looked_up(ENGLISH, False)
    check(program.window("Help"), "the help window closed")


def hostile_selections(program):
    """Each is cleaned or shows the window alone; the running copy stays."""
    program.hide()
    select_primary(b"\x01\x00" + ENGLISH.encode() + b"\x00\x07\r\nrest")
    check(program.second("--lookup-selection") == 0, "a selection with controls: not status 0")
    program.check_looked_up(ENGLISH, False)

    # A whole document selected: a mebibyte, its first line the word.
    program.hide()
    select_primary(PASHTO.encode() + b"\n" + b"x" * (1 << 20))
    check(program.second("--lookup-selection") == 0, "a mebibyte selection: not status 0")
    program.check_looked_up(PASHTO, True)

    # A mebibyte on one line, cut to the box: of a letter that begins no
    # headword, so that no shorter beginning finds one either.
    long_line = "\u06cd" * (1 << 19)
    program.hide()
    select_primary(long_line.encode())
    check(program.second("--lookup-selection") == 0, "a mebibyte line: not status 0")
    program.check_looked_up(long_line[:30], True, entry=False)

    for nothing in ["   \t  ", "\u200f\u200e\u2067\u2069", "\n\n"]:
        program.hide()
        select_primary(nothing.encode())
        check(program.second("--lookup-selection") == 0, "a selection of %r: not status 0" % nothing)
        # The window shows with the box as it was.
        program.check_looked_up(long_line[:30], True, entry=False)

    check(program.second("--lookup", ENGLISH.encode() + b"\xff") == 2, "invalid UTF-8 not refused")
    check(program.alive(), "the running copy ended")


def without_a_running_copy(program):
    select_primary(("\u200f" + PASHTO + "\u200f").encode())
    program.start("--lookup-selection")
    program.check_looked_up(PASHTO, True)
    program.stop()


def on_wayland(program_path, data_dir):
    subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.DEVNULL)
    Atspi.init()
    program = Program(program_path, data_dir)
    program.start()
    try:
        for word, pashto in [(ENGLISH, False), (PASHTO, True)]:
            check(program.second("--lookup", word, environment={"XDG_ACTIVATION_TOKEN": "lookup-token"}) == 0,
                  "--lookup did not end with status 0")
            search = wait_for(lambda: program.search_box(pashto), "the search box of the direction")
            wait_for(lambda: text_of(search) == word, "the search box to hold " + word)
            expected = first_entry(data_dir, word, pashto)
            wait_for(lambda: search.get_description() == expected, "the entry " + expected)
        # The primary selection where the compositor offers one, else the clipboard.
        selected = None
        for where in (["--primary"], []):
            # wl-copy stays behind to serve the selection, with any output of ours it was given open.
            if shutil.which("wl-copy") and subprocess.run(["wl-copy", *where, ENGLISH], stdout=subprocess.DEVNULL,
                                                          stderr=subprocess.DEVNULL,
                                                          timeout=WAIT_SECONDS).returncode == 0:
                selected = ENGLISH
                print("selected with wl-copy %s" % " ".join(where or ["(the clipboard)"]))
                break
        if selected is None:
            # weston in an X window has a seat: there the clipboard must serve.
            check(os.environ.get("WESTON_BACKEND") != "x11-backend.so", "wl-copy could not select")
            print("wl-copy could not select (a compositor without a seat): the selection stays empty")
        check(program.second("--lookup-selection") == 0, "--lookup-selection did not end with status 0")
        if selected:
            # The compositor hands the new selection to the program when it
            # gives the focus back after wl-copy, which a busy machine may do
            # after the request: a user asks again, and so does the test.
            for attempt in range(1, 6):
                time.sleep(1)
                if program.search_box(False) is not None:
                    break
                check(program.second("--lookup-selection") == 0, "--lookup-selection did not end with status 0")
            print("the selection looked up after %d request(s)" % attempt)
            search = wait_for(lambda: program.search_box(False), "the English search box")
            wait_for(lambda: text_of(search) == selected, "the search box to hold the selection")
        else:
            # Nothing selected: the window stays as it was once the read gives up.
            time.sleep(1.5)
            check(text_of(search) == PASHTO, "an empty selection changed the box")
        check(program.alive(), "the running copy ended")
    finally:
        program.stop()
    times = sorted(program.seconds)
    print("second start, %d runs: median %.0f ms, min %.0f ms, max %.0f ms"
          % (len(times), statistics.median(times) * 1000, times[0] * 1000, times[-1] * 1000))


def main(program_path, data_dir):
    for tool in ["xdotool", "xclip", "xterm", "wmctrl", "tint2"]:
        check(shutil.which(tool), tool + " is not installed (scripts/install-deps.sh installs it)")
    whole_screen = output("xprop", "-root", "_NET_WORKAREA")
    panel = subprocess.Popen(["tint2"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    terminal = subprocess.Popen(["xterm", "-geometry", "40x4+0+0", "-e", "sh", "-c", "echo %s; sleep 600" % ENGLISH])
    subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.DEVNULL)
    Atspi.init()
    program = Program(program_path, data_dir)
    try:
        terminal_window = wait_for(lambda: output("xdotool", "search", "--onlyvisible", "--pid", str(terminal.pid)),
                                   "the xterm").split()[0]
        # The panel reserves its strip once it is up, its notification area with it.
        wait_for(lambda: output("xprop", "-root", "_NET_WORKAREA") != whole_screen, "the panel")
        program.start("/startup")
        check(program.window() is None, "/startup showed the window: ")
        from_the_tray(program, terminal_window)
        in_their_dictionary_form(program)
        over_the_help_window(program)
        hostile_selections(program)
        program.stop()
        without_a_running_copy(program)
    finally:
        if program.process and program.alive():
            program.stop()
        terminal.kill()
        panel.kill()
    times = sorted(program.seconds)
    print("second start, %d runs: median %.0f ms, min %.0f ms, max %.0f ms"
          % (len(times), statistics.median(times) * 1000, times[0] * 1000, times[-1] * 1000))


if __name__ == "__main__":
    try:
        if WAYLAND:
            on_wayland(sys.argv[2], sys.argv[3])
        else:
            main(sys.argv[1], sys.argv[2])
    except Failure as failure:
        print("FAIL: " + str(failure))
        sys.exit(1)
    print("PASS")
