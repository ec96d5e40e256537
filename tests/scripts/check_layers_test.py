#!/usr/bin/env python3
"""The layering check against small trees written for each case: it passes a tree that keeps
to its table and fails, naming the file, the line and the include, one that does not."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = pathlib.Path(__file__).resolve().parents[2] / "scripts"
CHECK = SCRIPTS / "check_layers.py"

SMALL_TABLE = """\
# bottom up
low:
low/tools: low gui
gui: low Qt
high: low
"""


def run_check(files, table=SMALL_TABLE):
    """Writes the table and the files into a fresh tree and runs the check on it."""
    with tempfile.TemporaryDirectory() as root:
        (pathlib.Path(root) / "scripts").mkdir()
        (pathlib.Path(root) / "scripts" / "layers.txt").write_text(table)
        for name, text in files.items():
            path = pathlib.Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return done.returncode, done.stdout


class LayeringCheck(unittest.TestCase):
    def test_trees_that_keep_to_the_table_pass(self):
        cases = {
            "own folder and the folders below": {
                "low/a.h": "#pragma once\n#include <vector>\n",
                "low/a.cpp": '#include "low/a.h"\n',
                "high/b.cpp": '#include "high/b.h"\n#include "low/a.h"\n',
            },
            "Qt where the row names it": {"gui/c.cpp": "#include <QImage>\n#include <QtGui/QPainter>\n"},
            "a nested folder with its own row": {"low/tools/d.cpp": '#include "gui/c.h"\n'},
            "tests, benchmarks and fuzzers use everything": {
                "tests/t.cpp": '#include "high/b.h"\n#include <QApplication>\n#include "tests/support/s.h"\n',
                "bench/b.cpp": '#include "gui/c.h"\n',
                "fuzz/f.cpp": '#include "high/b.h"\n',
            },
        }
        for label, files in cases.items():
            with self.subTest(label):
                status, output = run_check(files)
                self.assertEqual(status, 0, output)

    def test_each_breach_is_named_with_its_file_line_and_include(self):
        cases = [
            ("an include up a layer", {"low/a.cpp": '#include "low/a.h"\n#include "high/b.h"\n'},
             'low/a.cpp:2: includes high/b.h, but low may not use high'),
            ("a sideways include", {"high/b.cpp": '#include "gui/c.h"\n'},
             "high/b.cpp:1: includes gui/c.h, but high may not use gui"),
            ("a folder does not share the row of a folder nested in it", {"low/x.cpp": '#include "gui/c.h"\n'},
             "low/x.cpp:1: includes gui/c.h, but low may not use gui"),
            ("a Qt header outside the Qt folders", {"high/b.cpp": "\n  #  include <QString>\n"},
             "high/b.cpp:2: includes the Qt header <QString>, but high may not use Qt"),
            ("the lower-case Qt header form", {"low/a.cpp": "#include <qglobal.h>\n"},
             "low/a.cpp:1: includes the Qt header <qglobal.h>, but low may not use Qt"),
            ("an include of a folder not in the table", {"high/b.cpp": '#include "tests/support/s.h"\n'},
             "high/b.cpp:1: includes tests/support/s.h, which lies in no folder of the layer table"),
            ("a source folder not in the table", {"other/o.cpp": "int x;\n"},
             "other/o.cpp: lies in no folder of the layer table"),
        ]
        for label, files, breach in cases:
            with self.subTest(label):
                status, output = run_check(files)
                self.assertEqual(status, 1, output)
                self.assertIn(breach, output.splitlines())

    def test_the_project_table_refuses_a_model_file_that_includes_a_view(self):
        table = (SCRIPTS / "layers.txt").read_text()
        status, output = run_check({"model/m.cpp": '#include "display/view.h"\n'}, table)
        self.assertEqual(status, 1, output)
        self.assertIn("model/m.cpp:1: includes display/view.h, but model may not use display", output)
        status, output = run_check({"processing/p.h": "#include <QVector>\n"}, table)
        self.assertEqual(status, 1, output)

    def test_a_row_naming_an_unknown_folder_is_refused(self):
        status, output = run_check({}, "low: nowhere\n")
        self.assertEqual(status, 2, output)
        self.assertIn("row low names folders not in the table: nowhere", output)


if __name__ == "__main__":
    unittest.main()
