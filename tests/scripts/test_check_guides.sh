#!/usr/bin/env bash
# The guides' check on a small tree: what a guide may name and each fault it names.
set -uo pipefail
checker="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_guides.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p docs rental/contract/save rental/contract/ui rental/lists tests/rental core
cat > rental/contract/save/OrderWrite.h <<'CPP'
// The contract's writer.
bool WriteOrder(int orderId);
class OrderSave { public: void run(); };
CPP
: > rental/contract/save/OrderWrite.cpp
: > rental/contract/ui/frmOrder.h
: > rental/lists/RentListStore.cpp
: > tests/rental/test_orderwrite.cpp
cat > core/Paths.cpp <<'CPP'
// Where a program keeps what it makes: the reports' folder and the seal in it.
QString SealPath() { return ReportsFolder() + "/Sign.jpg"; }
QPushButton* button(int i) { return findChild<QPushButton*>(QStringLiteral("BtnFunc_%1").arg(i)); }
CPP
cat > rental/README.md <<'MD'
# rental/

| room | holds |
|---|---|
| `contract/` | the window (`ui/frmOrder.h`) and its save (`save/OrderWrite`, `WriteOrder`, `OrderSave::run()`) |

Its forms are in each room's `ui/`; its buttons `BtnFunc_0` to `BtnFunc_3`. Tests: `tests/rental/`
(`test_orderwrite`).
MD
cat > HACKING.md <<'MD'
# Working on it
A unit is a header with its `.cpp`: `rental/contract/save/OrderWrite.h` and the list store
`rental/lists/RentListStore`. Patterns are no paths: `<folder>/ui/`, `test_*.cpp`, `db/shop/NNNN_<what>.sql`,
`0100_….sql`; prefixes neither: `orv_`, `db:sI_Order`, `sR_`; nor Qt's names (`QSqlQuery::prepare`,
`QDate::currentDate()`), the standard library's (`std::function`) or a setting (`DBTIMEOUT`).
What a statement does is no name: `INSERT ... RETURNING`, `ExecSQL(sql, {id})`.

```
cmake --build build-test --target orvessa-db   # `NoTargetHere` is the shell's, not a name
```
MD
cat > docs/PIECES.md <<'MD'
# Pieces

### rental/contract/
The window `ui/frmOrder.h` saves through `save/OrderWrite.h`; the seal `Reports/Sign.jpg` is the
program's, in its reports' folder (`Sign.jpg`), and `build-test/apps/Orvessa` the build's. Make a
password's hash with the argon2 program:

    argon2 "$salt" -id -e
MD
run() { python3 "$checker" "$work"; }
out=$(run)
rc=$?
if [ "$rc" = 0 ] && [ -z "$out" ]; then
    echo "ok   every path and name true"
else
    echo "FAIL every path and name true (rc $rc):"
    echo "$out"
    exit 1
fi
# Each fault: a unit that moved, a name that is gone, a folder that never was, a path of the tree
# that only looks like one the program makes, a file the program never makes, a room's path under
# the wrong room, in a folder's guide, HACKING.md and docs/; a fenced command is not read.
sed -i 's#`rental/contract/save/OrderWrite.h`#`rental/contract/OrderWrite.h`#' HACKING.md
sed -i 's#`WriteOrder`#`WriteFigures`#; s#`tests/rental/`#`tests/rentals/`#' rental/README.md
sed -i 's#`Reports/Sign.jpg`#`rental/Sign.jpg`#; s#`save/OrderWrite.h`#`ui/OrderWrite.h`#' docs/PIECES.md
cat >> docs/PIECES.md <<'MD'
The list's argon2 helper is `HashWithArgon`; the program's stamp `Reports/Stamp.jpg`.
MD
out=$(run)
rc=$?
expected="HACKING.md:2: \`rental/contract/OrderWrite.h\`: no file or folder of the tree has this path
docs/PIECES.md:4: \`ui/OrderWrite.h\`: no file or folder of the tree has this path
docs/PIECES.md:4: \`rental/Sign.jpg\`: no file or folder of the tree has this path
docs/PIECES.md:9: \`HashWithArgon\`: the code has no HashWithArgon
docs/PIECES.md:9: \`Reports/Stamp.jpg\`: no file or folder of the tree has this path
rental/README.md:5: \`WriteFigures\`: the code has no WriteFigures
rental/README.md:7: \`tests/rentals/\`: no file or folder of the tree has this path"
if [ "$rc" = 1 ] && [ "$out" = "$expected" ]; then
    echo "ok   faults named"
else
    echo "FAIL faults named (rc $rc):"
    diff <(echo "$expected") <(echo "$out")
    exit 1
fi
