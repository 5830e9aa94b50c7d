#!/usr/bin/env bash
# The run and test commands' own steps: the build's job count and its hint on failure, the demo
# pages in the data folder with the addresses that point at them, the start-over question, the
# packages each command installs, whom the program runs as, and the demo file server's folders,
# configuration and kept process ids, and the demo's moment.
set -uo pipefail
. "$(dirname "$0")/../../scripts/lib.sh"

. "$(dirname "$0")/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- job count: cores, bounded by 1 GB of available memory a job; ORVESSA_JOBS wins ---
meminfo() { printf 'MemTotal:       %s kB\nMemFree:          1000 kB\nMemAvailable:   %s kB\n' "$1" "$1" > "$work/meminfo"; }
cores=32
nproc() { echo "$cores"; }
export ORV_MEMINFO=$work/meminfo
unset ORVESSA_JOBS
while read -r name cores_now avail_kb expected; do
    cores=$cores_now
    meminfo "$avail_kb"
    check "jobs: $name" "$expected" "$(orv_jobs)"
done <<'CASES'
busy-24GB-machine       32 14680064  14
small-machine           4  3145728   3
plenty-of-memory        4  67108864  4
less-than-one-job       8  524288    1
exactly-one-job         8  1048576   1
CASES
cores=32
check "jobs: no meminfo gives the cores" 32 "$(ORV_MEMINFO=$work/none orv_jobs)"
check "jobs: ORVESSA_JOBS sets them" 3 "$(ORVESSA_JOBS=3 orv_jobs)"
for bad in 0 abc -2 "2 3"; do
    out=$(ORVESSA_JOBS=$bad orv_jobs 2>&1); rc=$?
    check "jobs: ORVESSA_JOBS='$bad' is refused" "1 yes" "$rc $([[ "$out" == *ORVESSA_JOBS* ]] && echo yes)"
done

# --- orv_build: the count reaches the build; a failed build says how to retry with fewer ---
cores=32
meminfo 14680064
cmake() {
    if [ "$1" = --build ]; then
        echo "$*" > "$work/build-args"
        return "${fake_build_rc:-0}"
    fi
}
find() { :; }
(fake_build_rc=0 orv_build "$work/b" >/dev/null 2>&1); rc=$?
check "build: passes" 0 "$rc"
check "build: runs the counted jobs" "--build $work/b -j 14" "$(cat "$work/build-args")"
out=$(fake_build_rc=1 orv_build "$work/b" 2>&1 >/dev/null); rc=$?
check "build: failure ends the command" 1 "$rc"
check "build: failure names the jobs" yes "$([[ "$out" == *"failed with 14 parallel jobs"* ]] && echo yes)"
check "build: failure says how to retry" yes "$([[ "$out" == *"ORVESSA_JOBS=7 bash "* ]] && echo yes)"
unset -f cmake find nproc

# --- demo pages: every file of db/demo/web copied afresh into the data folder ---
mkdir -p "$work/state/web"
echo stale > "$work/state/web/old-page.html"
web=$(orv_demo_web "$work/state")
check "web: folder in the data folder" "$work/state/web" "$web"
expected=$(cd "$ORV_ROOT/db/demo/web" && command find . -type f | sort)
check "web: every file copied" "$expected" "$(cd "$web" && command find . -type f | sort)"
for f in $expected; do
    cmp -s "$ORV_ROOT/db/demo/web/$f" "$web/$f" || check "web: $f copied whole" same different
done
check "web: pages of an older copy go" no "$([ -e "$web/old-page.html" ] && echo yes || echo no)"

# --- addresses into a checkout (any, also an older one) point at the copy; others stay ---
cat > "$work/settings" <<'INI'
[Install]
HOMEURL=file:///home/kim/old-checkout/db/demo/web/welcome.html
NOTICEURL=file:///work/main/db/demo/web/
REQUESTBOARDURL=https://board.example.com/requests
MANUALURL=file:///srv/orvessa/db/demo/web/help/index.html
REMOTEURL=file:///home/kim/db/other/remote.html
DBPASS=x|y&z
INI
orv_demo_web_urls "$work/settings" "$web"
check "urls: rewritten into the data folder" "[Install]
HOMEURL=file://$web/welcome.html
NOTICEURL=file://$web/
REQUESTBOARDURL=https://board.example.com/requests
MANUALURL=file://$web/help/index.html
REMOTEURL=file:///home/kim/db/other/remote.html
DBPASS=x|y&z" "$(cat "$work/settings")"

# --- starting over: yes goes on; otherwise asked, and refused without a terminal ---
ORVESSA_NEW_DEMO=yes orv_confirm_new_demo shop </dev/null >/dev/null 2>&1
check "new demo: =yes goes on without asking" 0 $?
out=$(ORVESSA_NEW_DEMO=1 orv_confirm_new_demo shop </dev/null 2>&1); rc=$?
check "new demo: no terminal refuses" 1 "$rc"
check "new demo: the refusal says how to confirm" yes "$([[ "$out" == *ORVESSA_NEW_DEMO=yes* ]] && echo yes)"
if command -v script >/dev/null; then
    for answer in yes no; do
        expected=$([ "$answer" = yes ] && echo 0 || echo 1)
        printf '%s\n' "$answer" | ORVESSA_NEW_DEMO=1 script -qec \
            "bash -c '. \"$ORV_ROOT/scripts/lib.sh\"; orv_confirm_new_demo shop'" /dev/null >/dev/null 2>&1
        check "new demo: typed '$answer' on a terminal" "$expected" $?
    done
