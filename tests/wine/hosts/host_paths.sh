#!/usr/bin/env bash
# The Windows host's own paths beyond what the ANSI calls can name: a script
# in a folder with non-ASCII letters, a root longer than MAX_PATH (260) with
# vostrel.gau in it, a second root with non-ASCII letters with Quillet.gau,
# and a picture written below a non-ASCII folder.
#
#   host_paths.sh CHECK_TRACE GAUGE_HOST MODULES_DIR EXPECTED WORK_DIR
set -euo pipefail
check_trace=$1 gauge_host=$2 modules=$3 expected=$4 work=$5

rm -rf "$work" && mkdir -p "$work"
long="$work/$(printf 'l%.0s' {1..120})/$(printf 'm%.0s' {1..120})/simulator-root"
wide="$work/Simulátor Ærø/sim"
mkdir -p "$long/GAUGES" "$wide/GAUGES" "$work/Sitzung ü"
cp "$modules/vostrel.gau" "$long/GAUGES/"
cp "$modules/Quillet.gau" "$wide/GAUGES/"
cat >"$work/Sitzung ü/paths.session" <<SESSION
root $long
load GAUGES/vostrel.gau
place V2_OPEN
click V2_OPEN 40 12
root "$wide"
load GAUGES/Quillet.gau
place "KVB Flaps"
click "KVB Flaps" 10 60
frame
snap "KVB Flaps" "Bilder ö/flaps.png"
SESSION
[ "${#long}" -gt 260 ] || { echo "the long root is only ${#long} characters"; exit 1; }
"$check_trace" --expect "$expected" "$gauge_host" --win32 "$work/Sitzung ü/paths.session"
test -s "$work/Sitzung ü/Bilder ö/flaps.png" || { echo "no picture in the non-ASCII folder"; exit 1; }
