"""What the desktop tests share for reading a program as a screen reader
does over AT-SPI: failures, waiting while the bus's events are taken, and
finding objects and their text. Import it after checking for a display."""

import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

WAIT_SECONDS = 15


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(condition, what):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        pump()
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    raise Failure("timed out waiting for " + what)


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def find(node, role, name):
    """The first object below node with this role name and accessible name;
    list rows are not searched."""
    for child in children(node):
        if child.get_role_name() == role and child.get_name() == name:
            return child
        if child.get_role_name() != "list":
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def find_state(node, state):
    """The first object below node in this state; list rows are not searched."""
    for child in children(node):
        child.clear_cache()
        if child.get_state_set().contains(state):
            return child
        if child.get_role_name() != "list":
            found = find_state(child, state)
            if found is not None:
                return found
    return None


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
