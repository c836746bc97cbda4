#!/usr/bin/env python3
"""Fails when an include in src/ points up a layer, or runs back up
inside one.

The core is plain C++ and includes only itself; the platform layer includes
the core; the program includes both. The two command-line tools, lookup and
pack, are programs over the core and include only it and themselves, as
does the program's front, which hands a request to a running copy and
must load no Qt.
Within a layer, a unit (a header and its source file) never includes one
that includes it, directly or through others: a window's builders build
for the window without knowing it.

    python3 LayerIncludes.py <src folder>

Prints each upward include as file:line and exits 1; exits 2 when the
folder cannot be read.
"""

import re
import sys
from pathlib import Path

# Each top folder of src/ and the folders it may include from.
MAY_INCLUDE = {
    "core": {"core"},
    "platform": {"core", "platform"},
    "app": {"core", "platform", "app"},
    "lookup": {"core", "lookup"},
    "pack": {"core", "pack"},
    "front": {"core", "front"},
}
# Folders whose code builds without Qt.
WITHOUT_QT = {"core", "front"}

SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp", ".cxx", ".mm", ".in", ".rc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# <QString>, <QtCore/QObject>, <QtTest>: Qt's own headers.
QT_HEADER = re.compile(r"^Qt?[A-Z][A-Za-z0-9]*(/|$)|^Q[A-Za-z0-9]*\.h$")


def included_unit(source: Path, delimiter: str, name: str, src: Path):
    """The unit in src/ that a quoted include names, as "app/Unit1", or None."""
    if delimiter != '"':
        return None
    for target in (src / name, source.parent / name):
        if target.is_file():
            try:
                return target.resolve().relative_to(src.resolve()).with_suffix("").as_posix()
            except ValueError:
                return None
    return None


def strongly_connected(graph: dict):
    """Tarjan's components of `graph` (unit -> units it includes), as sets."""
    index, low, stack, on_stack, components = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for other in sorted(graph.get(unit, ())):
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            component = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.add(member)
                if member == unit:
                    break
            components.append(component)

    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return components


def include_cycles(includes: list):
    """Faults for the includes (file shown, line, written name, from unit,
    to unit) that lie on a cycle between units."""
    graph = {}
    for _, _, _, unit, target in includes:
        if target != unit:
            graph.setdefault(unit, set()).add(target)
    cycle_of = {}
    for component in strongly_connected(graph):
        if len(component) > 1:
            for unit in component:
                cycle_of[unit] = component
    faults = []
    for shown, number, written, unit, target in includes:
        if unit in cycle_of and target in cycle_of[unit] and target != unit:
            members = ", ".join(sorted(cycle_of[unit]))
            faults.append(f"{shown}:{number}: includes {written}, which leads back to {unit}: "
                          f"an include cycle among {members}; a part must not include what is built from it")
    return faults


def layer_of_include(source: Path, delimiter: str, name: str, src: Path):
    """The top folder of src/ that an include names, or None for one outside src/."""
    first = name.split("/", 1)[0]
    if first in MAY_INCLUDE and "/" in name:
        return first
    if delimiter == '"':
        # A path relative to the including file, such as "../app/Unit1.h".
        target = (source.parent / name).resolve()
        try:
            return target.relative_to(src.resolve()).parts[0] if target.exists() else None
        except ValueError:
            return None
    return None


def check(src: Path):
    faults = []
    includes = []
    files = 0
    for source in sorted(p for p in src.rglob("*") if p.is_file() and p.suffix in SOURCE_SUFFIXES):
        relative = source.relative_to(src)
        shown = f"src/{relative.as_posix()}"
        layer = relative.parts[0] if len(relative.parts) > 1 else None
        if layer not in MAY_INCLUDE:
            faults.append(f"{shown}: not in a folder of the layer table ({', '.join(MAY_INCLUDE)})")
            continue
        files += 1
        with source.open(encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                delimiter, name = match.groups()
                if delimiter == "<" and layer in WITHOUT_QT and QT_HEADER.match(name):
                    faults.append(f"{shown}:{number}: {layer} includes the Qt header <{name}>; {layer} is plain C++")
                    continue
                written = f"<{name}>" if delimiter == "<" else f'"{name}"'
                unit = included_unit(source, delimiter, name, src)
                if unit:
                    includes.append((shown, number, written, relative.with_suffix("").as_posix(), unit))
                target = layer_of_include(source, delimiter, name, src)
                if target and target not in MAY_INCLUDE[layer]:
                    allowed = ", ".join(sorted(MAY_INCLUDE[layer]))
                    faults.append(f"{shown}:{number}: {layer} includes {written} from {target}; "
                                  f"{layer} may include only {allowed}")
    return files, faults + include_cycles(includes)


def main(arguments):
    if len(arguments) != 1 or not Path(arguments[0]).is_dir():
        print("usage: LayerIncludes.py <src folder>", file=sys.stderr)
        return 2
    files, faults = check(Path(arguments[0]))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layers")
        return 1
    print(f"the layers hold in {files} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
