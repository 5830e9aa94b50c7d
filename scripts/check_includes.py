#!/usr/bin/env python3
"""Checks every include between the suite's libraries against their link lines.

  check_includes.py SOURCE_ROOT QT_WIDGETS_INCLUDE_DIR

A file belongs to the library of its folder: core/ orv_core, widgets/ orv_widgets, widgets/web/
orv_web, wiring/ orv_wiring (the features' screens and openers), shell/ orv_shell. A folder whose CMakeLists.txt says orvessa_feature(NAME ROOM...) is
NAME's, with the rooms it names: its ui/ folders (its own or a room's) orv_NAME_ui, the rest
orv_NAME; the nearest such folder above a file holds it, so a room with a declaration of its own
(callerid/server/) is a library pair of its own. The CMakeLists.txt files' link lines are the
dependency table: a file may include a header of its own library or of a library that its library
links (PUBLIC or PRIVATE), directly or through another. Four rules hold beyond the link lines: no
forms library includes another top folder's forms but comms/ui's (screens open each other through
openers), no file of a library without widgets includes a Qt Widgets or Print Support header, no
file outside widgets/web/ includes a Qt WebEngine header, and a feature's rooms point one way.

A room is a folder that orvessa_feature names, with its ui/ and any folder named inside it
(rental/contract/save/ is the contract's); the feature's own folder (its ui/ and any folder it does
not name) is one room more, ordered among the others like any of them. When the
includes between rooms close a loop (upkeep includes vehicles, vehicles includes upkeep), the check
prints the loop and one include of each of its steps; a room below opens a screen above it through
an opener. A folder whose guide (its README.md) says that "each includes only the rooms listed
before it" has its rooms bottom to top in the order orvessa_feature names them: an include of a room
named later is refused, loop or not (its own files stand outside that order).

A unit is a header with the .cpp beside it. No two units include each other, directly or round a
loop, in one room or across libraries: the check prints each such loop as it prints a loop of
rooms, with one include of each step. Prints every fault and exits 1 when there is one.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
LINK = re.compile(r"target_link_libraries\s*\(([^)]*)\)", re.S)
FEATURE = re.compile(r"orvessa_feature\s*\(([^)]*)\)")
LIBRARY = re.compile(r"orvessa_library\s*\(\s*(\w+)")
EXECUTABLE = re.compile(r"add_executable\s*\(\s*(\w+)\s+([^\s)]+)")
FOLDERS = ("core", "widgets", "wiring", "shell")
SHOWS_NOTHING = ("orv_core",)
# The forms the main program shares with the side programs: the one forms library that another
# folder's forms may include.
SHARED_FORMS = ("orv_comms_ui",)
# A guide's promise that its folder's rooms stand in the order orvessa_feature names them.
ORDER_PROMISE = "each includes only the rooms listed before it"


class Features(dict):
    """folder of the tree -> the feature whose libraries hold it (its own folder and its rooms)."""

    def __init__(self):
        super().__init__()
        self.rooms = {}  # a feature's own folder -> the folders of its rooms
        self.ordered = {}  # a feature's own folder -> the guide that orders its rooms

    def room(self, path):
        """(feature folder, room folder) of a path: the feature's own folder stands for itself."""
        folders = [f for f in self.rooms if path.startswith(f + "/")]
        if not folders:
            return None, None
        folder = max(folders, key=len)
        rooms = [room for room in self.rooms[folder] if path.startswith(room + "/")]
        # A folder named inside a room is part of it.
        return folder, min(rooms, key=len) if rooms else folder

    def names(self):
        return set(self.values())

    def tops(self):
        return sorted({d.split("/")[0] for d in self})

    def holder(self, parts):
        """(feature, parts below its folder) for a path's parts, or (None, None)."""
        for n in range(len(parts) - 1, 0, -1):
            name = self.get("/".join(parts[:n]))
            if name:
                return name, parts[n:]
        return None, None


