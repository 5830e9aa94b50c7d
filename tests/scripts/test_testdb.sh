#!/usr/bin/env bash
# The tests' server script: a start whose migration fails ends with an error and leaves neither a
# running server, nor its folder, nor an env file behind; a start that succeeds is removed by stop.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/lib.sh"

. "$(dirname "$0")/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# A database tool whose migration of the second template fails; it records each database and the
# cluster it migrates on (the new folder whose port file holds its port).
cat > "$work/tool" <<'TOOL'
#!/usr/bin/env bash
here=$(dirname "$0")
port=$(find /tmp -maxdepth 2 -path '/tmp/orvessa-testpg.*/port' -newer "$here/tool" -exec grep -lx "$PGPORT" {} + | head -1)
cluster=$(dirname "$port")
echo "$PGDATABASE $PGPORT $cluster" >> "$here/calls"
[ "$PGDATABASE" != orv_tpl_crm ]
TOOL
chmod 755 "$work/tool"

"$root/scripts/testdb.sh" start "$work/env" "$work/tool" >"$work/out" 2>&1
rc=$?
check "failed start: exits with an error" yes "$([ $rc -ne 0 ] && echo yes || echo no)"
check "failed start: the migration ran until it failed" "orv_tpl_shop orv_tpl_crm" "$(cut -d' ' -f1 "$work/calls" | xargs)"
read -r _ port cluster < "$work/calls"
check "failed start: the tool found its cluster" yes "$([[ "$cluster" == /tmp/orvessa-testpg.* ]] && echo yes || echo no)"
check "failed start: no env file" no "$([ -e "$work/env" ] && echo yes || echo no)"
check "failed start: no cluster folder left" no "$([ -e "$cluster" ] && echo yes || echo no)"
check "failed start: no server on its port" no "$(orv_port_in_use "$port" && echo yes || echo no)"

# The same script with a tool that migrates: the server is up until stop removes it.
printf '#!/usr/bin/env bash\nexit 0\n' > "$work/tool"
"$root/scripts/testdb.sh" start "$work/env" "$work/tool" >"$work/out" 2>&1
rc=$?
check "start: succeeds" 0 "$rc"
dir=$(sed -n 's/^ORV_TEST_PGDIR=//p' "$work/env" 2>/dev/null)
check "start: the server runs" yes "$([ -n "$dir" ] && [ -f "$dir/data/postmaster.pid" ] && kill -0 "$(head -1 "$dir/data/postmaster.pid")" 2>/dev/null && echo yes || echo no)"
"$root/scripts/testdb.sh" stop "$work/env" >"$work/out" 2>&1
check "stop: the folder and the env file are gone" "no no" \
    "$([ -n "$dir" ] && [ -e "$dir" ] && echo yes || echo no) $([ -e "$work/env" ] && echo yes || echo no)"

checks_done
