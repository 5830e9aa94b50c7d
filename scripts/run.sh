#!/usr/bin/env bash
# Sets up Orvessa on this machine and starts it:
#   Debian packages, a build, a private PostgreSQL server (loopback and a socket only), the shop
#   database and the central databases created or upgraded from db/, a demo shop on first
#   creation, the installation settings, ZodUdir.ini and CIDSetup.ini, and the demo's file server
#   for attachments (vsftpd and a web read of its folder, loopback only). Safe to run again: what
#   exists is kept.
# ORVESSA_NO_START=1 sets everything up without starting the program. ORVESSA_JOBS=N builds with N
# parallel jobs. ORVESSA_NEW_DEMO=1 starts over with a new demo shop (asks first; =yes does not ask).
# ORVESSA_DEMO_AT='YYYY-MM-DD HH:MM' makes a new demo shop as of that moment of the office's clock.
# Started through sudo, the program runs as the user who started it, with that user's settings.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

# name:folder:demo-file
databases=(
    "orvessa_shop:shop:shop.sql"
    "QUILCRM:central/quilcrm:quilcrm.sql"
    "QUILPub:central/postcode:postcode.sql"
    "QUILSMS:central/sms:sms.sql"
)
# A moment that cannot be read is refused before anything else, as is starting over asked.
orv_demo_options >/dev/null
# Starting over is asked before anything else, not after the build.
new_demo=0
if [ -n "${ORVESSA_NEW_DEMO:-}" ] && [ "$ORVESSA_NEW_DEMO" != 0 ]; then
    orv_confirm_new_demo "${databases[@]%%:*}" || orv_die "not starting over (ORVESSA_NEW_DEMO)"
    new_demo=1
fi

build=${ORV_BUILD_DIR:-$ORV_ROOT/build}
orv_install_packages "${ORV_DESKTOP_PACKAGES[@]}"
orv_build "$build" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
tool=$build/apps/orvessa-db

# Where the server keeps its data: outside root's home (the postgres user runs it) when we are root.
if [ "$(id -u)" = 0 ]; then
    state=${ORVESSA_DATA:-/var/lib/orvessa}
else
    state=${ORVESSA_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/orvessa}
fi
# Through sudo the server and its data are root's as above; the program and its settings are the
# invoking user's (a root process's web views run without their sandbox).
run_as=$(orv_invoking_user)
if [ -n "$run_as" ]; then
    run_home=$(orv_user_home "$run_as")
    [ -n "$run_home" ] && [ -d "$run_home" ] || orv_die "$run_as has no home folder for the settings"
    settings_dir=${ORVESSA_HOME:-$run_home/.config/Orvessa}
else
    settings_dir=${ORVESSA_HOME:-${XDG_CONFIG_HOME:-$HOME/.config}/Orvessa}
fi
settings=$settings_dir/Orvessa.conf
mkdir -p "$state"
if [ -n "$run_as" ]; then
    # Made by that user, so that no folder of theirs (~/.config) comes to belong to root.
    runuser -u "$run_as" -- mkdir -p "$settings_dir" 2>/dev/null \
        || { mkdir -p "$settings_dir" && chown "$run_as": "$settings_dir"; }
    # An earlier run through sudo kept the settings in root's folder: they move along, above all the
    # key that opens the secrets stored in the shop's settings row.
    root_settings=${XDG_CONFIG_HOME:-$HOME/.config}/Orvessa
    if [ -z "${ORVESSA_HOME:-}" ] && [ ! -e "$settings" ] && [ -f "$root_settings/Orvessa.conf" ] \
        && [ "$root_settings" != "$settings_dir" ]; then
        orv_log "copying the settings of an earlier run from $root_settings"
        cp -R "$root_settings/." "$settings_dir/"
    fi
else
    mkdir -p "$settings_dir"
fi
chmod 755 "$state"
chmod 700 "$settings_dir"

if [ ! -f "$state/pgdata/PG_VERSION" ]; then
    orv_pg_init "$state/pgdata"
