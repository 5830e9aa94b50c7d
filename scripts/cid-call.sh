#!/usr/bin/env bash
# A caller-ID device for trying the caller-ID server without one (a developer's aid):
#   cid-call.sh start            a socat pair of pseudo-terminals whose ends are the links near and
#                                far in the folder cid/ of the settings folder; the server reads
#                                near (the run command names it as CIDCOM1)
#   cid-call.sh stop             ends the pair
#   cid-call.sh NUMBER [LINE]    one call: the device's frame for NUMBER on LINE (1 by default)
#                                written into far; "?" is a withheld number
# The settings folder is ORVESSA_HOME, else the user's (as the run command has it). Started through
# sudo, the pair belongs to the user who started sudo, who runs the program.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

run_as=$(orv_invoking_user)
if [ -n "${ORVESSA_HOME:-}" ]; then
    settings_dir=$ORVESSA_HOME
elif [ -n "$run_as" ]; then
    settings_dir=$(orv_user_home "$run_as")/.config/Orvessa
else
    settings_dir=${XDG_CONFIG_HOME:-$HOME/.config}/Orvessa
fi
dir=$settings_dir/cid
near=$dir/near
far=$dir/far
pidfile=$dir/socat.pid

as_user() {
    if [ -n "$run_as" ]; then runuser -u "$run_as" -- "$@"; else "$@"; fi
}

running() { orv_proc_runs "$pidfile" socat "$near" "$far"; }

start() {
    command -v socat >/dev/null || orv_die "socat is not installed (apt-get install socat)"
    if running; then
        orv_log "the caller-ID device pair runs: $near (the server's end), $far"
        return 0
    fi
    as_user mkdir -p "$dir"
    chmod 700 "$dir"
    rm -f "$near" "$far" "$pidfile"
    # Detached, so that it outlives this command; its output goes to a log beside the links.
    local pair=(socat pty,raw,echo=0,link="$near" pty,raw,echo=0,link="$far")
    if [ -n "$run_as" ]; then
        runuser -u "$run_as" -- setsid "${pair[@]}" </dev/null >"$dir/socat.log" 2>&1 &
    else
        setsid "${pair[@]}" </dev/null >"$dir/socat.log" 2>&1 &
    fi
    local pid=$! i
    echo "$pid" > "$pidfile"
    for i in $(seq 100); do
        [ -e "$near" ] && [ -e "$far" ] && break
        # Until it has become socat the process is only the shell's child: ended is what counts.
        orv_pid_alive "$pid" || orv_die "socat ended at once: $(cat "$dir/socat.log" 2>/dev/null)"
        sleep 0.1
    done
    [ -e "$near" ] && [ -e "$far" ] || orv_die "socat made no pair in $dir"
    orv_log "the caller-ID device pair runs: $near (the server's end), $far"
}

stop() {
    orv_proc_stop "$pidfile" socat "$near" "$far"
    rm -f "$near" "$far"
    orv_log "the caller-ID device pair is stopped"
}

# cid_frame NUMBER LINE: the device's frame: 0x02, the line's digit, a blank, the number padded
# with blanks to 18 characters, 0x03.
cid_frame() {
    printf '\002%s %-18s\003' "$2" "$1"
}

ring() {
    local number=${1//-/} line=${2:-1}
    [[ "$number" =~ ^([0-9]{1,18}|\?)$ ]] || orv_die "a number is up to 18 digits (dashes allowed), or ? for a withheld one: $1"
    [[ "$line" =~ ^[0-9]$ ]] || orv_die "a line is one digit, 0 to 9: $line"
    [ -e "$far" ] && running || orv_die "no caller-ID device pair runs; start one with: $0 start"
    cid_frame "$number" "$line" > "$far"
    orv_log "rang line $line from $number"
}

case "${1:-}" in
start) start ;;
stop) stop ;;
"" | -h | --help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; [ -n "${1:-}" ] ;;
*) ring "$1" "${2:-1}" ;;
esac
