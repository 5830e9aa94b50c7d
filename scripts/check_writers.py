#!/usr/bin/env python3
"""Checks every write of a shop table against the writers that scripts/writers.txt names.

  check_writers.py SOURCE_ROOT [WRITERS_FILE]

A write is an INSERT INTO (an upsert's ON CONFLICT ... DO UPDATE with it), UPDATE, DELETE FROM,
MERGE INTO or TRUNCATE of a table of db/shop/, in a string literal of the product's C++ (every
folder but tests/, bench/ and the build folders) or in the body of a function of db/shop/ as its
latest definition has it (a function dropped since writes nothing). A statement built in SQL is
read as it runs: format('UPDATE %I ...', 'customer') (and %1$I, %s) with its arguments put in,
quote_ident('customer') as the name, and literals joined by ||. The writers' file has a section per
table, "[Table]", and under it one writer a line: a file of the tree or "db:<function>", then what
it writes. The section "[*]" names the writers of a table whose name the statement takes as it runs
("INSERT INTO %1", "UPDATE " + table, format('UPDATE %I', TG_ARGV[0]), quote_ident(p_table)). A
write that its table's section does not name is a fault; so is a named writer that no longer writes
the table, and a section of a table the schema does not have. Prints every fault and exits 1 when
there is one.
"""
import os
import re
import sys

# A name the statement takes as it runs: Qt's %1, and what a format() or quote_ident() argument
# that is no literal leaves (see resolved_sql).
DYNAMIC = "%I"
NAME = r"(?:(?:dbo|public)\.)?\"?(%\d+|%I|[A-Za-z_][A-Za-z0-9_]*)"
WRITE = re.compile(r"\b(insert\s+into|update|delete\s+from|merge\s+into)\s+(?:only\s+)?" + NAME, re.I)
# TRUNCATE [TABLE] [ONLY] a, b ...: every table of its list.
TRUNCATE = re.compile(r"\btruncate\s+(?:table\s+)?((?:(?:only\s+)?" + NAME.replace("(%", "(?:%")
                      + r"\s*,\s*)*(?:only\s+)?" + NAME.replace("(%", "(?:%") + ")", re.I)
OPEN_END = re.compile(r"(?<!for )(?<!do )\b(insert\s+into|update|delete\s+from|merge\s+into|truncate(?:\s+table)?)"
                      r"\s+$", re.I)
# format()'s conversions: %[position$][flags][width]type.
FORMAT_SPEC = re.compile(r"%(?:(\d+)\$)?[-]?(?:\d+|\*)?([sIL%])")
TABLE = re.compile(r"\bcreate\s+table\s+(?:if\s+not\s+exists\s+)?(?:(?:dbo|public)\.)?\"?(\w+)", re.I)
FUNCTION = re.compile(r"\bcreate\s+(?:or\s+replace\s+)?function\s+(?:(?:dbo|public)\.)?\"?(\w+)", re.I)
DOLLAR = re.compile(r"\$(\w*)\$")
DROP = re.compile(r"\bdrop\s+function\s+(?:if\s+exists\s+)?(?:(?:dbo|public)\.)?\"?(\w+)", re.I)
# A C++ string literal, raw or plain; the rest of a line after // and /* */ blocks are comments.
CPP_TOKEN = re.compile(r'R"([^(\s]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'|//[^\n]*|/\*.*?\*/',
                       re.S)
SKIPPED = ("tests", "bench", "db", "docs", "scripts", "cmake")
ANY_TABLE = "*"


def shop_files(root):
    """db/shop's migrations, in its folder and its rooms, in the order they run: by file name."""
    folder = os.path.join(root, "db", "shop")
    found = []
    for base, dirs, files in os.walk(folder):
        found += [(name, os.path.join(base, name)) for name in files if name.endswith(".sql")]
    return [path for _, path in sorted(found)]


def schema_tables(root):
    tables = set()
    for path in shop_files(root):
        with open(path, encoding="utf-8") as f:
            tables.update(t.lower() for t in TABLE.findall(strip_sql_comments(f.read())))
    return tables


