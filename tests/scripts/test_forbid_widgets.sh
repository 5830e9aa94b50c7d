#!/usr/bin/env bash
# Configuring refuses a data library, or a test program of one, that links something that shows:
# Qt Widgets, Print Support, WebEngine, the shared widgets, the web views, a forms library or the
# shell, directly or through another target; a library that links none of them configures. And a
# test of no part of the main window that links the shell or the web views.
set -uo pipefail
module="$(cd "$(dirname "$0")/../.." && pwd)/cmake/OrvessaLayers.cmake"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
# configure NAME EXPECT LINKS...: a project whose orv_fleet links orv_mid, which links LINKS.
configure() {
    local name=$1 expect=$2; shift 2
    mkdir -p "$work/$name"
    cat > "$work/$name/CMakeLists.txt" <<CM
cmake_minimum_required(VERSION 3.25)
project(probe LANGUAGES NONE)
include($module)
add_library(orv_core INTERFACE)
add_library(orv_mid INTERFACE)
target_link_libraries(orv_mid INTERFACE orv_core $*)
add_library(orv_fleet INTERFACE)
target_link_libraries(orv_fleet INTERFACE orv_mid)
add_library(fleet_test_store INTERFACE)
target_link_libraries(fleet_test_store INTERFACE orv_fleet)
orvessa_forbid_widgets(orv_fleet)
orvessa_forbid_widgets(fleet_test_store)
CM
    local out rc
    out=$(cmake -G Ninja -S "$work/$name" -B "$work/$name/build" 2>&1)
    rc=$?
    if [ "$expect" = refused ]; then
        if [ $rc -ne 0 ] && grep -q "links no widgets" <<<"$out"; then
            echo "ok   $name refused"
        else
            echo "FAIL $name configured (rc $rc)"; fail=1
        fi
    elif [ $rc -eq 0 ]; then
        echo "ok   $name configures"
    else
        echo "FAIL $name refused:"; echo "$out"; fail=1
    fi
}
configure plain configures Qt6::Core Qt6::Sql
for lib in Qt6::Widgets Qt6::PrintSupport Qt6::WebEngineWidgets orv_widgets orv_web orv_customers_ui orv_shell; do
    configure "${lib//:/_}" refused "$lib"
done
# Through a generator expression of a private link too.
configure link_only refused '$<LINK_ONLY:Qt6::Widgets>'

# A test of no part of the main window links neither the shell nor the web views, but may link
# forms; a test of the pages (PAGES) links the web views, never the shell.
# shell_test NAME EXPECT PAGES LINKS...: a test program that links orv_mid, which links LINKS.
shell_test() {
    local name=$1 expect=$2 pages=$3; shift 3
    mkdir -p "$work/$name"
    cat > "$work/$name/CMakeLists.txt" <<CM
cmake_minimum_required(VERSION 3.25)
project(probe LANGUAGES NONE)
include($module)
add_library(orv_mid INTERFACE)
target_link_libraries(orv_mid INTERFACE orv_customers_ui $*)
add_library(rental_test_list INTERFACE)
target_link_libraries(rental_test_list INTERFACE orv_mid)
orvessa_forbid_shell(rental_test_list $pages)
CM
    local out rc
    out=$(cmake -G Ninja -S "$work/$name" -B "$work/$name/build" 2>&1)
    rc=$?
    if [ "$expect" = refused ]; then
        if [ $rc -ne 0 ] && grep -q "links neither the shell nor the web views" <<<"$out"; then
            echo "ok   $name refused"
        else
            echo "FAIL $name configured (rc $rc)"; fail=1
        fi
    elif [ $rc -eq 0 ]; then
        echo "ok   $name configures"
    else
        echo "FAIL $name refused:"; echo "$out"; fail=1
    fi
}
shell_test forms configures "" orv_wiring Qt6::Widgets
for lib in orv_shell orv_web Qt6::WebEngineWidgets '$<LINK_ONLY:orv_shell>'; do
    name=${lib//[:<>\$]/_}
    shell_test "test_$name" refused "" "$lib"
done
shell_test pages configures PAGES orv_web Qt6::WebEngineWidgets
shell_test pages_shell refused PAGES orv_web orv_shell
exit $fail