def library_of(path, features):
    """The library a path of the tree belongs to, or None for what is no library's."""
    parts = path.split("/")
    top = parts[0]
    if top == "widgets" and len(parts) > 2 and parts[1] == "web":
        return "orv_web"
    if top in FOLDERS:
        return "orv_" + top
    name, rest = features.holder(parts)
    if name:
        # A side program's main (<folder>/<Name>/main.cpp) may use what its forms library does.
        if len(rest) == 2 and rest[1] == "main.cpp":
            return f"orv_{name}_ui"
        return f"orv_{name}_ui" if "ui" in rest[:-1] else f"orv_{name}"
    return None


def read_links(root):
    """library -> libraries it links, and the features' folders, from every CMakeLists.txt."""
    links, features = {}, Features()
    for base, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
        if "CMakeLists.txt" not in files:
            continue
        folder = os.path.relpath(base, root).replace(os.sep, "/")
        with open(os.path.join(base, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for words in FEATURE.findall(text):
            name, *rooms = words.split()
            features[folder] = name
            features.rooms[folder] = [f"{folder}/{room}" for room in rooms]
            guide = os.path.join(base, "README.md")
            if os.path.isfile(guide):
                with open(guide, encoding="utf-8") as g:
                    if ORDER_PROMISE in " ".join(g.read().split()).lower():
                        features.ordered[folder] = f"{folder}/README.md"
            for room in rooms:
                features[f"{folder}/{room}"] = name
            links.setdefault(f"orv_{name}", set()).add("orv_core")
            links.setdefault(f"orv_{name}_ui", set()).update({"orv_widgets", f"orv_{name}"})
        for name in LIBRARY.findall(text):
            links.setdefault(name, set())
        for body in LINK.findall(text):
            words = body.split()
            if words:
                links.setdefault(words[0], set()).update(w for w in words[1:] if w.startswith("orv_"))
    return links, features


def read_programs(root):
    """source path -> program, for the mains that a feature folder builds (sms/Pellum/main.cpp)."""
    programs = {}
    for base, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
        if "CMakeLists.txt" not in files:
            continue
        with open(os.path.join(base, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for name, source in EXECUTABLE.findall(text):
            path = os.path.relpath(os.path.join(base, source), root).replace(os.sep, "/")
            programs[path] = name
    return programs


def closure(links, lib):
    seen, todo = set(), [lib]
    while todo:
        for nxt in links.get(todo.pop(), ()):
            if nxt not in seen:
                seen.add(nxt)
                todo.append(nxt)
    return seen


def sources(root, features):
    for top in FOLDERS + tuple(features.tops()):
        for base, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if not d.startswith(".")]
            for name in files:
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(base, name), root).replace(os.sep, "/")


def room_loops(steps):
    return loops(steps, "rooms", "a room below opens one above through an opener")


def unit_loops(steps):
    return loops(steps, "units", "put what they need of each other into a header of its own, or call back "
                                 "through an interface below them")


def upward_includes(steps, features):
    """Faults for the includes of a room named later in a folder whose guide orders its rooms."""
    faults = []
    for (a, b), (path, name) in sorted(steps.items()):
        folder = features.room(path)[0]
        guide = features.ordered.get(folder)
        order = [r for r in features.rooms[folder] if not any(r.startswith(o + "/") for o in features.rooms[folder])]
        if not guide or a not in order or b not in order or order.index(b) < order.index(a):
            continue
        faults.append(f"{path}: includes {name}, but {b} stands above {a}: {guide} has each room include only "
                      f"those before it ({', '.join(r[len(folder) + 1:] for r in order)})")
    return faults


def loops(steps, what, advice):
    """Faults for the loops among `what` (rooms or units): steps is {(a, b): (file, header)}, the
    first include found of each step; one loop is named for each group that reach each other."""
    ahead = {}
    for a, b in steps:
        ahead.setdefault(a, set()).add(b)
        ahead.setdefault(b, set())

    def reach(start):
        seen, todo = {start}, [start]
        while todo:
            for nxt in ahead[todo.pop()]:
                if nxt not in seen:
                    seen.add(nxt)
                    todo.append(nxt)
        return seen

    faults, named = [], set()
    for room in sorted(ahead):
        if room in named:
            continue
        group = {r for r in reach(room) if room in reach(r)}
        if len(group) < 2:
            continue
        named |= group
        # The shortest way from the group's first room back to itself.
        back, todo = {}, [room]
        while room not in back:
            nxt_todo = []
            for r in todo:
                for nxt in sorted(ahead[r] & group):
                    if nxt not in back:
                        back[nxt] = r
                        nxt_todo.append(nxt)
            todo = nxt_todo
        loop, r = [room], back[room]
        while r != room:
            loop.append(r)
            r = back[r]
        loop = [room] + loop[1:][::-1] + [room]
        faults.append(f"{what} in a loop: " + " -> ".join(loop) + f" ({advice})")
        for a, b in zip(loop, loop[1:]):
            path, name = steps[(a, b)]
            faults.append(f"  {a} -> {b}: {path} includes {name}")
        if len(group) > len(loop) - 1:
            faults.append(f"  and round other loops with them: {', '.join(sorted(group - set(loop)))}")
    return faults


def main():
    root, qt_widgets = sys.argv[1], sys.argv[2]
    widget_headers = set(os.listdir(qt_widgets)) if os.path.isdir(qt_widgets) else set()
    # A printer is the screen side's too: Print Support comes with the shared widgets.
    print_support = os.path.join(os.path.dirname(qt_widgets), "QtPrintSupport")
    if os.path.isdir(print_support):
        widget_headers |= set(os.listdir(print_support))
    if not widget_headers:
        print(f"no Qt Widgets headers in {qt_widgets}")
        return 1
    links, features = read_links(root)
    programs = read_programs(root)
    faults, steps, unit_steps = [], {}, {}
    files = sorted(sources(root, features))
    units = {os.path.splitext(path)[0] for path in files}
    for path in files:
        # A program's main links what its own link line names.
        own = programs.get(path) or library_of(path, features)
        if own not in links:
            continue  # a folder built by no library (the template maker)
        reach = closure(links, own)
        shows_nothing = own in SHOWS_NOTHING or (own[4:] in features.names())
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            found = INCLUDE.findall(f.read())
        for kind, name in found:
            if kind == "<":
                qt = name.split("/")
                if qt[-1].startswith("QWebEngine") and own != "orv_web":
                    faults.append(f"{path}: includes <{name}>; a page shows through widgets/web/PageView")
                    continue
                if shows_nothing and qt[-1] in widget_headers and qt[0] in ("QtWidgets", "QtPrintSupport", name):
                    faults.append(f"{path}: includes <{name}>, but {own} shows nothing")
                continue
            unit, there_unit = os.path.splitext(path)[0], os.path.splitext(name)[0]
            if there_unit != unit and there_unit in units:
                unit_steps.setdefault((unit, there_unit), (path, name))
            folder, room = features.room(path)
            there = features.room(name)
            if folder and there[0] == folder and there[1] != room:
                steps.setdefault((room, there[1]), (path, name))
            other = library_of(name, features)
            if other is None or other == own:
                continue
            if other not in reach:
                faults.append(f"{path}: includes {name} of {other}, which {own} does not link")
            elif own.endswith("_ui") and other.endswith("_ui") and other not in SHARED_FORMS \
                    and name.split("/")[0] != path.split("/")[0]:
                faults.append(f"{path}: includes {name}, a form of {name.split('/')[0]}/ (open it through an opener)")
    faults += upward_includes(steps, features)
    faults += room_loops(steps)
    faults += unit_loops(unit_steps)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