fi
orv_pg_start "$state/pgdata" "$state/sock" "$state/port"
port=$(cat "$state/port")
sock=$state/sock

# The passwords are made once and kept in the installation settings (owner-only).
setting() { [ -f "$settings" ] && sed -n "s/^$1=//p" "$settings" | head -1 || true; }
app_pass=$(setting DBPASS); [ -n "$app_pass" ] || app_pass=$(orv_random_secret)
post_pass=$(setting POSTDBPASS); [ -n "$post_pass" ] || post_pass=$(orv_random_secret)

orv_log "database roles"
orv_psql "$sock" "$port" postgres <<SQL
DO \$\$ BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'orvessa') THEN CREATE ROLE orvessa LOGIN; END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'QUILPubUser') THEN CREATE ROLE "QUILPubUser" LOGIN; END IF;
END \$\$;
ALTER ROLE orvessa PASSWORD '$app_pass';
ALTER ROLE "QUILPubUser" PASSWORD '$post_pass';
SQL

if [ "$new_demo" = 1 ]; then
    for entry in "${databases[@]}"; do
        orv_log "deleting database ${entry%%:*}"
        orv_psql "$sock" "$port" postgres -c "DROP DATABASE IF EXISTS \"${entry%%:*}\" WITH (FORCE)"
    done
fi
demo_shop=0
for entry in "${databases[@]}"; do
    IFS=: read -r name folder demo <<<"$entry"
    created=0
    if ! orv_db_exists "$sock" "$port" "$name"; then
        orv_log "creating database $name"
        orv_psql "$sock" "$port" postgres -c "CREATE DATABASE \"$name\" OWNER orvessa"
        created=1
    fi
    orv_log "upgrading database $name from db/$folder"
    orv_migrate "$tool" 127.0.0.1 "$port" "$name" orvessa "$app_pass" "$ORV_ROOT/db/$folder"
    if [ "$created" = 1 ] && [ -f "$ORV_ROOT/db/demo/$demo" ]; then
        [ "$name" = orvessa_shop ] && demo_shop=1
        orv_log "loading the demo data into $name"
        orv_run_sql "$tool" 127.0.0.1 "$port" "$name" orvessa "$app_pass" "$ORV_ROOT/db/demo/$demo" >/dev/null
    fi
done
orv_psql "$sock" "$port" QUILPub -c 'GRANT SELECT ON ALL TABLES IN SCHEMA public TO "QUILPubUser"'

# The demo's pages live in the data folder, so that no checkout depends on another.
demo_web=$(orv_demo_web "$state")

# The demo's own update key pair: the secret half owner-only in the data folder, the public half the
# installation's UPDATEKEY (below), so that a signed update of the demo can be tried (see the end).
update_dir=$state/update
update_key=$update_dir/demo-update.key
mkdir -p "$update_dir"
chmod 700 "$update_dir"
if [ ! -f "$update_key" ]; then
    orv_log "the demo's update key pair in $update_dir"
    "$build/apps/orvessa-sign-update" keygen "$update_key" >/dev/null 2>&1 || orv_die "making the demo's update key failed"
fi

