#!/usr/bin/env bash
# The release zip, made by tools/release_zip.py from this build (its modules
# and vostrel-data.exe) and the world's data built by the Linux program, as
# a pilot gets it:
# - made twice from the same inputs, it has the same SHA-256;
# - its programs import only DLLs that Windows has, and its texts are CR LF;
# - unpacked into a folder with a space, used as it is as the simulator root,
#   it types KSFO, confirms it and tunes its ILS in the Windows host.
# Skipped (77) without flightgear-data-base; fails without the Linux program.
#
#   unpacked_release.sh LINUX_PROGRAM MODULES EXE GEOGRAPHICLIB_COPYRIGHT SESSION_IN CONTAINS WORK
set -uo pipefail
linux=$1 modules=$2 exe=$3 geographiclib=$4 session_in=$5 contains=$6 work=$7
repo=$(cd "$(dirname "$0")/../../.." && pwd)
data=/usr/share/games/flightgear
apt=$data/Airports/apt.dat.gz nav=$data/Navaids/nav.dat.gz
if [ ! -f "$apt" ] || [ ! -f "$nav" ]; then
  echo "skipped: flightgear-data-base is not installed (tools/install-deps --world-data)"
  exit 77
fi
if [ ! -x "$linux" ]; then
  echo "no Linux program $linux for the world's data: build it (cmake --preset native &&" \
    "cmake --build --preset native) or set VOSTREL_DATA_LINUX" >&2
  exit 1
fi
failed=0
fail() { echo "FAIL: $*"; failed=1; }

rm -rf "$work" && mkdir -p "$work"
corrected=()
[ -d "$data/Scenery/NavData" ] && corrected=(--corrections "$data/Scenery/NavData")
"$linux" --apt "$apt" --nav "$nav" "${corrected[@]}" --out "$work/world" --date 2026-06-01 >"$work/world.log" || {
  cat "$work/world.log"; exit 1; }
for run in 1 2; do
  python3 "$repo/tools/release_zip.py" --zip "$work/run$run/vostrel-gauges-test.zip" --version test \
    --commit 0123456789abcdef0123456789abcdef01234567 --epoch 1780000000 --modules "$modules" \
    --data "$work/world/vostrel" --exe "$exe" --apt "$apt" --data-date 2026-06-01 \
    --geographiclib-copyright "$geographiclib" >/dev/null || exit 1
done
cmp "$work/run1/vostrel-gauges-test.zip.sha256" "$work/run2/vostrel-gauges-test.zip.sha256" ||
  fail "two runs on the same inputs gave different zips"
(cd "$work/run1" && sha256sum --quiet -c vostrel-gauges-test.zip.sha256) || fail "the .sha256 does not match the zip"

root="$work/Flight Simulator 9"
mkdir -p "$root"
python3 - "$work/run1/vostrel-gauges-test.zip" "$root" <<'PY' || fail "the zip's layout"
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
names = z.namelist()
for name in ["GAUGES/vostrel.gau", "GAUGES/Quillet.gau", "GAUGES/test.gau", "vostrel/prwydata.txt",
             "vostrel/pnavdata.txt", "vostrel/DATA.txt", "vostrel-data.exe", "README.txt", "LICENSES/LICENSE.txt",
             "LICENSES/world-data.txt", "LICENSES/zlib.txt", "LICENSES/GeographicLib.txt"]:
    if name not in names:
        sys.exit(f"{name} is not in the zip")
for name in names:
    if name.endswith(".txt") and not name.startswith("vostrel/"):
        text = z.read(name)
        if text.count(b"\n") != text.count(b"\r\n"):
            sys.exit(f"{name} has lines that do not end in CR LF")
z.extractall(sys.argv[2])
PY

# Windows' own DLLs only: nothing of the compiler's runtime, zlib or
# GeographicLib is looked for beside the programs.
system_dlls='^(kernel32|user32|gdi32|gdiplus|dinput8|msvcrt|shell32|advapi32|ole32)\.dll$'
for program in "$root"/GAUGES/*.gau "$root/vostrel-data.exe"; do
  while read -r dll; do
    [[ "${dll,,}" =~ $system_dlls ]] || fail "$(basename "$program") imports $dll, which Windows lacks"
  done < <(i686-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
done

sed "s#@ROOT@#$root#" "$session_in" >"$work/release_root.session"
"$repo/tests/common/check-trace" --contains "$contains" "$repo/tools/gauge-host" --win32 \
  "$work/release_root.session" || fail "the unpacked zip did not tune KSFO 28R's ILS"
exit "$failed"
