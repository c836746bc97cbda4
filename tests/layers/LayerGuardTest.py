#!/usr/bin/env python3
"""Plants includes in a small tree shaped like src/ and checks that
LayerIncludes.py fails on each upward one and on each include cycle,
naming its file and line, and lets every allowed one pass.

    python3 LayerGuardTest.py
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).with_name("LayerIncludes.py")

# A tree whose includes all keep to the layers.
CLEAN_TREE = {
    "core/Utf.h": '#pragma once\n#include <string>\n// Not for the core:\n//   #include "app/Unit1.h"\n',
    "core/Utf.cpp": '#include "core/Utf.h"\n\n#include <algorithm>\n',
    "platform/rich/View.h": '#pragma once\n#include <QWidget>\n#include <QtCore/QObject>\n#include "core/Utf.h"\n',
    "platform/rich/View.cpp": '#include "platform/rich/View.h"\n#include "View.h"\n',
    "app/Unit1.cpp": '#include "app/Unit1.h"\n#include "platform/rich/View.h"\n#include "core/Utf.h"\n'
                     '#include "app/Builder.h"\n',
    "app/Unit1.h": "#pragma once\n",
    "app/Builder.h": '#pragma once\n#include "platform/rich/View.h"\n',
    "app/Builder.cpp": '#include "app/Builder.h"\n#include "View.h"\n',
    "app/Varkelo.cpp": '#include "app/Unit1.h"\n#include "app/Builder.h"\n',
    "app/Varkelo.rc.in": '#include <windows.h>\n',
    "lookup/main.cpp": '#include "core/Utf.h"\n#include "lookup/LookupCommand.h"\n',
    "lookup/LookupCommand.h": "#pragma once\n",
    "pack/main.cpp": '#include "core/Utf.h"\n#include "pack/SourceFormat.h"\n#include "Generated.moc"\n',
    "pack/SourceFormat.h": "#pragma once\n",
    "core/CMakeLists.txt": '# #include "app/Unit1.h" in a text that is not code\n',
}

# (what is planted, file, its text, the line the checker must name)
UPWARD = [
    ("core includes platform", "core/A.cpp", '#include "core/Utf.h"\n#include "platform/rich/View.h"\n', 2),
    ("core includes app", "core/A.h", '#pragma once\n\n#include "app/Unit1.h"\n', 3),
    ("core includes a Qt class", "core/A.cpp", "#include <QString>\n", 1),
    ("core includes a Qt module header", "core/B.cpp", "#include <QtCore/QObject>\n", 1),
    ("core includes app by a relative path", "core/A.cpp", '#include "../app/Unit1.h"\n', 1),
    ("core includes platform with angle brackets", "core/A.cpp", "#include <platform/rich/View.h>\n", 1),
    ("an indented include in a conditional", "core/A.cpp", '#ifdef _WIN32\n  #  include "app/Unit1.h"\n#endif\n', 2),
    ("platform includes app", "platform/shell/Tray.cpp", '#include "app/Unit1.h"\n', 1),
    ("lookup includes platform", "lookup/Tool.cpp", '#include "platform/rich/View.h"\n', 1),
    ("lookup includes app", "lookup/Tool.cpp", '#include "app/Unit1.h"\n', 1),
    ("pack includes platform", "pack/Reader.cpp", '#include "platform/rich/View.h"\n', 1),
    ("pack includes app", "pack/Reader.cpp", '#include "app/Unit1.h"\n', 1),
    ("front includes platform", "front/Client.cpp", '#include "platform/rich/View.h"\n', 1),
    ("front includes a Qt class", "front/Client.cpp", "#include <QLockFile>\n", 1),
    ("pack includes lookup", "pack/Reader.cpp", '#include "lookup/LookupCommand.h"\n', 1),
]

# (what is planted, its files, the file:line of each include on the cycle)
CYCLES = [
    ("a builder includes its window back", {"app/Builder.cpp": '#include "app/Builder.h"\n#include "app/Unit1.h"\n'},
     ["app/Builder.cpp:2", "app/Unit1.cpp:4"]),
    ("a window's header includes its builder's, which includes it back",
     {"app/Unit1.h": '#pragma once\n#include "app/Builder.h"\n',
      "app/Builder.h": '#pragma once\n#include "Unit1.h"\n'},
     ["app/Builder.h:2", "app/Unit1.cpp:4", "app/Unit1.h:2"]),
    ("three units in a ring, one by a relative path",
     {"platform/rich/A.h": '#pragma once\n#include "platform/rich/B.h"\n',
      "platform/rich/B.h": '#pragma once\n#include "C.h"\n',
      "platform/rich/C.h": "#pragma once\n",
      "platform/rich/C.cpp": '#include "platform/rich/C.h"\n#include "../rich/A.h"\n'},
     ["platform/rich/A.h:2", "platform/rich/B.h:2", "platform/rich/C.cpp:2"]),
]


def plant(root: Path, files: dict):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def run_checker(src: Path):
    return subprocess.run([sys.executable, str(CHECKER), str(src)], capture_output=True, text=True)


class LayerGuardTest(unittest.TestCase):
    def test_a_tree_that_keeps_the_layers_passes(self):
        with tempfile.TemporaryDirectory() as work:
            src = Path(work) / "src"
            plant(src, CLEAN_TREE)
            result = run_checker(src)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_upward_include_fails_with_its_file_and_line(self):
        for what, name, text, line in UPWARD:
            with self.subTest(what), tempfile.TemporaryDirectory() as work:
                src = Path(work) / "src"
                plant(src, CLEAN_TREE)
                plant(src, {name: text})
                result = run_checker(src)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(f"src/{name}:{line}:", result.stdout)
                self.assertEqual(result.stdout.count("src/"), 1, result.stdout)

    def test_each_include_on_a_cycle_fails_with_its_file_and_line(self):
        for what, files, lines in CYCLES:
            with self.subTest(what), tempfile.TemporaryDirectory() as work:
                src = Path(work) / "src"
                plant(src, CLEAN_TREE)
                plant(src, files)
                result = run_checker(src)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                named = sorted(line.split(": ", 1)[0] for line in result.stdout.splitlines() if line.startswith("src/"))
                self.assertEqual(named, [f"src/{line}" for line in lines], result.stdout)
                self.assertIn("include cycle", result.stdout)

    def test_a_folder_outside_the_layer_table_fails(self):
        with tempfile.TemporaryDirectory() as work:
            src = Path(work) / "src"
            plant(src, CLEAN_TREE)
            plant(src, {"extras/Helper.cpp": '#include "core/Utf.h"\n'})
            result = run_checker(src)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("src/extras/Helper.cpp: not in a folder of the layer table", result.stdout)

    def test_a_missing_folder_is_an_error_not_a_pass(self):
        with tempfile.TemporaryDirectory() as work:
            result = run_checker(Path(work) / "nothing-here")
            self.assertEqual(result.returncode, 2)
            self.assertIn("usage", result.stderr)


if __name__ == "__main__":
    unittest.main()