write_settings() {
    local old
    umask 077
    old=$(cat "$settings" 2>/dev/null || true)
    # Keys the run command does not manage (switches, web addresses...) are kept as the user set them.
    {
        echo "[Install]"
        echo "DBSERVER=127.0.0.1"
        echo "DBPORT=$port"
        echo "DBNAME=orvessa_shop"
        echo "DBUSER=orvessa"
        echo "DBPASS=$app_pass"
        echo "MASTERDBHOST=127.0.0.1"
        echo "MASTERDBPORT=$port"
        echo "MASTERDBNAME=QUILCRM"
        echo "MASTERDBUSER=orvessa"
        echo "MASTERDBPASS=$app_pass"
        echo "SMSDBHOST=127.0.0.1"
        echo "SMSDBPORT=$port"
        echo "SMSDBNAME=QUILSMS"
        echo "SMSDBUSER=orvessa"
        echo "SMSDBPASS=$app_pass"
        echo "POSTDBHOST=127.0.0.1"
        echo "POSTDBPORT=$port"
        echo "POSTDBPASS=$post_pass"
        printf '%s\n' "$old" | grep -vE '^\[Install\]$|^(DBSERVER|DBPORT|DBNAME|DBUSER|DBPASS|MASTERDB[A-Z]*|SMSDB[A-Z]*|POSTDB[A-Z]*)=' \
            | grep -v '^$' || true
        grep -q '^TIMEZONE=' <<<"$old" || echo "TIMEZONE=Asia/Seoul"
        grep -q '^SupportTel=' <<<"$old" || echo "SupportTel=1588-0000"
        # The demo's accounts on the SMS charge sheet, until the shop's own are set.
        grep -q '^SMSPAYACCOUNT1=' <<<"$old" || echo "SMSPAYACCOUNT1=국민은행 (예금주 (주)오르베사) 123456-01-234567"
        grep -q '^SMSPAYACCOUNT2=' <<<"$old" || echo "SMSPAYACCOUNT2=신한은행 (예금주 (주)오르베사) 110-234-567890"
        # The demo's own notice, requests-board, SMS charge and remote-support pages until the maker's addresses are set.
        grep -q '^HOMEURL=' <<<"$old" || echo "HOMEURL=file://$demo_web/welcome.html"
        grep -q '^MANUALURL=' <<<"$old" || echo "MANUALURL=file://$demo_web/manual.html"
        grep -q '^NOTICEURL=' <<<"$old" || echo "NOTICEURL=file://$demo_web/"
        grep -q '^REQUESTBOARDURL=' <<<"$old" || echo "REQUESTBOARDURL=file://$demo_web/board.html"
        grep -q '^SMSJOINURL=' <<<"$old" || echo "SMSJOINURL=file://$demo_web/smsjoin.html"
        grep -q '^REMOTEURL=' <<<"$old" || echo "REMOTEURL=file://$demo_web/remote.html"
        # The help viewer's pages (the demo's) and the token it is started with, made once.
        grep -q '^HELPURL=' <<<"$old" || echo "HELPURL=file://$demo_web/help/"
        grep -q '^HELPTOKEN=' <<<"$old" || echo "HELPTOKEN=$(orv_help_token)"
        # The update launcher's server and key: the demo's until the maker's are set.
        grep -q '^UPDATEURL=' <<<"$old" || echo "UPDATEURL=http://127.0.0.1:8031/"
        grep -q '^UPDATEKEY=' <<<"$old" || echo "UPDATEKEY=$(cat "$update_key.pub")"
        # The key of the secrets kept in the settings row; made once, never in the database.
        grep -q '^SECRETKEY=' <<<"$old" || echo "SECRETKEY=$(head -c 32 /dev/urandom | base64)"
        # The caller-ID server's COM1 is the developer's device pair (scripts/cid-call.sh) until set.
        grep -q '^CIDCOM1=' <<<"$old" || echo "CIDCOM1=$settings_dir/cid/near"
    } > "$settings.new"
    # Addresses of demo pages in a checkout (this one or another, older one) go to the copy.
    orv_demo_web_urls "$settings.new" "$demo_web"
    mv "$settings.new" "$settings"
    chmod 600 "$settings"
}
orv_log "installation settings in $settings"
write_settings

