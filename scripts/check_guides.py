#!/usr/bin/env python3
"""Checks that the guides name what the tree holds.

  check_guides.py SOURCE_ROOT

The guides are README.md (the top one and each folder's), HACKING.md and docs/*.md. Each text in
backticks outside a fenced block is read as one of:
- a path (it holds a "/" or ends in a file's suffix): a file or folder of the tree, from the top,
  from the guide's folder or from a folder the guide names (a room's table row, a section's
  heading); a unit's path without its suffix (rental/contract/save/OrderWrite) stands for its .h or
  .cpp, a folder of one part (ui/) for a kind of folder that the tree holds somewhere, and a file's
  name alone for a file anywhere in the tree. A path outside the tree whose name (its last part)
  the code's text holds, as a program makes or reads it where it runs (Reports/Sign.jpg), is no
  fault unless it starts in a folder of the tree.
- a name (an identifier, "A::b", "T.Column", "f()"): each part a word of the code (the C++, SQL,
  CMake, Python and shell files, the guides left out), the name of a folder (a test's group) or the
  stem of a file (a test program's test_<thing>);
- anything else (a statement, a command line, a snippet, a text of the program) is not read.
A name that the guide's own code blocks show (a command, a package) is one of theirs, not the code's;
an array's element (BtnFunc_0) is known by its name.
Skipped as kinds, never case by case: patterns and placeholders (*, <...>, [...], {...}, NNNN,
YYYY, an ellipsis), a file's suffix alone (.xlsx), a prefix or suffix ("db:", "orv_", a name that starts or
ends in "_" or "-", an array's Name_N), the build's folders (build*/), addresses (http:), absolute
and home paths, the names of Qt (Q and a capital, Qt::, qt_) and of the standard library (std::),
and keys in capitals (DBTIMEOUT, the settings' and the environment's). Prints every fault and
exits 1 when there is one.
"""
import os
import re
import sys

CODE_SUFFIXES = (".h", ".cpp", ".sql", ".py", ".sh", ".cmake", ".in", ".ui", ".qrc", ".json", ".xml", ".conf")
# A text without a "/" is a path when it ends in one of these.
PATH_SUFFIXES = (".h", ".cpp", ".md", ".sql", ".py", ".sh", ".cmake", ".txt", ".xlsx", ".xls", ".png", ".jpg",
                 ".svg", ".qrc", ".ui", ".json", ".in", ".ini", ".log", ".env", ".html", ".csv", ".pdf", ".zip")
BACKTICK = re.compile(r"`([^`\n]+)`")
FENCE = re.compile(r"^\s*```")
HEADING = re.compile(r"^#+\s+(.*)$")
NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(?:(?:::|\.|->)~?[A-Za-z_][A-Za-z0-9_]*)*(?:\(\))?$")
WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
FOLDER_WORD = re.compile(r"[\w./-]+/")


def guides(root):
    found = []
    for base, dirs, files in os.walk(root):
        rel = os.path.relpath(base, root).replace(os.sep, "/")
        dirs[:] = [d for d in dirs if d != ".git" and not d.startswith("build")]
        for name in files:
            if name == "README.md" or (rel == "." and name == "HACKING.md") or \
                    (rel == "docs" and name.endswith(".md")):
                found.append(name if rel == "." else f"{rel}/{name}")
    return sorted(found)


class Tree:
    """The files and folders of the tree, the words of its code and the code's text."""

    def __init__(self, root):
        self.files, self.folders, self.words, texts = set(), set(), set(), []
        for base, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if d != ".git" and not d.startswith("build")]
            rel = os.path.relpath(base, root).replace(os.sep, "/")
            if rel != ".":
                self.folders.add(rel)
            for name in names:
                self.files.add(name if rel == "." else f"{rel}/{name}")
                if name.endswith(CODE_SUFFIXES) or name == "CMakeLists.txt":
                    with open(os.path.join(base, name), encoding="utf-8", errors="replace") as f:
                        text = f.read()
                    self.words.update(WORD.findall(text))
                    texts.append(text)
        self.text = "\n".join(texts)
        self.basenames = {os.path.basename(f) for f in self.files}
        self.stems = {os.path.splitext(b)[0] for b in self.basenames}
        self.leaves = {os.path.basename(d) for d in self.folders}
        self.tops = {d for d in self.folders if "/" not in d}

    def has(self, path):
        return path in self.files or path in self.folders or \
            (not os.path.splitext(path)[1] and (f"{path}.h" in self.files or f"{path}.cpp" in self.files))


