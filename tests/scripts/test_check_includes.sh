#!/usr/bin/env bash
# The include check on a small tree: what the link lines let through and each kind of fault it names.
set -uo pipefail
checker="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_includes.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/qt/QtWidgets" "$work/src"/{core,widgets/web,shell,customers/ui,fleet/ui,fleet/vehicles,fleet/upkeep/ui,rental/ui,printing,comms}
touch "$work/qt/QtWidgets/QDialog" "$work/qt/QtWidgets/QLineEdit"
cd "$work/src"
cat > customers/CMakeLists.txt <<'CM'
orvessa_feature(customers)
CM
cat > printing/CMakeLists.txt <<'CM'
orvessa_feature(printing)
CM
# A feature without forms.
cat > comms/CMakeLists.txt <<'CM'
orvessa_feature(comms)
CM
cat > fleet/CMakeLists.txt <<'CM'
orvessa_feature(fleet vehicles upkeep)
# the partner button
target_link_libraries(orv_fleet PUBLIC orv_customers)
CM
cat > rental/CMakeLists.txt <<'CM'
orvessa_feature(rental)
target_link_libraries(orv_rental PUBLIC orv_fleet
    PRIVATE orv_printing)
target_link_libraries(orv_rental_ui PUBLIC orv_customers_ui)
CM
cat > widgets/CMakeLists.txt <<'CM'
orvessa_library(orv_widgets)
target_link_libraries(orv_widgets PUBLIC orv_core Qt6::Widgets)
CM
cat > widgets/web/CMakeLists.txt <<'CM'
orvessa_library(orv_web)
target_link_libraries(orv_web PUBLIC orv_widgets)
CM
cat > shell/CMakeLists.txt <<'CM'
orvessa_library(orv_shell)
target_link_libraries(orv_shell PUBLIC orv_rental_ui orv_fleet_ui orv_web orv_comms)
CM
inc() { printf '#include %s\n' "${@:2}" > "$1"; }
inc core/Plain.h '<QString>'
inc widgets/Panel.h '<QDialog>' '"core/Plain.h"'
inc widgets/web/Page.h '"widgets/Panel.h"'
inc customers/Store.h '"core/Plain.h"'
inc customers/ui/dlgPick.h '<QDialog>' '"customers/Store.h"'
inc fleet/vehicles/CarStore.h '"customers/Store.h"' '"core/Plain.h"'
inc fleet/upkeep/Repair.h '"fleet/vehicles/CarStore.h"'
inc fleet/upkeep/ui/dlgRepair.h '"fleet/upkeep/Repair.h"' '"widgets/Panel.h"'
inc fleet/ui/frmCar.h '"fleet/upkeep/ui/dlgRepair.h"' '"customers/Store.h"'
inc printing/Letter.h '"core/Plain.h"'
inc rental/Order.h '"fleet/upkeep/Repair.h"' '"printing/Letter.h"'
inc rental/ui/dlgOrder.h '"rental/Order.h"' '"customers/ui/dlgPick.h"'
inc comms/HandOff.h '"core/Plain.h"'
inc shell/Screens.cpp '"rental/ui/dlgOrder.h"' '"fleet/ui/frmCar.h"' '"widgets/web/Page.h"' '"comms/HandOff.h"'
python3 "$checker" "$work/src" "$work/qt/QtWidgets" >/dev/null
rc=$?
# The links let that through, but for the one form that includes another folder's form.
out=$(python3 "$checker" "$work/src" "$work/qt/QtWidgets")
expected="rental/ui/dlgOrder.h: includes customers/ui/dlgPick.h, a form of customers/ (open it through an opener)"
if [ "$rc" = 1 ] && [ "$out" = "$expected" ]; then
    echo "ok   a form of another folder"
else
    echo "FAIL a form of another folder (rc $rc):"
    diff <(echo "$expected") <(echo "$out")
    exit 1
