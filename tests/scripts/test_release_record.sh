#!/usr/bin/env bash
# The build's record of the release a program folder holds: written when missing, unreadable or
# older, kept when an update installed the same release or a newer one.
set -uo pipefail
script=$(dirname "$0")/../../cmake/WriteInstalledRelease.cmake
. "$(dirname "$0")/check.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
record=$dir/.orvessa-release.json
build() { cmake -DRECORD="$record" -DRELEASE=3.0.0 -P "$script" && tr -d ' \n' < "$record"; }

check "a new folder" '{"release":"3.0.0","files":{}}' "$(build)"
echo '{"release": "3.0.1", "files": {"Orvessa": "3.0.1"}}' > "$record"
check "an update's newer release stays" '{"release":"3.0.1","files":{"Orvessa":"3.0.1"}}' "$(build)"
echo '{"release": "3.0.0", "files": {"a": "3.0.0"}}' > "$record"
check "the same release stays" '{"release":"3.0.0","files":{"a":"3.0.0"}}' "$(build)"
echo '{"release": "2.9.9", "files": {"a": "2.9"}}' > "$record"
check "an older one takes the build's release, its files kept" '{"files":{"a":"2.9"},"release":"3.0.0"}' "$(build)"
echo 'not a record' > "$record"
check "an unreadable one is written anew" '{"release":"3.0.0","files":{}}' "$(build)"
checks_done