# The demo's file server on loopback, started at every run unless it runs; the settings row names it
# unless the shop set a server of its own on the settings page (FTP서버 설정), which is kept.
ftp_dir=$state/fileserver
demo_file_server() {
    local old_port ftp_port web_port rc=0
    if [ "$(id -u)" != 0 ]; then
        orv_log "the demo's file server runs as root: sudo asks once"
        sudo -v || return 1
    fi
    old_port=$(cat "$ftp_dir/port" 2>/dev/null || true)
    orv_ftp_setup "$ftp_dir" && orv_ftp_start "$ftp_dir" && orv_ftp_web_start "$ftp_dir" || return 1
    ftp_port=$(cat "$ftp_dir/port")
    web_port=$(cat "$ftp_dir/http-port")
    PGHOST=127.0.0.1 PGPORT=$port PGDATABASE=orvessa_shop PGUSER=orvessa PGPASSWORD=$app_pass \
        ORVESSA_FTPPASS=$(cat "$ftp_dir/password") \
        "$tool" demo-file-server "$settings" 127.0.0.1 "$ftp_port" "$ORV_FTP_USER" "$old_port" || rc=$?
    case $rc in
    0)
        orv_set_setting "$settings" FTPWEBURL "http://127.0.0.1:$web_port"
        orv_log "file server of the demo: ftp://127.0.0.1:$ftp_port (login $ORV_FTP_USER, its password in the settings row, encrypted), read at http://127.0.0.1:$web_port; files in $ftp_dir/files"
        ;;
    3)
        # The demo's web read is not the address of the shop's own server.
        if grep -qx "FTPWEBURL=http://127.0.0.1:$web_port" "$settings"; then
            grep -vx "FTPWEBURL=http://127.0.0.1:$web_port" "$settings" > "$settings.new"
            chmod 600 "$settings.new" && mv "$settings.new" "$settings"
        fi
        orv_log "file server: the one set on the settings page (FTP서버 설정) is kept; the demo's runs unused on port $ftp_port"
        ;;
    4) orv_log "file server: no settings row in the shop database yet; set one on the settings page (FTP서버 설정)" ;;
    *) return 1 ;;
    esac
}
if ! demo_file_server; then
    orv_log "warning: the demo's file server did not start; attachments need a file server set on the settings page (FTP서버 설정)"
fi

# The demo company's seal where the settings dialog keeps it; a seal already there stays.
if [ ! -f "$settings_dir/Reports/Sign.jpg" ]; then
    orv_log "the demo company's seal in $settings_dir/Reports"
    mkdir -p "$settings_dir/Reports"
    cp "$ORV_ROOT/db/demo/Sign.jpg" "$settings_dir/Reports/Sign.jpg"
fi

zod=$settings_dir/ZodUdir.ini
if ! grep -q '^OWNREGNO=' "$zod" 2>/dev/null; then
    orv_log "ZodUdir.ini with the demo shop's registration number"
    printf '[Login]\nOWNREGNO=214-86-12341\n' >> "$zod"
fi

# The workstation's caller-ID role: the installation's file, here with no role chosen, so that a
# login starts nothing and 발신자번호 환경설정 can save the role (a file already there is kept).
cid=$settings_dir/CIDSetup.ini
if [ ! -f "$cid" ]; then
    orv_log "CIDSetup.ini with no caller-ID role"
    printf '[CID]\nCIDCS=\nCIDOPEN=0\nCIDEnOPEN=0\nCIDDisEnOPEN=0\nCIDSMSTYPE=0\nCIDSMSNO=-1\nCIDSMSTELNO=\nCIDSMSMSG=\n' > "$cid"
fi
# A new demo shop has its caller-ID device on COM1: this workstation becomes its server and shows
# the calls too, so that a demo login starts Morrab and, two seconds later, Halvex.
if [ "$demo_shop" = 1 ]; then
    orv_log "CIDSetup.ini: this workstation is the demo's caller-ID server and shows its calls"
    for key in CIDCS CIDOPEN; do
        if grep -q "^$key=" "$cid"; then
            sed -i "s/^$key=.*/$key=1/" "$cid"
        else
            printf '%s=1\n' "$key" >> "$cid"
        fi
    done
fi

# Everything in the settings folder belongs to the user who runs the program (-R does not follow links).
if [ -n "$run_as" ]; then
    chown -R "$run_as": "$settings_dir"
fi

orv_log "demo logins of the demo shop (login id / password):"
echo "      admin  / demo-admin    administrator"
echo "      user   / demo-user     user: no deletes, no staff or settings"
echo "      driver / demo-driver   kept for dispatch records only: cannot log in"

