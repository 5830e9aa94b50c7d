# Shared steps of the set-up, run and test scripts. Sourced, not run.
# shellcheck shell=bash

ORV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORV_PGBIN=/usr/lib/postgresql/15/bin

# Debian packages that building, running and testing the suite need. "a|b" is one need that either
# package meets; the first is installed when none is. The tests convert documents with LibreOffice
# without a screen; the desktop's Calc (which the run command installs) converts as well, and the
# two packages exclude each other.
ORV_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-tools-dev libqt6sql6-psql qt6-serialport-dev qt6-charts-dev qt6-webengine-dev
    libgl-dev libpq-dev
    libxlsxwriter-dev libzip-dev libpugixml-dev libfreexl-dev libcurl4-openssl-dev libsodium-dev
    libgtest-dev libgmock-dev libbenchmark-dev python3-pyftpdlib poppler-utils socat vsftpd
    postgresql-15 postgresql-client-15
    fonts-noto-cjk locales qt6-translations-l10n "libreoffice-calc-nogui|libreoffice-calc"
)
# What the run command adds for working on a desktop: the spreadsheet program that opens the printed
# documents and the lists' workbooks, with its desktop entry, registered for its file types
# (desktop-file-utils), the browser that opens web addresses (attachments, photos, the web pages of
# the settings), and what hands a file or an address to them (xdg-utils, with the file type by its
# name).
ORV_DESKTOP_PACKAGES=(libreoffice-calc firefox-esr xdg-utils desktop-file-utils libfile-mimeinfo-perl)

orv_log() { printf '==> %s\n' "$*"; }
orv_die() { printf 'error: %s\n' "$*" >&2; exit 1; }

if [ "$(id -u)" = 0 ]; then ORV_SUDO=(); else ORV_SUDO=(sudo); fi

