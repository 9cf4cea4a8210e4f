#!/usr/bin/env bash
# A simulator root too long for the module's root buffer, on drive C: of the
# session's Wine prefix, with a stale data folder at the root of that drive:
# the module must read neither, so ENTER tunes nothing. Run inside
# tools/wine-env with a prefix of its own (the drive's root is written):
#
#   stale_root.sh CHECK_TRACE HOST_EXE MODULE DATA_FOLDER EXPECTED
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: stale_root.sh CHECK_TRACE HOST_EXE MODULE DATA_FOLDER EXPECTED" >&2; exit 2; }
check_trace=$1 host=$2 module=$3 data=$4 expected=$5

drive="$WINEPREFIX/drive_c"
# C:\ and some 270 characters more, in folders a Linux name can hold: past
# what the module's 260-byte root takes.
segment=$(printf 'r%.0s' $(seq 1 88))
name="sim-root/$segment/$segment/$segment"
root="$drive/$name"
rm -rf "$drive/sim-root" "$drive/vostrel"
mkdir -p "$root/GAUGES" "$root/vostrel" "$drive/vostrel"
cp "$module" "$root/GAUGES/vostrel.gau"
cp "$data/prwydata.txt" "$data/pnavdata.txt" "$root/vostrel/"
# What the drive's root holds from some earlier install: KXYZ on 108.10, course 1.
printf 'KXYZ 0 1 09_S1_001_1000_108.10_001\r\n' >"$drive/vostrel/prwydata.txt"

session=$(mktemp -d)
trap 'rm -rf "$session"' EXIT
cat >"$session/stale_root.session" <<SESSION
root C:\\${name//\//\\}
load GAUGES/vostrel.gau
place V2
click V2 135 165
type KXYZ
down RETURN
frame
up RETURN
frame
click V2 250 140
frame 2
SESSION
# The host's own folder, the current one between its calls into the module
# (the draw passes too), on drive C: as well: a path without its drive names
# C:'s root.
cd "$drive"
"$check_trace" --lines '^key_event ' --expect "$expected" wine "$host" "$session/stale_root.session"
