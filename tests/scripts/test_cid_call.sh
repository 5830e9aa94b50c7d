#!/usr/bin/env bash
# The developer's caller-ID device: the pair's links in cid/ of the settings folder, the frame's
# bytes as the server reads them at the near end, what it refuses, and the stop.
set -uo pipefail
script=$(dirname "$0")/../../scripts/cid-call.sh

. "$(dirname "$0")/check.sh"
home=$(mktemp -d)
export ORVESSA_HOME=$home
unset SUDO_USER
cleanup() {
    exec 3<&- 2>/dev/null
    bash "$script" stop >/dev/null 2>&1
    rm -rf "$home"
}
trap cleanup EXIT

bash "$script" start >/dev/null
check "start: the near end" yes "$([ -e "$home/cid/near" ] && echo yes)"
check "start: the far end" yes "$([ -e "$home/cid/far" ] && echo yes)"
check "start: a second start keeps the pair" "$(cat "$home/cid/socat.pid")" \
    "$(bash "$script" start >/dev/null && cat "$home/cid/socat.pid")"

# The server's end, held open as the server holds it.
exec 3<"$home/cid/near"
frame() { timeout 5 head -c 22 <&3 | od -An -v -tx1 | tr -s ' \n' ' ' | sed 's/^ //;s/ $//'; }
blanks() { printf ' 20%.0s' $(seq "$1"); }

bash "$script" 010-1234-5678 >/dev/null
check "a number on line 1" "02 31 20 30 31 30 31 32 33 34 35 36 37 38$(blanks 7) 03" "$(frame)"
bash "$script" '?' 3 >/dev/null
check "a withheld number on line 3" "02 33 20 3f$(blanks 17) 03" "$(frame)"

for bad in "12a4" "1234567890123456789" "1;rm" ""; do
    bash "$script" "$bad" >/dev/null 2>&1
    rc=$?
    check "refused: '$bad'" 1 "$rc"
done
bash "$script" 0212345678 12 >/dev/null 2>&1
check "refused: line 12" 1 "$?"
bash "$script" 0212345678 1 >/dev/null
check "nothing refused reached the device" "02 31 20 30 32 31 32 33 34 35 36 37 38$(blanks 8) 03" "$(frame)"

bash "$script" stop >/dev/null
check "stop: the links are gone" no "$([ -e "$home/cid/near" ] || [ -e "$home/cid/far" ] && echo yes || echo no)"
bash "$script" 0212345678 >/dev/null 2>&1
check "stop: no pair, no call" 1 "$?"

# A socat that ends at once is told as such, whenever it ends.
fake=$(mktemp -d)
printf '#!/bin/sh\necho "no pty here" >&2\nexit 3\n' > "$fake/socat"
chmod +x "$fake/socat"
out=$(PATH="$fake:$PATH" bash "$script" start 2>&1)
check "start: a pair that ends at once" "1 yes" "$? $(grep -q 'socat ended at once: no pty here' <<<"$out" && echo yes)"
rm -rf "$fake"

checks_done