def strip_sql_comments(text):
    return re.sub(r"--[^\n]*", "", text)


def cpp_literals(text):
    """The statement texts of a C++ file: adjacent literals joined, as the compiler joins them."""
    pieces, last_end = [], None
    for m in CPP_TOKEN.finditer(text):
        literal = m.group(2) if m.group(2) is not None else m.group(3)
        if literal is None:
            last_end = None
            continue
        if last_end is not None and text[last_end:m.start()].strip() == "" and pieces:
            pieces[-1] += literal
        else:
            pieces.append(literal)
        last_end = m.end()
    return pieces


def sql_literal_end(text, start):
    """The end of the SQL literal whose opening quote stands at `start` ('' inside it is a quote),
    and its value; a literal continued on the next line ('a'\n'b') is one."""
    value, i = "", start
    while True:
        j = i + 1
        while True:
            k = text.find("'", j)
            if k < 0:
                return len(text), value + text[i + 1:]
            if text.startswith("''", k):
                j = k + 2
                continue
            break
        value += text[i + 1:k].replace("''", "'")
        m = re.match(r"[ \t]*\n\s*'", text[k + 1:])
        if not m:
            return k + 1, value
        i = k + m.end()


def call_arguments(text, start):
    """The arguments of a call whose "(" stands just before `start`, as texts, and the end of the
    call; quotes and parentheses inside an argument are kept whole."""
    args, depth, i, begin = [], 0, start, start
    while i < len(text):
        c = text[i]
        if c == "'":
            i = sql_literal_end(text, i)[0]
            continue
        if c == "(":
            depth += 1
        elif c == ")":
            if depth == 0:
                args.append(text[begin:i].strip())
                return args, i + 1
            depth -= 1
        elif c == "," and depth == 0:
            args.append(text[begin:i].strip())
            begin = i + 1
        i += 1
    args.append(text[begin:].strip())
    return args, len(text)


def literal_value(arg):
    """The value of an argument that is one literal ('customer', E'customer', 'x'::text), else None."""
    m = re.match(r"[eE]?'", arg)
    if not m:
        return None
    end, value = sql_literal_end(arg, m.end() - 1)
    rest = arg[end:].strip()
    return value if rest == "" or re.fullmatch(r"::\s*(?:text|varchar|name|regclass)", rest, re.I) else None


def quoted(value):
    return "'" + value.replace("'", "''") + "'"


def formatted(fmt, args):
    """format(fmt, args...) as it runs: a literal argument put in, any other one DYNAMIC."""
    out, nxt, last = [], 0, 0
    for m in FORMAT_SPEC.finditer(fmt):
        out.append(fmt[last:m.start()])
        last = m.end()
        if m.group(2) == "%":
            out.append("%")
            continue
        index = int(m.group(1)) - 1 if m.group(1) else nxt
        nxt = index + 1
        value = literal_value(args[index]) if index < len(args) else None
        out.append(DYNAMIC if value is None else value)
    out.append(fmt[last:])
    return "".join(out)


def resolved_sql(text):
    """SQL text with the statements it builds as it runs: each format() and quote_ident() call
    replaced by the literal it makes, the literals that || joins made one, and a literal that ends
    in a write joined to a name that no literal gives (|| p_table) followed by DYNAMIC."""
    out, i = [], 0
    call = re.compile(r"\b(format|quote_ident)\s*\(|'", re.I)
    while True:
        m = call.search(text, i)
        if not m:
            out.append(text[i:])
            break
        out.append(text[i:m.start()])
        if m.group(0) == "'":
            end = sql_literal_end(text, m.start())[0]
            out.append(text[m.start():end])
            i = end
            continue
        args, end = call_arguments(text, m.end())
        if m.group(1).lower() == "format":
            fmt = literal_value(args[0]) if args else None
            out.append(quoted(formatted(fmt, [resolved_sql(a) for a in args[1:]])) if fmt is not None
                       else text[m.start():end])
        else:
            value = literal_value(resolved_sql(args[0])) if args else None
            out.append(quoted(DYNAMIC if value is None else value))
        i = end
    text = "".join(out)
    text = re.sub(r"'\s*\|\|\s*'", "", text)
    return re.sub(r"(?<!do )(?<!do\n)(\b(?:insert\s+into|update|delete\s+from|merge\s+into|truncate(?:\s+table)?)\s*)'\s*\|\|",
                  lambda m: m.group(1) + " " + DYNAMIC + "' ||", text, flags=re.I)