orv_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# orv_missing_packages NEED...: the package to install for each need that no installed package meets.
# A need with a choice is met as well by a package that another need names alone (the run command's
# desktop Calc for the tests' converter): the two would not install side by side.
orv_missing_packages() {
    local need alt met singles=" "
    for need in "$@"; do
        [[ "$need" == *"|"* ]] || singles+="$need "
    done
    for need in "$@"; do
        met=0
        for alt in ${need//|/ }; do
            if orv_installed "$alt" || { [[ "$need" == *"|"* ]] && [[ "$singles" == *" $alt "* ]]; }; then
                met=1
                break
            fi
        done
        [ "$met" = 1 ] || printf '%s\n' "${need%%|*}"
    done
}

# orv_install_packages [NEED...]: ORV_PACKAGES and the given needs.
orv_install_packages() {
    local missing=() p
    while IFS= read -r p; do
        [ -n "$p" ] && missing+=("$p")
    done < <(orv_missing_packages "${ORV_PACKAGES[@]}" "$@")
    if [ ${#missing[@]} -eq 0 ]; then
        orv_log "Debian packages: all present"
        return
    fi
    orv_log "installing Debian packages: ${missing[*]}"
    # The suite runs its own private servers: no system-wide cluster on port 5432.
    if [ ! -e /etc/postgresql-common/createcluster.conf ]; then
        "${ORV_SUDO[@]}" mkdir -p /etc/postgresql-common
        echo 'create_main_cluster = false' | "${ORV_SUDO[@]}" tee /etc/postgresql-common/createcluster.conf >/dev/null
    fi
    "${ORV_SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${ORV_SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null || orv_die "apt-get install failed"
    # The tests and the run command start vsftpd processes of their own on loopback; the system
    # service that its package starts (FTP on port 21 for every local account) is stopped and left off.
    if printf '%s\n' "${missing[@]}" | grep -qx vsftpd; then
        "${ORV_SUDO[@]}" systemctl disable vsftpd.service >/dev/null 2>&1 || true
        "${ORV_SUDO[@]}" systemctl stop vsftpd.service >/dev/null 2>&1 \
            || "${ORV_SUDO[@]}" service vsftpd stop >/dev/null 2>&1 || true
    fi
}

# How many compile jobs to run: ORVESSA_JOBS when set; else one a core, but no more than the
# available memory carries (a compile of this code takes up to about 700 MB; a job is counted at
# 1 GB, for the links), and at least one.
orv_jobs() {
    if [ -n "${ORVESSA_JOBS:-}" ]; then
        [[ "$ORVESSA_JOBS" =~ ^[1-9][0-9]*$ ]] \
            || orv_die "ORVESSA_JOBS must be a whole number of 1 or more (it is '$ORVESSA_JOBS')"
        echo "$ORVESSA_JOBS"
        return
    fi
    local jobs avail_kb
    jobs=$(nproc 2>/dev/null || echo 1)
    avail_kb=$(awk '/^MemAvailable:/ { print $2; exit }' "${ORV_MEMINFO:-/proc/meminfo}" 2>/dev/null || true)
    if [[ "$avail_kb" =~ ^[0-9]+$ ]] && [ $((avail_kb / 1048576)) -lt "$jobs" ]; then
        jobs=$((avail_kb / 1048576))
    fi
    [ "$jobs" -ge 1 ] 2>/dev/null || jobs=1
    echo "$jobs"
}

# orv_build BUILD_DIR [cmake options...]
orv_build() {
    local dir=$1 jobs; shift
    jobs=$(orv_jobs) || exit 1
    orv_log "building in $dir ($jobs parallel jobs)"
    cmake -G Ninja -S "$ORV_ROOT" -B "$dir" "$@" >/dev/null || orv_die "cmake configure failed"
    # moc only looks again at headers it already knew; a header that arrived with an update must be
    # seen too, so every build lets it check all of them (it regenerates only what changed).
    find "$dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
    if ! cmake --build "$dir" -j "$jobs"; then
        # A compiler killed for want of memory leaves only "Killed" or a signal in the log above.
        printf 'error: the build failed with %s parallel jobs.\n' "$jobs" >&2
        printf '  When a compiler was killed (out of memory), run it again with fewer jobs, e.g.\n' >&2
        printf '    ORVESSA_JOBS=%s bash %s\n' "$(( jobs > 1 ? jobs / 2 : 1 ))" "$0" >&2
        exit 1
    fi
}

# orv_demo_web DATADIR: the demo's web pages (every file of db/demo/web) copied afresh into the data
# folder, so that the addresses of the settings never point into a checkout; prints the folder.
orv_demo_web() {
    local web=$1/web
    rm -rf "$web.new"
    mkdir -p "$web.new"
    cp -R "$ORV_ROOT/db/demo/web/." "$web.new/" || orv_die "copying the demo pages failed"
    chmod -R a+rX "$web.new"
    rm -rf "$web"
    mv "$web.new" "$web"
    printf '%s\n' "$web"
}

# orv_help_token: a start token for the help viewer, five letters and four digits.
orv_help_token() {
    local letters digits
    letters=$(head -c 512 /dev/urandom | LC_ALL=C tr -dc 'A-Za-z' | head -c 5)
    digits=$(head -c 512 /dev/urandom | LC_ALL=C tr -dc '0-9' | head -c 4)
    printf '%s%s\n' "$letters" "$digits"
}

# orv_demo_web_urls FILE WEBDIR: every setting that points at a demo page of some checkout
# (file://.../db/demo/web/...) points at the same page in WEBDIR instead.
orv_demo_web_urls() {
    local file=$1 web=$2
    web=${web//\\/\\\\}; web=${web//|/\\|}; web=${web//&/\\&}
    sed -E -i "s|^([A-Za-z_][A-Za-z0-9_]*)=file://[^[:space:]]*/db/demo/web/|\\1=file://$web/|" "$file"
}

# Asks before the demo databases are dropped and made anew: ORVESSA_NEW_DEMO=yes goes on without a
# question; another value asks on the terminal, and refuses when there is none.
orv_confirm_new_demo() {
    local answer
    [ "${ORVESSA_NEW_DEMO:-}" = yes ] && return 0
    if [ ! -t 0 ]; then
        printf 'error: ORVESSA_NEW_DEMO: no terminal to ask on; set ORVESSA_NEW_DEMO=yes to start over without asking.\n' >&2
        return 1
    fi
    printf 'ORVESSA_NEW_DEMO: the shop database and the central databases (%s) are deleted with every\n' "$*"
    printf 'record in them and made anew with the demo shop. Type yes to go on: '
    read -r answer || return 1
    [ "$answer" = yes ] || { printf 'Nothing was deleted.\n' >&2; return 1; }
}

# orv_invoking_user: the user who started us through sudo when we are root that way, else nothing.
# Orvessa runs as that user: a root process's web views have no sandbox.
orv_invoking_user() {
    [ "$(id -u)" = 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ] || return 0
    local uid
    uid=$(id -u "$SUDO_USER" 2>/dev/null) || return 0
    [ "$uid" != 0 ] && printf '%s\n' "$SUDO_USER"
    return 0
}

# orv_user_home USER
orv_user_home() { getent passwd "$1" | cut -d: -f6; }

# The server runs as the postgres user when we are root (PostgreSQL refuses root), else as us.
orv_as_pg() {
    if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# A folder the server's user owns.
orv_pg_mkdir() {
    mkdir -p "$1"
    if [ "$(id -u)" = 0 ]; then chown postgres:postgres "$1"; fi
    chmod 700 "$1"
}

orv_port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# orv_pg_init DATADIR: a new cluster; the socket is the admin door, TCP on loopback needs a password.
orv_pg_init() {
    local data=$1
    orv_log "creating a PostgreSQL cluster in $data"
    orv_pg_mkdir "$data"
    orv_as_pg "$ORV_PGBIN/initdb" -D "$data" -U postgres -E UTF8 --locale=C.UTF-8 \
        --auth-local=trust --auth-host=scram-sha-256 >/dev/null || orv_die "initdb failed"
}

# orv_pg_start DATADIR SOCKDIR PORTFILE [FIRSTPORT]: starts the cluster unless it runs, on the first
# free port from FIRSTPORT (or the one kept in PORTFILE); the port is kept in PORTFILE.
# The server's log keeps an error's message only: the statement (the driver sends bound values
# written into it, resident numbers among them) and the detail (a key's or a row's values) stay out.
orv_pg_start() {
    local data=$1 sock=$2 portfile=$3 port attempt
    orv_pg_mkdir "$sock"
    if orv_as_pg "$ORV_PGBIN/pg_ctl" -D "$data" status >/dev/null 2>&1; then
        orv_log "PostgreSQL already running (port $(cat "$portfile"))"
        return
    fi
    port=${4:-$(cat "$portfile" 2>/dev/null || echo 5544)}
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        while orv_port_in_use "$port"; do port=$((port + 1)); done
        echo "$port" > "$portfile"
        orv_log "starting PostgreSQL on 127.0.0.1:$port (socket in $sock)"
        if orv_as_pg "$ORV_PGBIN/pg_ctl" -D "$data" -w -t 60 -l "$data/server.log" \
            -o "-c listen_addresses=127.0.0.1 -p $port -k $sock -c unix_socket_permissions=0700 \
                -c log_min_error_statement=panic -c log_error_verbosity=terse" start >/dev/null; then
            return
        fi
        # Another server may have taken the port between the probe and the start.
        grep -q 'could not bind\|already in use' "$data/server.log" 2>/dev/null || break
        port=$((port + 1))
    done
    tail -20 "$data/server.log" >&2
    orv_die "PostgreSQL did not start"
}

orv_pg_stop() {
    local data=$1
    [ -d "$data" ] || return 0
    orv_as_pg "$ORV_PGBIN/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
}

# orv_psql SOCKDIR PORT DB ARGS...: psql as the cluster's superuser through the socket.
orv_psql() {
    local sock=$1 port=$2 db=$3; shift 3
    orv_as_pg psql -X -q -v ON_ERROR_STOP=1 -h "$sock" -p "$port" -U postgres -d "$db" "$@"
}

orv_random_secret() { head -c 24 /dev/urandom | base64 | tr -d '/+=' | head -c 24; }

# orv_db_exists SOCKDIR PORT NAME
orv_db_exists() {
    [ "$(orv_psql "$1" "$2" postgres -tA -c "select 1 from pg_database where datname = '$3'")" = 1 ]
}

# orv_migrate TOOL HOST PORT DB USER PASSWORD FOLDER
orv_migrate() {
    PGHOST=$2 PGPORT=$3 PGDATABASE=$4 PGUSER=$5 PGPASSWORD=$6 "$1" migrate "$7" || orv_die "migrating $4 from $7 failed"
}

# orv_demo_options: the connection options that make the demo as of ORVESSA_DEMO_AT, office time
# "YYYY-MM-DD HH:MM[:SS]" (none without it); anything else is refused.
orv_demo_options() {
    [ -n "${ORVESSA_DEMO_AT:-}" ] || return 0
    [[ "$ORVESSA_DEMO_AT" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}[\ T][0-9]{2}:[0-9]{2}(:[0-9]{2})?$ ]] \
        && date -d "${ORVESSA_DEMO_AT/T/ }" >/dev/null 2>&1 \
        || orv_die "ORVESSA_DEMO_AT must be a moment 'YYYY-MM-DD HH:MM' (it is '$ORVESSA_DEMO_AT')"
    echo "-c orvessa.demo_now=${ORVESSA_DEMO_AT/ /T}"
}

# orv_run_sql TOOL HOST PORT DB USER PASSWORD FILE
orv_run_sql() {
    local options
    options=$(orv_demo_options) || exit 1
    # The demo's "today" is the office's day, whatever the server's own zone.
    PGOPTIONS=$options PGTZ=${ORV_TIMEZONE:-Asia/Seoul} PGHOST=$2 PGPORT=$3 PGDATABASE=$4 PGUSER=$5 PGPASSWORD=$6 \
        "$1" run "$7" || orv_die "loading $7 into $4 failed"
}

# The demo's file server: vsftpd on loopback serving FOLDER/files, which the program's attachments
# and pictures go to, and the same folder read on the web (Python's own http.server), which their
# downloads open. vsftpd runs as root, so that each session is shut in that folder; its one login
# is vsftpd's anonymous one, which takes nothing but the password made at the first set-up. The
# folder itself is root's and not writable (vsftpd's rule for the folder it shuts a login in): the
# program's top folders are made here, writable by vsftpd's ftp user.
ORV_FTP_USER=anonymous
ORV_FTP_FOLDERS=(notice board Customer CarAcc M_Img_Path H_Img_Path TARVANO)

orv_as_root() { "${ORV_SUDO[@]}" "$@"; }

# orv_proc_runs PIDFILE WORD...: the process in PIDFILE lives and its command line holds every WORD.
orv_proc_runs() {
    local pidfile=$1 pid cmdline word; shift
    pid=$(cat "$pidfile" 2>/dev/null) || return 1
    [[ "$pid" =~ ^[0-9]+$ ]] && [ -r "/proc/$pid/cmdline" ] || return 1
    cmdline=$(tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null) || return 1
    for word in "$@"; do
        [[ "$cmdline" == *"$word"* ]] || return 1
    done
}

# orv_proc_stop PIDFILE WORD...: ends the process in PIDFILE when it is the one the words name.
orv_proc_stop() {
    local pidfile=$1 pid i
    if orv_proc_runs "$@"; then
        pid=$(cat "$pidfile")
        kill "$pid" 2>/dev/null || orv_as_root kill "$pid" 2>/dev/null || true
        for i in $(seq 50); do [ -d "/proc/$pid" ] || break; sleep 0.1; done
    fi
    rm -f "$pidfile"
}

# orv_pid_alive PID: the process neither gone nor ended and waiting to be reaped.
orv_pid_alive() {
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) && [ -n "$state" ] && [ "$state" != Z ]
}

# orv_wait_port PORT PIDFILE: waits up to 10 s for the port while the process in PIDFILE lives.
orv_wait_port() {
    local port=$1 pid i
    pid=$(cat "$2" 2>/dev/null) || return 1
    for i in $(seq 100); do
        orv_port_in_use "$port" && return 0
        orv_pid_alive "$pid" || return 1
        sleep 0.1
    done
    return 1
}

# orv_free_port FIRST: the first port from FIRST that nothing listens on.
orv_free_port() {
    local port=$1
    while orv_port_in_use "$port"; do port=$((port + 1)); done
    echo "$port"
}

# orv_ftp_config FOLDER PORT: vsftpd's configuration for the demo's server.
orv_ftp_config() {
    local dir=$1 port=$2
    cat <<CONF
listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port=$port
background=NO
anonymous_enable=YES
secure_email_list_enable=YES
email_password_file=$dir/password
anon_root=$dir/files
local_enable=NO
write_enable=YES
anon_upload_enable=YES
anon_mkdir_write_enable=YES
anon_other_write_enable=YES
anon_world_readable_only=NO
anon_umask=022
pasv_enable=YES
pasv_address=127.0.0.1
connect_from_port_20=NO
secure_chroot_dir=$dir/empty
utf8_filesystem=YES
xferlog_enable=NO
syslog_enable=NO
CONF
}

# orv_ftp_setup FOLDER: the server's folders and its password, made once; prints nothing.
orv_ftp_setup() {
    local dir=$1 f
    if ! getent passwd ftp >/dev/null; then
        printf "error: vsftpd's user ftp is missing (reinstall vsftpd)\n" >&2
        return 1
    fi
    mkdir -p "$dir/files" "$dir/empty"
    # Readable on the way for the web read (nobody, as root); the run's umask is the settings' own.
    chmod 755 "$dir"
    if [ ! -s "$dir/password" ]; then
        (umask 077; orv_random_secret > "$dir/password.new") && mv "$dir/password.new" "$dir/password"
    fi
    chmod 600 "$dir/password"
    orv_as_root chown root:root "$dir/files" "$dir/empty"
    orv_as_root chmod 755 "$dir/files" "$dir/empty"
    for f in "${ORV_FTP_FOLDERS[@]}"; do
        if [ ! -d "$dir/files/$f" ]; then
            orv_as_root mkdir -m 755 "$dir/files/$f"
            orv_as_root chown ftp:ftp "$dir/files/$f"
        fi
    done
}

# orv_ftp_start FOLDER: starts the demo's vsftpd unless it runs with its present configuration, on
# the first free port from the one kept in FOLDER/port (2121 at first); the port stays there.
orv_ftp_start() {
    local dir=$1 conf=$1/vsftpd.conf port attempt
    port=$(cat "$dir/port" 2>/dev/null || echo 2121)
    if orv_proc_runs "$dir/vsftpd.pid" vsftpd "$conf" && orv_port_in_use "$port" \
        && cmp -s "$conf" <(orv_ftp_config "$dir" "$port"); then
        orv_log "file server already running (port $port)"
        return 0
    fi
    orv_proc_stop "$dir/vsftpd.pid" vsftpd "$conf"
    for attempt in 1 2 3 4 5; do
        port=$(orv_free_port "$port")
        orv_ftp_config "$dir" "$port" > "$conf"
        echo "$port" > "$dir/port"
        # Started as a command of its own (no function), so that the pid is the server's.
        "${ORV_SUDO[@]}" setsid /usr/sbin/vsftpd "$conf" </dev/null >"$dir/vsftpd.out" 2>&1 &
        echo $! > "$dir/vsftpd.pid"
        orv_wait_port "$port" "$dir/vsftpd.pid" && return 0
        # Another program may have taken the port between the probe and the start.
        grep -q 'could not bind' "$dir/vsftpd.out" 2>/dev/null || break
        port=$((port + 1))
    done
    cat "$dir/vsftpd.out" >&2 2>/dev/null
    orv_proc_stop "$dir/vsftpd.pid" vsftpd "$conf"
    return 1
}

# orv_ftp_web_start FOLDER: the same folder read on the web on loopback (its files, no listings),
# unless that runs; its port is kept in FOLDER/http-port (8021 at first). As root it reads as nobody.
orv_ftp_web_start() {
    local dir=$1 port as=()
    port=$(cat "$dir/http-port" 2>/dev/null || echo 8021)
    if orv_proc_runs "$dir/http.pid" http.server "$dir/files" && orv_port_in_use "$port"; then
        return 0
    fi
    orv_proc_stop "$dir/http.pid" http.server "$dir/files"
    [ "$(id -u)" = 0 ] && as=(runuser -u nobody --)
    port=$(orv_free_port "$port")
    echo "$port" > "$dir/http-port"
    # Files only: a folder's listing (every customer photo's name) is not given.
    setsid "${as[@]}" /usr/bin/python3 -c '
import functools, http.server, sys
class Files(http.server.SimpleHTTPRequestHandler):
    def list_directory(self, path):
        self.send_error(404)
handler = functools.partial(Files, directory=sys.argv[1])
http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), handler).serve_forever()
' "$dir/files" "$port" </dev/null >"$dir/http.log" 2>&1 &
    echo $! > "$dir/http.pid"
    orv_wait_port "$port" "$dir/http.pid" && return 0
    cat "$dir/http.log" >&2 2>/dev/null
    orv_proc_stop "$dir/http.pid" http.server "$dir/files"
    return 1
}

# orv_set_setting FILE KEY VALUE: KEY=VALUE in the settings file, in place of the key's line.
orv_set_setting() {
    local file=$1 key=$2 value=$3
    grep -v "^$key=" "$file" > "$file.new" || true
    echo "$key=$value" >> "$file.new"
    chmod 600 "$file.new"
    mv "$file.new" "$file"
}
