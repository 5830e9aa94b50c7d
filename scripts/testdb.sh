#!/usr/bin/env bash
# The tests' own PostgreSQL server: started before the tests and removed after them (a CTest fixture).
#   testdb.sh start ENVFILE DBTOOL    creates a throwaway cluster, the test role and the template databases
#   testdb.sh stop ENVFILE            stops the cluster and removes it
#   testdb.sh resume ENVFILE          starts a kept cluster again after its server ended (a new session)
# ENVFILE tells the tests where the server is (host, port, role, password, template names).
set -euo pipefail
. "$(dirname "$0")/lib.sh"

cmd=${1:?usage: testdb.sh start|stop ENVFILE [DBTOOL]}
envfile=${2:?usage: testdb.sh start|stop ENVFILE [DBTOOL]}

stop_previous() {
    [ -f "$envfile" ] || return 0
    local dir
    dir=$(sed -n 's/^ORV_TEST_PGDIR=//p' "$envfile")
    if [ -n "$dir" ] && [ -d "$dir" ]; then
        orv_pg_stop "$dir/data"
        rm -rf "$dir"
    fi
    rm -f "$envfile"
}

case "$cmd" in
start)
    tool=${3:?the orvessa-db tool is needed}
    stop_previous
    # Outside the build tree: the server's user must reach it, and root's home is closed to it.
    dir=$(mktemp -d /tmp/orvessa-testpg.XXXXXX)
    # A start that fails on the way leaves no server behind: `stop` finds it only by the env file,
    # which is written last.
    trap 'orv_pg_stop "$dir/data"; rm -rf "$dir"' EXIT
    chmod 755 "$dir"
    orv_pg_init "$dir/data"
    # Concurrency tests open dozens of connections at once beside the parallel test programs. The
    # server is thrown away after the run: nothing of it has to outlive a crash, so nothing waits
    # for the disk (every test copies a template database and drops it again). ORV_TESTDB_DURABLE=1
    # (the benchmarks) keeps the server's own commit, which waits for the disk as a shop's does.
    echo "max_connections = 300" >> "$dir/data/postgresql.conf"
    if [ -z "${ORV_TESTDB_DURABLE:-}" ]; then
        cat >> "$dir/data/postgresql.conf" <<'CONF'
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
    fi
    orv_pg_start "$dir/data" "$dir/sock" "$dir/port" $((20000 + RANDOM % 20000))
    port=$(cat "$dir/port")
    password=$(orv_random_secret)
    orv_psql "$dir/sock" "$port" postgres <<SQL
CREATE ROLE orvessa_test LOGIN CREATEDB CREATEROLE PASSWORD '$password';
CREATE DATABASE orv_tpl_shop OWNER orvessa_test;
CREATE DATABASE orv_tpl_crm OWNER orvessa_test;
CREATE DATABASE orv_tpl_post OWNER orvessa_test;
CREATE DATABASE orv_tpl_sms OWNER orvessa_test;
SQL
    for pair in shop:shop crm:central/quilcrm post:central/postcode sms:central/sms; do
        orv_migrate "$tool" 127.0.0.1 "$port" "orv_tpl_${pair%%:*}" orvessa_test "$password" "$ORV_ROOT/db/${pair#*:}" >/dev/null
    done
    umask 077
    cat > "$envfile" <<ENV
ORV_TEST_PGDIR=$dir
ORV_TEST_PGHOST=127.0.0.1
ORV_TEST_PGPORT=$port
ORV_TEST_PGUSER=orvessa_test
ORV_TEST_PGPASS=$password
ENV
    trap - EXIT
    orv_log "test database server ready on port $port"
    ;;
resume)
    dir=$(sed -n 's/^ORV_TEST_PGDIR=//p' "$envfile" 2>/dev/null || true)
    [ -n "$dir" ] && [ -f "$dir/data/PG_VERSION" ] || orv_die "no kept test database server in $envfile"
    orv_pg_start "$dir/data" "$dir/sock" "$dir/port"
    # The port may have moved if another server took it meanwhile.
    sed -i "s/^ORV_TEST_PGPORT=.*/ORV_TEST_PGPORT=$(cat "$dir/port")/" "$envfile"
    orv_log "kept test database server running again on port $(cat "$dir/port")"
    ;;
stop)
    stop_previous
    orv_log "test database server removed"
    ;;
*)
    echo "usage: testdb.sh start|stop|resume ENVFILE [DBTOOL]" >&2
    exit 2
    ;;
esac