help_token=$(sed -n 's/^HELPTOKEN=//p' "$settings" | head -n 1)
orv_log "the help viewer: ORVESSA_HOME=$settings_dir $build/apps/Ostrel $help_token"
orv_log "the update launcher (checks UPDATEURL, then starts Orvessa): ORVESSA_HOME=$settings_dir $build/apps/Brannic [noauto]"
if [ "$(sed -n 's/^UPDATEKEY=//p' "$settings" | head -n 1)" = "$(cat "$update_key.pub")" ]; then
    as_owner=""
    [ -n "$run_as" ] && as_owner="sudo "
    update_url=$(sed -n 's/^UPDATEURL=//p' "$settings" | head -n 1)
    update_port=$(sed -nE 's|^http://127\.0\.0\.1:([0-9]+)/?$|\1|p' <<<"$update_url")
    installed=$(sed -nE 's/.*"release" *: *"([^"]*)".*/\1/p' "$build/apps/.orvessa-release.json" | head -n 1)
    # The next release after the installed one: what the example signs.
    next=$(awk -F. -v OFS=. '{ $NF = $NF + 1; print }' <<<"${installed:-3.0.0}")
    orv_log "a signed update of the demo (the wizard names the key it trusts: $("$build/apps/orvessa-sign-update" fingerprint "$update_key" 2>&1 >/dev/null | sed 's/^key fingerprint: //')):"
    echo "      mkdir -p $update_dir/site/TarvanoV3 && echo '$next: 새 기능' > $update_dir/site/TarvanoV3/새소식.txt"
    echo "      ${as_owner}$build/apps/orvessa-sign-update sign $update_key $update_dir/site/TarvanoV3 $next 새소식.txt"
    echo "      python3 -m http.server ${update_port:-8031} --bind 127.0.0.1 --directory $update_dir/site   # UPDATEURL=$update_url"
    echo "      ORVESSA_HOME=$settings_dir $build/apps/Brannic noauto"
    echo "    the folder holds the files as they lie in the program folder ($build/apps); a release older than"
    echo "    the installed one ($installed) is refused"
fi

# The developer's caller-ID device, while COM1 of the caller-ID server names its near end.
if [ "$(sed -n 's/^CIDCOM1=//p' "$settings" | head -n 1)" = "$settings_dir/cid/near" ]; then
    ORVESSA_HOME=$settings_dir bash "$ORV_ROOT/scripts/cid-call.sh" start \
        || orv_log "warning: the caller-ID device pair did not start"
    orv_log "a call on the caller-ID device: ORVESSA_HOME=$settings_dir bash $ORV_ROOT/scripts/cid-call.sh 01012345678 [LINE]"
fi

if [ "${ORVESSA_NO_START:-0}" = 1 ]; then
    orv_log "set up; not starting Orvessa (ORVESSA_NO_START=1)"
    exit 0
fi
export ORVESSA_HOME=$settings_dir
if [ -n "$run_as" ]; then
    orv_log "starting Orvessa as $run_as"
    runuser -u "$run_as" -- test -x "$build/apps/Orvessa" \
        || orv_die "$run_as cannot run $build/apps/Orvessa: the folders on the way must be open to that user"
    # sudo keeps the display but not the session's own folder and bus.
    run_uid=$(id -u "$run_as")
    user_env=(ORVESSA_HOME="$settings_dir")
    if [ -d "/run/user/$run_uid" ]; then
        user_env+=(XDG_RUNTIME_DIR="/run/user/$run_uid")
        if [ -S "/run/user/$run_uid/bus" ]; then
            user_env+=(DBUS_SESSION_BUS_ADDRESS="unix:path=/run/user/$run_uid/bus")
        fi
    fi
    exec runuser -u "$run_as" -- env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME \
        "${user_env[@]}" "$build/apps/Orvessa"
fi
orv_log "starting Orvessa"
exec "$build/apps/Orvessa"
