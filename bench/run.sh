#!/usr/bin/env bash
# Builds the benchmarks (release), starts a throwaway PostgreSQL server for them, runs one and
# removes the server again.   [ORV_BENCH=bench_lists] bench/run.sh [BUILD_DIR] [benchmark options]
# ORV_BENCH chooses the program: bench_grid (the default), bench_lists, bench_cars, bench_taxlist,
# bench_rentlist, bench_insudelay, bench_cashbook, bench_daylists, bench_longlist,
# bench_rentpicker, bench_ordersave or bench_inspections.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
shift || true
bench=${ORV_BENCH:-bench_grid}
cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target "$bench" orvessa-db -j "${ORV_JOBS:-6}" >/dev/null
env="$build/bench/benchpg.env"
"$root/scripts/testdb.sh" start "$env" "$build/apps/orvessa-db"
trap '"$root/scripts/testdb.sh" stop "$env"' EXIT
"$build/bench/$bench" --env "$env" "$@"
