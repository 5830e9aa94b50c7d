#!/usr/bin/env python3
"""Says which libraries each test program links, from what it includes.

  test_links.py SOURCE_ROOT QT_WIDGETS_INCLUDE_DIR TEST_SOURCE...

Prints one line per test: "SOURCE|KIND|LIB,LIB...", KIND "logic" (no widget reached: the logic
test main, and configure refuses a widget linked) or "widgets" (a QApplication). The includes are
followed through the test folders' own helper headers, so a helper that opens a form counts.
"""
import os
import re
import sys

# The libraries and their folders as the include check reads them from the build files.
from check_includes import library_of, read_links

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Test support headers that drive widgets.
WIDGET_SUPPORT = {"DialogScript.h", "TypeText.h"}


def library(header, features):
    """The library of a header and whether it shows something."""
    lib = library_of(header, features)
    if lib is None:
        return None, False
    return lib, lib.endswith("_ui") or lib in ("orv_widgets", "orv_web", "orv_wiring", "orv_shell")


def main():
    root, qt_widgets = sys.argv[1], sys.argv[2]
    widget_headers = set(os.listdir(qt_widgets))
    _, features = read_links(root)
    # Print Support comes with the shared widgets.
    print_support = os.path.join(os.path.dirname(qt_widgets), "QtPrintSupport")
    if os.path.isdir(print_support):
        widget_headers |= set(os.listdir(print_support))
    support = os.path.join(root, "tests", "support")
    for src in sys.argv[3:]:
        libs, gui, seen, todo = [], False, set(), [src]
        while todo:
            path = todo.pop()
            if path in seen:
                continue
            seen.add(path)
            with open(path, encoding="utf-8", errors="replace") as f:
                names = INCLUDE.findall(f.read())
            for kind, name in names:
                if kind == "<":
                    qt = name.split("/")[-1]
                    lib = "orv_web" if qt.startswith("QWebEngine") else \
                        "orv_widgets" if qt in widget_headers and name.split("/")[0] in ("QtWidgets", "QtPrintSupport", name) else None
                    if lib:
                        gui = True
                        if lib not in libs:
                            libs.append(lib)
                    continue
                if os.path.basename(name) in WIDGET_SUPPORT:
                    gui = True
                lib, shows = library(name, features)
                if lib:
                    gui = gui or shows
                    if lib not in libs:
                        libs.append(lib)
                    continue
                # A helper header of the tests: beside the includer, under the root, or in support.
                for base in (os.path.dirname(path), root, support):
                    candidate = os.path.normpath(os.path.join(base, name))
                    if os.path.isfile(candidate) and candidate.startswith(os.path.join(root, "tests")):
                        todo.append(candidate)
                        break
        print(f"{src}|{'widgets' if gui else 'logic'}|{','.join(libs)}")


if __name__ == "__main__":
    main()
