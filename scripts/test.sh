#!/usr/bin/env bash
# Sets up what the tests need (Debian packages, a build) and runs every test with CTest.
# The tests start their own throwaway PostgreSQL server and remove it afterwards.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

build=${ORV_TEST_BUILD_DIR:-$ORV_ROOT/build-test}
orv_install_packages
orv_build "$build" -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
orv_log "running the tests"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