def join(folder, path):
    return os.path.normpath(os.path.join(folder, path)).replace(os.sep, "/") if folder else os.path.normpath(path)


def skipped(text):
    if any(c in text for c in "*<>[]{}\u2026") or "..." in text or "NNNN" in text or "YYYY" in text:
        return True  # a pattern or a placeholder
    if text.startswith(("/", "~", "$", "%", "build", "db:", "orv_", "http:", "https:")):
        return True
    if re.fullmatch(r"\.\w+", text):
        return True  # a suffix
    if text.startswith("_") or text.endswith(("_", "-", "_N")):
        return True  # a prefix or a suffix, an array's name
    return False


def is_path(text):
    return " " not in text and ("/" in text or text.lower().endswith(PATH_SUFFIXES))


def external(part):
    return bool(re.match(r"Q[A-Z]", part)) or part in ("Qt", "std", "qt") or part.startswith("qt_") \
        or (part.isupper() and len(part) > 1)


def contexts(tree, guide, lines):
    """The guide's folder and every folder of the tree that the guide names."""
    folder = os.path.dirname(guide)
    found = {"", folder}
    for line in lines:
        m = HEADING.match(line)
        named = FOLDER_WORD.findall(m.group(1)) if m else []
        named += [t for t in BACKTICK.findall(line) if t.endswith("/")]
        for name in named:
            for start in (folder, ""):
                path = join(start, name.rstrip("/"))
                if path in tree.folders:
                    found.add(path)
    return found


def path_fault(tree, text, places):
    path = text.split("#", 1)[0].rstrip("/")
    if any(tree.has(join(place, path)) for place in places):
        return None
    parts = path.split("/")
    if len(parts) == 1 and (path in tree.basenames or (text.endswith("/") and path in tree.leaves)):
        return None
    # Where a program runs: what it makes or reads there, named by the code's text.
    first = parts[0]
    in_tree = first in tree.tops or any(join(place, first) in tree.folders for place in places)
    if not in_tree and parts[-1] in tree.text:
        return None
    return "no file or folder of the tree has this path"


def known(tree, part, shown):
    # A folder's name counts too: a test's group is its folder's (updater_ui.Brannic.x).
    if part in tree.words or part in tree.stems or part in tree.leaves or part in shown or external(part):
        return True
    # An array's element (BtnFunc_0), its name made in the code ("BtnFunc_%1").
    m = re.fullmatch(r"(\w+_)\d+", part)
    return bool(m) and (m.group(1) in tree.words or m.group(1)[:-1] in tree.words)


def name_fault(tree, text, shown):
    parts = WORD.findall(text)
    if "::" in text and external(parts[0]):
        return None
    missing = [p for p in parts if not known(tree, p, shown)]
    return f"the code has no {', '.join(missing)}" if missing else None


def shown_commands(lines):
    """The words of the guide's code blocks (fenced, or indented after a blank line): the commands
    and programs it shows, which are no names of the code."""
    words, fenced, indented, after_blank = set(), False, False, True
    for line in lines:
        if FENCE.match(line):
            fenced = not fenced
            continue
        if not line.strip():
            after_blank = True
            continue
        indented = line.startswith(("    ", "\t")) and (indented or after_blank)
        after_blank = False
        if fenced or indented:
            words.update(WORD.findall(line))
    return words


def faults_of(root):
    tree = Tree(root)
    faults = []
    for guide in guides(root):
        with open(os.path.join(root, guide), encoding="utf-8") as f:
            lines = f.read().split("\n")
        places = contexts(tree, guide, lines)
        shown = shown_commands(lines)
        in_fence = False
        for number, line in enumerate(lines, 1):
            if FENCE.match(line):
                in_fence = not in_fence
                continue
            if in_fence:
                continue
            for text in BACKTICK.findall(line):
                text = text.strip()
                if not text or skipped(text):
                    continue
                if is_path(text):
                    fault = path_fault(tree, text, places)
                elif NAME.match(text):
                    fault = name_fault(tree, text, shown)
                else:
                    continue
                if fault:
                    faults.append(f"{guide}:{number}: `{text}`: {fault}")
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = faults_of(argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
