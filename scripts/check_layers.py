#!/usr/bin/env python3
"""Holds the includes of the source folders to the layer table in scripts/layers.txt.

Every "#include" of every C++ file in a folder of the table is checked: a quoted include
must lie in the file's own folder or one its row allows, and a Qt header (<Q...>) is
allowed only where the row names Qt. Each breach is printed as "file:line: includes X,
but F may not use G"; the exit status is 1 when there is any, 2 when the table cannot be
read, 0 otherwise.

    check_layers.py [root]   (the project root, by default the folder above this script)
"""

import os
import pathlib
import re
import sys

UNCHECKED = {"tests", "bench", "fuzz", "build"}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT = "Qt"


def read_table(path):
    """The table's rows: folder -> the set of folders it may include."""
    table = {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        folder, sep, allowed = line.partition(":")
        if not sep or not folder.strip():
            raise ValueError(f"{path}:{number}: expected 'folder: allowed folders'")
        table[folder.strip()] = set(allowed.split())
    for folder, allowed in table.items():
        unknown = allowed - set(table) - {QT}
        if unknown:
            raise ValueError(f"{path}: row {folder} names folders not in the table: {' '.join(sorted(unknown))}")
    return table


def folder_of(relative_path, folders):
    """The longest folder of the table that holds the path, or None."""
    best = None
    for folder in folders:
        if relative_path == folder or relative_path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def is_qt_header(name):
    """<QImage>, <QtGui/QImage> and the lower-case <qimage.h> forms."""
    return name.startswith("Q") or re.fullmatch(r"q[a-z0-9_]+\.h", name) is not None


def checked_files(root):
    """The C++ files of the source folders, as paths relative to the root, in order."""
    for directory, subdirectories, files in os.walk(root):
        relative_directory = pathlib.Path(directory).relative_to(root)
        if relative_directory == pathlib.Path("."):
            subdirectories[:] = [d for d in subdirectories if d not in UNCHECKED and not d.startswith(".")]
        subdirectories.sort()
        for name in sorted(files):
            if pathlib.Path(name).suffix in SOURCE_SUFFIXES and relative_directory != pathlib.Path("."):
                yield (relative_directory / name).as_posix()


def breaches(root, table):
    """Every include of the checked files that its folder's row does not allow."""
    found = []
    for relative in checked_files(root):
        folder = folder_of(relative, table)
        if folder is None:
            found.append(f"{relative}: lies in no folder of the layer table")
            continue
        for number, line in enumerate((root / relative).read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, name = match.group(1) == '"', match.group(2)
            if quoted:
                target = folder_of(name, table)
                if target is None:
                    found.append(f"{relative}:{number}: includes {name}, which lies in no folder of the layer table")
                elif target != folder and target not in table[folder]:
                    found.append(f"{relative}:{number}: includes {name}, but {folder} may not use {target}")
            elif is_qt_header(name) and QT not in table[folder]:
                found.append(f"{relative}:{number}: includes the Qt header <{name}>, but {folder} may not use Qt")
    return found


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    try:
        table = read_table(root / "scripts" / "layers.txt")
    except (OSError, ValueError) as error:
        print(f"layering check: {error}")
        return 2
    found = breaches(root, table)
    for line in found:
        print(line)
    if found:
        print(f"layering check: {len(found)} include(s) against scripts/layers.txt")
        return 1
    print("layering check: every include keeps to scripts/layers.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
