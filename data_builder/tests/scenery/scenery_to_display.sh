#!/usr/bin/env bash
# The whole path under Wine: the tests' installed scenery written by
# write_test_scenery.exe into a simulator root with a space in its name,
# vostrel-data.exe --scenery on it (Windows paths), the modules put in its
# GAUGES folder, and the Windows host typing QTST and tuning its ILS.
#
#   scenery_to_display.sh REPO WRITER EXE MODULES SESSION_IN CONTAINS WORK
set -uo pipefail
repo=$1 writer=$2 exe=$3 modules=$4 session_in=$5 contains=$6 work=$7
wine_env() { "$repo/tools/wine-env" --prefix "$GAUGE_HOST_BUILD/wine-prefix" "$@"; }
failed=0
fail() { echo "FAIL: $*"; failed=1; }

rm -rf "$work" && mkdir -p "$work"
root="$work/Flight Simulator 9"
windows_root="Z:${root//\//\\}"
wine_env wine "$writer" "$windows_root" || { echo "FAIL: write_test_scenery.exe"; exit 1; }
wine_env wine "$exe" --scenery "$windows_root" --out "$windows_root" >"$work/build.log" 2>&1 || {
  cat "$work/build.log"; echo "FAIL: vostrel-data.exe --scenery"; exit 1; }
for line in "ILS matched to runway ends: 1" "airports written: 2" \
            "    layer 2, Area.2 \"QTST Add-on\" (Addon Scenery\\QTST): 1 file, 1 airport"; do
  grep -qxF -- "$line" <(tr -d '\r' <"$work/build.log") || fail "the summary lacks: $line"
done
grep -q '^QTST - 1906 08_ILS_077_6562_110.30_077 ' "$root/vostrel/prwydata.txt" ||
  fail "QTST's runway line: $(cat "$root/vostrel/prwydata.txt")"

mkdir -p "$root/GAUGES" && cp "$modules"/*.gau "$root/GAUGES/"
sed "s|@ROOT@|$root|" "$session_in" >"$work/scenery_root.session"
"$repo/tests/common/check-trace" --contains "$contains" \
  "$repo/tools/gauge-host" --win32 "$work/scenery_root.session" || fail "the Windows host's session"
[ $failed = 0 ] && echo "the scenery's ILS of QTST tuned in the Windows host"
exit $failed
