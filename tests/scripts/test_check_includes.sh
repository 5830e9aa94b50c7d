#!/usr/bin/env bash
# The include check on a small tree: what it lets through and each kind of fault it names.
set -uo pipefail
checker="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_includes.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/qt/QtWidgets" "$work/src"/{core,widgets,customers,fleet,money,office,printing,rental,shell}
touch "$work/qt/QtWidgets/QDialog" "$work/qt/QtWidgets/QLineEdit"
cd "$work/src"
cat > HACKING.md <<'MD'
| folder | library | holds | may include |
|---|---|---|---|
| `core/` | `orv_core` | shared | Qt only |
| `printing/` | `orv_printing` | prints | `core/` |
| `office/` | `orv_office` | staff | `core/` |
| `customers/` | `orv_customers` | customers | `core/` |
| `fleet/` | `orv_fleet` | cars | `core/`, `customers/` |
| `rental/` | `orv_rental` | contracts | `core/`, `fleet/`, `printing/`, and `customers/Panel.h` |
| `money/` | `orv_money` | money | `core/`, `customers/` |
MD
inc() { printf '#include %s\n' "${@:2}" > "$1"; }
inc core/Plain.h '<QString>'
inc core/Box.h '<QLineEdit>'
inc fleet/Store.h '"core/Plain.h"'
inc fleet/dlgPick.h '<QDialog>'
inc fleet/Grid.h '"core/Plain.h"'
inc fleet/Grid.cpp '"fleet/Grid.h"' '"core/Box.h"'
inc fleet/Shared.h '"widgets/Panel.h"'
inc fleet/Own.cpp '"fleet/dlgPick.h"' '"customers/Store.h"' '"widgets/Panel.h"'
inc customers/Store.h '<QString>'
inc customers/Panel.h '<QDialog>'
inc printing/dlgPaint.h '<QImage>'
inc rental/Fine.cpp '"fleet/Store.h"' '"printing/dlgPaint.h"' '"customers/Panel.h"' '<QDialog>'
inc rental/Forms.cpp '"fleet/dlgPick.h"' '"fleet/Grid.h"' '"fleet/Shared.h"'
inc rental/Up.h '"money/Tax.h"' '"shell/Screens.h"'
inc money/Tax.h '"customers/Store.h"'
inc office/Cars.cpp '"fleet/Store.h"'
out=$(python3 "$checker" "$work/src" "$work/qt/QtWidgets")
rc=$?
expected="office/Cars.cpp: includes fleet/Store.h, but office/ may not include fleet/
rental/Forms.cpp: includes fleet/dlgPick.h, a form of fleet/ (open it through an opener)
rental/Forms.cpp: includes fleet/Grid.h, a form of fleet/ (open it through an opener)
rental/Forms.cpp: includes fleet/Shared.h, a form of fleet/ (open it through an opener)
rental/Up.h: includes money/Tax.h, but rental/ may not include money/
rental/Up.h: includes shell/Screens.h, but rental/ may not include shell/"
if [ "$rc" = 1 ] && [ "$out" = "$expected" ]; then
    echo "ok   faults named"
else
    echo "FAIL faults named (rc $rc):"
    diff <(echo "$expected") <(echo "$out")
    exit 1
fi
# The same tree without the faulty files passes; a missing row is a fault of its own.
rm rental/Forms.cpp rental/Up.h office/Cars.cpp
python3 "$checker" "$work/src" "$work/qt/QtWidgets" || { echo "FAIL clean tree refused"; exit 1; }
echo "ok   clean tree"
sed -i '/`money\/`/d' HACKING.md
out=$(python3 "$checker" "$work/src" "$work/qt/QtWidgets")
[ $? = 1 ] && [ "$out" = "HACKING.md: the layout table has no row for money/" ] || { echo "FAIL missing row: $out"; exit 1; }
echo "ok   missing row"