fi
inc rental/ui/dlgOrder.h '"rental/Order.h"' '"customers/Store.h"'
python3 "$checker" "$work/src" "$work/qt/QtWidgets" || { echo "FAIL clean tree refused"; exit 1; }
echo "ok   clean tree"
# The features' wiring includes forms of several folders, which is what it is for, but neither the
# shell nor the web views; the shell includes it.
mkdir -p wiring
printf 'orvessa_library(orv_wiring)\ntarget_link_libraries(orv_wiring PUBLIC orv_rental_ui orv_fleet_ui)\n' > wiring/CMakeLists.txt
printf 'orvessa_library(orv_shell)\ntarget_link_libraries(orv_shell PUBLIC orv_wiring orv_web orv_comms)\n' > shell/CMakeLists.txt
inc wiring/Features.h '<QString>'
inc wiring/Features.cpp '"wiring/Features.h"' '"rental/ui/dlgOrder.h"' '"fleet/ui/frmCar.h"' '"customers/ui/dlgPick.h"'
inc shell/Main.cpp '"wiring/Features.h"' '"widgets/web/Page.h"'
python3 "$checker" "$work/src" "$work/qt/QtWidgets" || { echo "FAIL the wiring refused"; exit 1; }
inc wiring/Features.cpp '"wiring/Features.h"' '"shell/Screens.h"' '"widgets/web/Page.h"'
inc rental/ui/Wired.cpp '"wiring/Features.h"'
out=$(python3 "$checker" "$work/src" "$work/qt/QtWidgets")
expected="rental/ui/Wired.cpp: includes wiring/Features.h of orv_wiring, which orv_rental_ui does not link
wiring/Features.cpp: includes shell/Screens.h of orv_shell, which orv_wiring does not link
wiring/Features.cpp: includes widgets/web/Page.h of orv_web, which orv_wiring does not link"
if [ "$out" = "$expected" ]; then
    echo "ok   the wiring"
else
    echo "FAIL the wiring:"
    diff <(echo "$expected") <(echo "$out")
    exit 1
fi
rm -f rental/ui/Wired.cpp shell/Main.cpp
inc wiring/Features.cpp '"wiring/Features.h"'
# Its rooms point one way (the folder's own forms, upkeep, vehicles); a step back closes a loop.
inc fleet/vehicles/Back.h '"fleet/upkeep/Repair.h"'
out=$(python3 "$checker" "$work/src" "$work/qt/QtWidgets")
rc=$?
expected="rooms in a loop: fleet/upkeep -> fleet/vehicles -> fleet/upkeep (a room below opens one above through an opener)
  fleet/upkeep -> fleet/vehicles: fleet/upkeep/Repair.h includes fleet/vehicles/CarStore.h
  fleet/vehicles -> fleet/upkeep: fleet/vehicles/Back.h includes fleet/upkeep/Repair.h"
if [ "$rc" = 1 ] && [ "$out" = "$expected" ]; then
    echo "ok   a loop of rooms"
else
    echo "FAIL a loop of rooms (rc $rc):"
    diff <(echo "$expected") <(echo "$out")
    exit 1
fi
rm fleet/vehicles/Back.h
# A folder named inside a room (the repair's stages) is part of that room: it may include the room
# and the room it.
sed -i 's/orvessa_feature(fleet vehicles upkeep)/orvessa_feature(fleet vehicles upkeep upkeep\/steps)/' fleet/CMakeLists.txt
mkdir -p fleet/upkeep/steps
inc fleet/upkeep/steps/Check.h '"fleet/upkeep/Repair.h"'
inc fleet/upkeep/Plan.h '"fleet/upkeep/steps/Check.h"'
python3 "$checker" "$work/src" "$work/qt/QtWidgets" || { echo "FAIL a folder inside a room refused"; exit 1; }
echo "ok   a folder inside a room"
rm -r fleet/upkeep/steps fleet/upkeep/Plan.h
sed -i 's/ upkeep\/steps)/)/' fleet/CMakeLists.txt
# A side program's main, in a subfolder of its feature folder, links what its own line names.
mkdir -p sideapp/ui sideapp/Tool
# Its forms may include the dialogs it shares with the main program, comms/ui's, and no others.
mkdir -p comms/ui
inc comms/ui/dlgShared.h '<QDialog>' '"comms/HandOff.h"'
printf 'orvessa_feature(sideapp)\ntarget_link_libraries(orv_sideapp_ui PUBLIC orv_comms_ui)\n' > sideapp/CMakeLists.txt
printf 'add_executable(Tool main.cpp)\ntarget_link_libraries(Tool PRIVATE orv_sideapp_ui)\n' > sideapp/Tool/CMakeLists.txt
inc sideapp/Line.h '"core/Plain.h"'
inc sideapp/ui/frmTool.h '<QDialog>' '"sideapp/Line.h"' '"widgets/Panel.h"' '"comms/ui/dlgShared.h"'
inc sideapp/Tool/main.cpp '<QDialog>' '"sideapp/ui/frmTool.h"' '"widgets/Panel.h"'
python3 "$checker" "$work/src" "$work/qt/QtWidgets" || { echo "FAIL a side program's main refused"; exit 1; }
inc sideapp/Tool/main.cpp '"sideapp/ui/frmTool.h"' '"shell/Screens.h"'
out=$(python3 "$checker" "$work/src" "$work/qt/QtWidgets")
expected="sideapp/Tool/main.cpp: includes shell/Screens.h of orv_shell, which Tool does not link"
if [ "$out" = "$expected" ]; then
    echo "ok   a side program's main"
