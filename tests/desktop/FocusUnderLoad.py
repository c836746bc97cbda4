#!/usr/bin/python3
"""Look-ups in a row with every core busy: after each, the window must be
the active one with the keyboard focus in its search box.

Run inside its own session bus on an X server of its own, as the look-up
desktop test is:
    with-own-runtime.sh dbus-run-session -- sh with-openbox.sh \\
        FocusUnderLoad.py PROGRAM DATA_DIR [ROUNDS]
Each round leaves the window in another state (hidden in the tray,
minimised, behind another program's window) and looks up by another road
(--lookup, --lookup-selection, the global shortcut, a second start with a
startup id that carries the server's time). Prints each round and the
count of rounds that ended with the focus in the box; exits 1 unless all
did, 77 without a display.
"""

import ctypes
import os
import struct
import subprocess
import sys

if not os.environ.get("DISPLAY"):
    print("no display: skipped")
    sys.exit(77)

import LookUpDesktopTest as lookup  # noqa: E402
from AccessibleTree import Atspi, Failure, check, wait_for  # noqa: E402

STATES = ["hidden", "minimised", "behind"]
ROADS = ["--lookup", "--lookup-selection", "shortcut", "startup id"]


def server_time():
    """The X server's time now: the stamp of a property change on a window of our own."""
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XCreateSimpleWindow.restype = ctypes.c_ulong
    x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 \
        + [ctypes.c_ulong] * 2
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                  ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
    x.XWindowEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long, ctypes.c_char_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    property_change_mask, wm_name, string, append = 1 << 22, 39, 31, 2
    display = x.XOpenDisplay(None)
    check(display, "no connection to the X server")
    try:
        window = x.XCreateSimpleWindow(display, x.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
        x.XSelectInput(display, window, property_change_mask)
        x.XChangeProperty(display, window, wm_name, string, 8, append, b"", 0)
        event = ctypes.create_string_buffer(192)
        x.XWindowEvent(display, window, property_change_mask, event)
        # XPropertyEvent: type, serial, send_event, display, window, atom, then time.
        return struct.unpack_from("L", event, 48)[0]
    finally:
        x.XCloseDisplay(display)


def leave_in(program, state, terminal_window):
    window = wait_for(program.window, "the window")
    if state == "hidden":
        program.hide()
    elif state == "minimised":
        subprocess.run(["xdotool", "windowminimize", "--sync", window], check=True)
    else:
        subprocess.run(["xdotool", "windowactivate", "--sync", terminal_window], check=True)
        wait_for(lambda: lookup.output("xdotool", "getactivewindow") == terminal_window, "the xterm in front")


def look_up(program, road, word, round_number):
    if road == "--lookup":
        check(program.second("--lookup", word) == 0, "--lookup did not end with status 0")
    elif road == "startup id":
        startup_id = "focus-%d-%d_TIME%d" % (os.getpid(), round_number, server_time())
        check(program.second("--lookup", word, environment={"DESKTOP_STARTUP_ID": startup_id}) == 0,
              "--lookup with a startup id did not end with status 0")
    else:
        lookup.select_primary(word.encode())
        if road == "shortcut":
            subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+alt+w"], check=True)
        else:
            check(program.second("--lookup-selection") == 0, "--lookup-selection did not end with status 0")


def main(program_path, data_dir, rounds):
    panel = subprocess.Popen(["tint2"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    terminal = subprocess.Popen(["xterm", "-geometry", "40x4+0+0", "-e", "sh", "-c", "sleep 3600"])
    # Every core busy for as long as the rounds take, and no longer.
    load = [subprocess.Popen(["timeout", "900", "sh", "-c", "while :; do :; done"])
            for _ in range(os.cpu_count() or 1)]
    subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.DEVNULL)
    Atspi.init()
    program = lookup.Program(program_path, data_dir)
    focused = 0
    try:
        terminal_window = wait_for(lambda: lookup.output("xdotool", "search", "--onlyvisible", "--pid",
                                                         str(terminal.pid)), "the xterm").split()[0]
        program.start()
        wait_for(program.window, "the window")
        for number in range(rounds):
            state, road = STATES[number % len(STATES)], ROADS[(number // len(STATES)) % len(ROADS)]
            word, pashto = (lookup.PASHTO, True) if number % 2 else (lookup.ENGLISH, False)
            try:
                leave_in(program, state, terminal_window)
                look_up(program, road, word, number)
                program.check_looked_up(word, pashto)
                focused += 1
                print("round %2d: %-9s %-18s focus in the search box" % (number + 1, state, road), flush=True)
            except Failure as failure:
                print("round %2d: %-9s %-18s FAILED: %s" % (number + 1, state, road, failure), flush=True)
                # The next round starts from a shown window.
                program.second()
    finally:
        for busy in load:
            # timeout passes the termination on to its loop.
            busy.terminate()
        if program.process and program.alive():
            program.stop()
        terminal.kill()
        panel.kill()
    print("%d of %d look-ups ended active with the focus in the search box" % (focused, rounds))
    return focused == rounds


if __name__ == "__main__":
    sys.exit(0 if main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 20) else 1)