def writes_in(statement, tables):
    statement = resolved_sql(statement)
    # A statement that goes on with a table the code joins in ("UPDATE " + table(kind)).
    if OPEN_END.search(statement):
        yield ANY_TABLE
    names = [m.group(2) for m in WRITE.finditer(statement)]
    for m in TRUNCATE.finditer(statement):
        names += re.findall(NAME, m.group(1))
    for name in names:
        if name.startswith("%"):
            yield ANY_TABLE
        elif name.lower() in tables:
            yield name.lower()


def product_writes(root, tables):
    """(table, writer) for every write of the product's C++ and db/shop's functions."""
    found = set()
    for base, dirs, files in os.walk(root):
        rel = os.path.relpath(base, root)
        if rel == ".":
            dirs[:] = [d for d in dirs if not d.startswith((".", "build")) and d not in SKIPPED]
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(base, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            writer = os.path.relpath(path, root).replace(os.sep, "/")
            for literal in cpp_literals(text):
                found.update((t, writer) for t in writes_in(literal, tables))
    # A function writes what its latest definition writes; one dropped since writes nothing.
    functions = {}
    for path in shop_files(root):
        with open(path, encoding="utf-8") as f:
            text = strip_sql_comments(f.read())
        events = [(m.start(), "create", m) for m in FUNCTION.finditer(text)]
        events += [(m.start(), "drop", m) for m in DROP.finditer(text)]
        for _, kind, m in sorted(events, key=lambda e: e[0]):
            function = m.group(1).lower()
            if kind == "drop":
                functions.pop(function, None)
                continue
            opening = DOLLAR.search(text, m.end())
            if not opening:
                continue
            end = text.find(opening.group(0), opening.end())
            body = text[opening.end():end if end >= 0 else len(text)]
            functions[function] = set(writes_in(body, tables))
    for function, written in functions.items():
        found.update((t, "db:" + function) for t in written)
    return found


def read_writers(path):
    """table (lower case) -> {writer: line number}, the tables' names as written, and the faults
    of the file itself."""
    sections, names, faults, current = {}, {}, [], None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1].strip().lower()
                names.setdefault(current, line[1:-1].strip())
                if current in sections:
                    faults.append(f"{path}:{number}: [{line[1:-1]}] stands twice")
                sections.setdefault(current, {})
                continue
            if current is None:
                faults.append(f"{path}:{number}: a writer before any [table]")
                continue
            writer = line.split()[0]
            if writer.startswith("db:"):
                writer = writer.lower()
            sections[current][writer] = number
    return sections, names, faults


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    listing = argv[2] if len(argv) == 3 else os.path.join(root, "scripts", "writers.txt")
    tables = schema_tables(root)
    sections, names, faults = read_writers(listing)
    found = product_writes(root, tables)
    for table in sorted(set(sections) - tables - {ANY_TABLE}):
        faults.append(f"{listing}: [{names[table]}] is no table of db/shop/")
    for table, writer in sorted(found):
        if writer not in sections.get(table, {}):
            what = "a table that the code names" if table == ANY_TABLE else names.get(table, table)
            faults.append(f"{writer} writes {what}, and {listing} does not name it as a writer of it")
    for table, writers in sorted(sections.items()):
        for writer, number in sorted(writers.items()):
            if (table, writer) not in found:
                faults.append(f"{listing}:{number}: {writer} no longer writes [{names[table]}]")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
