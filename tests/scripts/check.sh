# The shell tests' one assertion, sourced by each: `check NAME EXPECTED ACTUAL` prints the case and
# counts a failure in `failures`; `checks_done` ends the test with their sum.
failures=0
check() {
    if [ "$2" = "$3" ]; then
        echo "ok   $1"
    else
        echo "FAIL $1: expected '$2', got '$3'"
        failures=$((failures + 1))
    fi
}
checks_done() {
    [ "$failures" = 0 ] && echo "all passed" || { echo "$failures failed"; exit 1; }
}
