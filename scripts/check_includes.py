#!/usr/bin/env python3
"""Checks the includes between folders against the table of HACKING.md.

  check_includes.py SOURCE_ROOT QT_WIDGETS_INCLUDE_DIR

Each feature folder may include only the folders its row names under "may include". Of another
feature folder it may include logic and stores, never a form: a header is a form when it or the
.cpp beside it uses widgets (includes a Qt Widgets header, a header of widgets/, or a header that
does, header by header). A row may also name single headers of a folder ("`customers/X.h`"),
which are then allowed whatever they are; widgets/ is allowed wherever core/ is. Prints every fault and exits 1 when there is one.
"""
import os
import re
import sys

FEATURES = ("customers", "fleet", "money", "office", "printing", "rental")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def read_table(root):
    """folder -> (allowed folders, allowed single headers) from the layout table."""
    rules = {}
    with open(os.path.join(root, "HACKING.md"), encoding="utf-8") as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) != 4 or not re.fullmatch(r"`[a-z]+/`", cells[0]):
                continue
            folder = cells[0].strip("`/")
            names = re.findall(r"`([^`]+)`", cells[3])
            folders = {n.rstrip("/") for n in names if n.endswith("/")}
            # The shared widgets are the other half of the shared library.
            if "core" in folders:
                folders.add("widgets")
            rules[folder] = (folders, {n for n in names if not n.endswith("/")})
    return rules


def sources(root):
    for folder in os.listdir(root):
        top = os.path.join(root, folder)
        if not os.path.isdir(top) or folder.startswith(".") or folder.startswith("build"):
            continue
        for base, _, files in os.walk(top):
            for name in files:
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(base, name), root)


def main():
    root, qt_widgets = sys.argv[1], sys.argv[2]
    widget_headers = set(os.listdir(qt_widgets)) if os.path.isdir(qt_widgets) else set()
    if not widget_headers:
        print(f"no Qt Widgets headers in {qt_widgets}")
        return 1
    files = sorted(sources(root))
    includes = {}
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            includes[path] = INCLUDE.findall(f.read())

    memo = {}

    def uses_widgets(path, seen=()):
        if path in memo:
            return memo[path]
        if path in seen or path not in includes:
            return False
        found = False
        for kind, name in includes[path]:
            if kind == "<" and name.split("/")[-1] in widget_headers and name.split("/")[0] in ("QtWidgets", name):
                found = True
            elif kind == '"' and (name.startswith("widgets/") or
                                  (name.endswith(".h") and uses_widgets(name, seen + (path,)))):
                found = True
            if found:
                break
        memo[path] = found
        return found

    def is_form(header):
        return uses_widgets(header) or uses_widgets(header[:-2] + ".cpp")

    rules = read_table(root)
    faults = []
    for folder in FEATURES:
        if folder not in rules:
            faults.append(f"HACKING.md: the layout table has no row for {folder}/")
    for path in files:
        folder = path.split(os.sep)[0]
        if folder not in FEATURES or folder not in rules:
            continue
        folders, headers = rules[folder]
        for kind, name in includes[path]:
            if kind != '"' or "/" not in name:
                continue
            target = name.split("/")[0]
            if target == folder or name in headers:
                continue
            if target not in folders:
                faults.append(f"{path}: includes {name}, but {folder}/ may not include {target}/")
            elif target in FEATURES and is_form(name):
                faults.append(f"{path}: includes {name}, a form of {target}/ (open it through an opener)")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
