#!/usr/bin/env bash
# Builds the grid benchmark (release), starts a throwaway PostgreSQL server for it, runs it and
# removes the server again.   bench/run.sh [BUILD_DIR] [benchmark options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
shift || true
cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target bench_grid orvessa-db >/dev/null
env="$build/bench/benchpg.env"
"$root/scripts/testdb.sh" start "$env" "$build/apps/orvessa-db"
trap '"$root/scripts/testdb.sh" stop "$env"' EXIT
"$build/bench/bench_grid" --env "$env" "$@"