fi

# --- packages: the tests' converter is met by either LibreOffice; the run command adds the desktop's ---
# Every other package of both lists counts as installed; each case names the LibreOffice present.
others=" "
for need in "${ORV_PACKAGES[@]}" "${ORV_DESKTOP_PACKAGES[@]}"; do
    [[ "$need" == *"|"* || "$need" == libreoffice-* ]] || others+="$need "
done
orv_installed() { [[ "$others$present " == *" $1 "* ]]; }
missing() { orv_missing_packages "$@" | tr '\n' ' ' | sed 's/ $//'; }
while IFS=';' read -r name present test_wants run_wants; do
    check "packages: $name, test command" "$test_wants" "$(missing "${ORV_PACKAGES[@]}")"
    check "packages: $name, run command" "$run_wants" "$(missing "${ORV_PACKAGES[@]}" "${ORV_DESKTOP_PACKAGES[@]}")"
done <<'CASES'
fresh machine;;libreoffice-calc-nogui;libreoffice-calc
after the test command;libreoffice-calc-nogui;;libreoffice-calc
after the run command;libreoffice-calc;;
CASES

# --- through sudo the program runs as the invoking user; as root itself, or as a user, no one else ---
id() {
    case "$*" in
    -u) echo "$fake_uid" ;;
    "-u kim") echo 1000 ;;
    "-u root" | "-u toor") echo 0 ;;
    *) return 1 ;;
    esac
}
while IFS=';' read -r name fake_uid sudo_user expected; do
    check "run as: $name" "$expected" "$(SUDO_USER=$sudo_user orv_invoking_user)"
done <<'CASES'
root through sudo by kim;0;kim;kim
root itself;0;;
root through sudo by root;0;root;
root through sudo by another root account;0;toor;
unknown invoking user;0;ghost;
a user;1000;kim;
CASES
unset -f id orv_installed

# --- the demo's file server: the program's top folders are made for it; its server is shut in ---
# The folder is not writable by the login, so every folder the program makes at the top is made
# by the run command: the purpose folders of the transfer dialog and the settings test's program folder.
program_folders=$(sed -n 's/^ *{"[^"]*", "\([A-Za-z_]*\)"},$/\1/p' "$ORV_ROOT/widgets/dialogs/dlgFTPFileTrans.cpp"
    grep -o '"\.\./[A-Z]*/"' "$ORV_ROOT/office/SetupActions.cpp" | tr -d '"./')
check "file server: the top folders are the program's" "$(sort <<<"$program_folders")" \
    "$(printf '%s\n' "${ORV_FTP_FOLDERS[@]}" | sort)"
conf=$(orv_ftp_config /srv/demo 2121)
for line in listen_address=127.0.0.1 pasv_address=127.0.0.1 listen_port=2121 local_enable=NO \
    secure_email_list_enable=YES email_password_file=/srv/demo/password anon_root=/srv/demo/files \
    xferlog_enable=NO syslog_enable=NO; do
    check "file server: $line" yes "$(grep -qx "$line" <<<"$conf" && echo yes || echo no)"
done
check "file server: nothing else set twice" "" "$(cut -d= -f1 <<<"$conf" | sort | uniq -d)"

# --- a kept pid is only the server's while its command line names it ---
# Not a child of this shell, as the servers are not: nothing here keeps it after its end.
(sleep 30 </dev/null >/dev/null 2>&1 & echo $! > "$work/pid")
sleeper=$(cat "$work/pid")
check "pid: its own process" yes "$(orv_proc_runs "$work/pid" sleep 30 && echo yes || echo no)"
check "pid: another's" no "$(orv_proc_runs "$work/pid" vsftpd && echo yes || echo no)"
orv_proc_stop "$work/pid" sleep 30
check "pid: stopped" no "$([ -d "/proc/$sleeper" ] && echo yes || echo no)"
check "pid: its file goes" no "$([ -e "$work/pid" ] && echo yes || echo no)"
echo "not a pid" > "$work/pid"
check "pid: a broken file is no process" no "$(orv_proc_runs "$work/pid" sleep && echo yes || echo no)"

# --- the demo's moment: ORVESSA_DEMO_AT becomes one connection option, or nothing; else refused ---
check "demo moment: none without it" "" "$(unset ORVESSA_DEMO_AT; orv_demo_options)"
while IFS='|' read -r name at expected; do
    out=$(ORVESSA_DEMO_AT=$at orv_demo_options 2>&1); rc=$?
    check "demo moment: $name" "$expected" "$rc $out"
done <<'CASES'
minute|2027-06-01 06:55|0 -c orvessa.demo_now=2027-06-01T06:55
seconds with T|2028-02-29T23:59:30|0 -c orvessa.demo_now=2028-02-29T23:59:30
no such day|2027-02-29 06:55|1 error: ORVESSA_DEMO_AT must be a moment 'YYYY-MM-DD HH:MM' (it is '2027-02-29 06:55')
another option after it|2027-06-01 06:55 -c work_mem=1|1 error: ORVESSA_DEMO_AT must be a moment 'YYYY-MM-DD HH:MM' (it is '2027-06-01 06:55 -c work_mem=1')
a day alone|2027-06-01|1 error: ORVESSA_DEMO_AT must be a moment 'YYYY-MM-DD HH:MM' (it is '2027-06-01')
CASES

checks_done
