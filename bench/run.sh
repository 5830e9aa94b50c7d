#!/usr/bin/env bash
# Builds the benchmarks (release), starts a throwaway PostgreSQL server for them, runs one or all of
# them and removes the server again.   [ORV_BENCH=bench_lists|all] bench/run.sh [BUILD_DIR] [benchmark options]
# ORV_BENCH chooses the program: bench_grid (the default), bench_screens, bench_lists, bench_cars,
# bench_customers, bench_taxlist, bench_rentlist, bench_insudelay, bench_cashbook, bench_daylists,
# bench_longlist, bench_rentpicker, bench_payments, bench_ordersave, bench_checkups, bench_rules, bench_repairs,
# bench_exchanges, bench_accidents, bench_garage, bench_reports, bench_claims or bench_calllists; "all" runs every one of them
# on one shop generated once, each program's output kept in BUILD_DIR/bench/results/, and prints
# the table of bench/RESULTS.md from them (bench/table.py); "table" runs only the programs the table
# reads, the same way.
# bench_reports measures the period sales report (part of "all").
# ORV_BENCH_CONTRACTS sets the shop's size (1,000,000). ORV_BENCH_KEEP=1 keeps the server and the
# generated shops after the run, and a later run with it reuses both instead of generating again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
shift || true
bench=${ORV_BENCH:-bench_grid}
every=(bench_screens bench_rentlist bench_rentpicker bench_customers bench_payments bench_taxlist bench_cashbook
       bench_daylists bench_insudelay bench_longlist bench_cars bench_grid bench_lists bench_ordersave bench_checkups
       bench_rules bench_repairs bench_exchanges bench_accidents bench_garage bench_reports
       bench_claims)
# The statement list (its own 200,000 statements).
every+=(bench_statements)
# bench_partnerrentals: the partner card's rentals tab.
every+=(bench_partnerrentals)
# bench_insurance: the insurance list (its own 3,000 insured cars).
every+=(bench_insurance)
# bench_carpayments: the premium and instalment payment histories.
every+=(bench_carpayments)
# bench_smshandoff: the customer list's text-message hand-off with "전체".
every+=(bench_smshandoff)
# bench_smsimport: the SMS sender's Excel import of 66,000 recipients (no database).
every+=(bench_smsimport)
# bench_smssend: the SMS sender's group send (100,000 handed over, 10,000 queued).
every+=(bench_smssend)
# bench_smshistory: Pellum's send history over a month of 109,085 messages.
every+=(bench_smshistory)
# bench_callerid: the caller-ID server's call to 50 desks and its look-up.
every+=(bench_callerid)
# bench_cidflood: the caller-ID server under connections that never prove the key.
every+=(bench_cidflood)
# bench_calllists: the received-calls list (its own 1,000,000 calls).
every+=(bench_calllists)
# bench_smsweb: Nerrow's send list over one year of 1,000,000 logged messages.
every+=(bench_smsweb)
# bench_roundtrips: a desk 2 ms from the server, its round trips counted.
every+=(bench_roundtrips)
# "table": only the programs whose figures bench/table.py shows, in the order of "all".
if [ "$bench" = all ]; then
    programs=("${every[@]}")
elif [ "$bench" = table ]; then
    mapfile -t shown < <(python3 "$root/bench/table.py" --programs)
    programs=()
    for p in "${every[@]}"; do
        if [[ " ${shown[*]} " == *" $p "* ]]; then programs+=("$p"); fi
    done
else
    programs=("$bench")
fi

cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target "${programs[@]}" orvessa-db -j "${ORV_JOBS:-6}" >/dev/null

env="$build/bench/benchpg.env"
server_alive() {
    [ -f "$env" ] || return 1
    local dir pid
    dir=$(sed -n 's/^ORV_TEST_PGDIR=//p' "$env")
    [ -n "$dir" ] && [ -f "$dir/data/postmaster.pid" ] || return 1
    pid=$(head -1 "$dir/data/postmaster.pid")
    kill -0 "$pid" 2>/dev/null
}
# A kept server whose process ended with the session that ran it is started again on its own files.
if [ -n "${ORV_BENCH_KEEP:-}" ] && ! server_alive && [ -f "$env" ]; then
    "$root/scripts/testdb.sh" resume "$env" || true
fi
if [ -n "${ORV_BENCH_KEEP:-}" ] && server_alive; then
    echo "reusing the kept bench server ($env)" >&2
    # The template and the kept shops take the migrations added since they were made.
    (
        . "$env"
        export PGHOST=$ORV_TEST_PGHOST PGPORT=$ORV_TEST_PGPORT PGUSER=$ORV_TEST_PGUSER PGPASSWORD=$ORV_TEST_PGPASS
        for db in $(psql -d postgres -Atc "SELECT datname FROM pg_database WHERE datname = 'orv_tpl_shop' OR datname LIKE 'orv\_bench\_shop\_%'"); do
            PGDATABASE=$db "$build/apps/orvessa-db" migrate "$root/db/shop" >/dev/null
        done
    )
else
    # Commits wait for the disk as on a shop's server: a benchmark weighs them as the user waits.
    ORV_TESTDB_DURABLE=1 "$root/scripts/testdb.sh" start "$env" "$build/apps/orvessa-db"
fi
if [ -z "${ORV_BENCH_KEEP:-}" ]; then
    trap '"$root/scripts/testdb.sh" stop "$env"' EXIT
fi

if [ "$bench" != all ] && [ "$bench" != table ]; then
    "$build/bench/$bench" --env "$env" "$@"
    exit
fi
# One shop for every program: kept between them, gone with the server at the end.
export ORV_BENCH_KEEP=1
results=${ORV_BENCH_RESULTS:-$build/bench/results}
mkdir -p "$results"
start=$SECONDS
for p in "${programs[@]}"; do
    echo "=== $p" >&2
    began=$SECONDS
    "$build/bench/$p" --env "$env" --benchmark_out="$results/$p.json" --benchmark_out_format=json "$@" 2>&1 |
        tee "$results/$p.txt" || echo "=== $p FAILED" | tee -a "$results/$p.txt" >&2
    echo "=== $p took $((SECONDS - began)) s" | tee -a "$results/$p.txt" >&2
done
echo "=== the whole run took $((SECONDS - start)) s; outputs in $results" >&2
python3 "$root/bench/table.py" "$results" | tee "$results/table.md"