else
    echo "FAIL a side program's main:"
    diff <(echo "$expected") <(echo "$out")
    exit 1
fi
# A room that declares a library pair of its own: its forms may use the folder's own forms that
# they link, and a program that links only the folder's part reaches none of the room.
mkdir -p sideapp/server/ui
printf 'orvessa_feature(sideapp_server)\ntarget_link_libraries(orv_sideapp_server PUBLIC orv_sideapp)\ntarget_link_libraries(orv_sideapp_server_ui PUBLIC orv_sideapp_ui)\n' \
    > sideapp/server/CMakeLists.txt
inc sideapp/server/Device.h '"sideapp/Line.h"'
inc sideapp/server/ui/frmServer.h '<QDialog>' '"sideapp/server/Device.h"' '"sideapp/ui/frmTool.h"'
inc sideapp/Tool/main.cpp '"sideapp/ui/frmTool.h"'
python3 "$checker" "$work/src" "$work/qt/QtWidgets" || { echo "FAIL a room's own library refused"; exit 1; }
inc sideapp/Tool/main.cpp '"sideapp/ui/frmTool.h"' '"sideapp/server/ui/frmServer.h"'
inc sideapp/ui/frmTool.h '<QDialog>' '"sideapp/server/Device.h"'
out=$(python3 "$checker" "$work/src" "$work/qt/QtWidgets")
expected="sideapp/Tool/main.cpp: includes sideapp/server/ui/frmServer.h of orv_sideapp_server_ui, which Tool does not link
sideapp/ui/frmTool.h: includes sideapp/server/Device.h of orv_sideapp_server, which orv_sideapp_ui does not link"
if [ "$out" = "$expected" ]; then
    echo "ok   a room's own library"
else
    echo "FAIL a room's own library:"
    diff <(echo "$expected") <(echo "$out")
    exit 1
fi
rm -rf sideapp comms/ui
# Units (a header with its .cpp) in a loop, within one room or in a library without rooms: each
# step named by one of its includes, and the units that loop with them beside.
inc fleet/upkeep/Stage.h '<QString>'
inc fleet/upkeep/Stage.cpp '"fleet/upkeep/Stage.h"' '"fleet/upkeep/Repair.h"'
inc fleet/upkeep/Repair.cpp '"fleet/upkeep/Repair.h"' '"fleet/upkeep/Stage.h"'
inc shell/Main.h '<QString>'
inc shell/Main.cpp '"shell/Main.h"' '"shell/Pane.h"'
inc shell/Pane.h '"shell/Doc.h"'
inc shell/Doc.h '<QString>'
inc shell/Doc.cpp '"shell/Doc.h"' '"shell/Main.h"'
inc shell/Login.h '<QString>'
inc shell/Login.cpp '"shell/Login.h"' '"shell/Main.h"'
inc shell/Main.cpp '"shell/Main.h"' '"shell/Pane.h"' '"shell/Login.h"'
out=$(python3 "$checker" "$work/src" "$work/qt/QtWidgets")
rc=$?
advice="put what they need of each other into a header of its own, or call back through an interface below them"
expected="units in a loop: fleet/upkeep/Repair -> fleet/upkeep/Stage -> fleet/upkeep/Repair ($advice)
  fleet/upkeep/Repair -> fleet/upkeep/Stage: fleet/upkeep/Repair.cpp includes fleet/upkeep/Stage.h
  fleet/upkeep/Stage -> fleet/upkeep/Repair: fleet/upkeep/Stage.cpp includes fleet/upkeep/Repair.h
units in a loop: shell/Doc -> shell/Main -> shell/Pane -> shell/Doc ($advice)
  shell/Doc -> shell/Main: shell/Doc.cpp includes shell/Main.h
  shell/Main -> shell/Pane: shell/Main.cpp includes shell/Pane.h
  shell/Pane -> shell/Doc: shell/Pane.h includes shell/Doc.h
  and round other loops with them: shell/Login"
if [ "$rc" = 1 ] && [ "$out" = "$expected" ]; then
    echo "ok   units in a loop"
else
    echo "FAIL units in a loop (rc $rc):"
    diff <(echo "$expected") <(echo "$out")
    exit 1
fi
rm fleet/upkeep/Stage.* fleet/upkeep/Repair.cpp shell/Main.* shell/Pane.h shell/Doc.* shell/Login.*
# A guide that orders its rooms bottom to top as the feature's line names them: an include upwards
# is refused though it closes no loop.
sed -i 's/orvessa_feature(fleet vehicles upkeep)/orvessa_feature(fleet vehicles upkeep models)/' fleet/CMakeLists.txt
mkdir -p fleet/models
inc fleet/models/Tariff.h '"core/Plain.h"'
inc fleet/vehicles/Price.h '"fleet/models/Tariff.h"'
python3 "$checker" "$work/src" "$work/qt/QtWidgets" || { echo "FAIL rooms without an order refused"; exit 1; }
printf '# fleet/\n\nBottom to top: each includes only the rooms\nlisted before it.\n' > fleet/README.md
out=$(python3 "$checker" "$work/src" "$work/qt/QtWidgets")
rc=$?
expected="fleet/vehicles/Price.h: includes fleet/models/Tariff.h, but fleet/models stands above fleet/vehicles: fleet/README.md has each room include only those before it (vehicles, upkeep, models)"
if [ "$rc" = 1 ] && [ "$out" = "$expected" ]; then
    echo "ok   rooms in their guide's order"
else
    echo "FAIL rooms in their guide's order (rc $rc):"
    diff <(echo "$expected") <(echo "$out")
    exit 1
fi
rm -r fleet/models fleet/vehicles/Price.h fleet/README.md
sed -i 's/ upkeep models)/ upkeep)/' fleet/CMakeLists.txt
# Each fault: against a link line, upwards, into the shell, a widget in a data library, a data
# library reaching forms or the shared widgets; a room reaching back into its folder's own files,
# which count as a room of their own.
inc customers/Up.h '"fleet/vehicles/CarStore.h"'
inc fleet/Shell.cpp '"shell/Screens.h"'
inc fleet/Box.cpp '<QLineEdit>' '"widgets/Panel.h"'
inc fleet/upkeep/Form.cpp '"fleet/ui/frmCar.h"'
inc printing/Order.cpp '"rental/Order.h"'
inc widgets/Web.cpp '"widgets/web/Page.h"'
inc comms/Box.cpp '<QDialog>' '"customers/Store.h"'
inc shell/Board.cpp '<QWebEngineView>'
inc widgets/web/Page.cpp '<QWebEngineView>'
out=$(python3 "$checker" "$work/src" "$work/qt/QtWidgets")
rc=$?
expected="comms/Box.cpp: includes <QDialog>, but orv_comms shows nothing
comms/Box.cpp: includes customers/Store.h of orv_customers, which orv_comms does not link
customers/Up.h: includes fleet/vehicles/CarStore.h of orv_fleet, which orv_customers does not link
fleet/Box.cpp: includes <QLineEdit>, but orv_fleet shows nothing
fleet/Box.cpp: includes widgets/Panel.h of orv_widgets, which orv_fleet does not link
fleet/Shell.cpp: includes shell/Screens.h of orv_shell, which orv_fleet does not link
fleet/upkeep/Form.cpp: includes fleet/ui/frmCar.h of orv_fleet_ui, which orv_fleet does not link
printing/Order.cpp: includes rental/Order.h of orv_rental, which orv_printing does not link
shell/Board.cpp: includes <QWebEngineView>; a page shows through widgets/web/PageView
widgets/Web.cpp: includes widgets/web/Page.h of orv_web, which orv_widgets does not link
rooms in a loop: fleet -> fleet/upkeep -> fleet (a room below opens one above through an opener)
  fleet -> fleet/upkeep: fleet/ui/frmCar.h includes fleet/upkeep/ui/dlgRepair.h
  fleet/upkeep -> fleet: fleet/upkeep/Form.cpp includes fleet/ui/frmCar.h"
if [ "$rc" = 1 ] && [ "$out" = "$expected" ]; then
    echo "ok   faults named"
else
    echo "FAIL faults named (rc $rc):"
    diff <(echo "$expected") <(echo "$out")
    exit 1
fi
