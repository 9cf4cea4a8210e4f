#!/usr/bin/env bash
# The release zip, made by tools/release_zip.py from this build (its modules
# and vostrel-data.exe) and the world's data built by the Linux program, and
# its source zip, as a pilot gets them:
# - the build is the optimised one a release ships;
# - made twice from the same inputs, each zip has the same SHA-256;
# - the zip is one folder named for the version, the simulator's files in a
#   folder of their own inside it; its texts are CR LF, its README has every
#   value filled in and names the source zip;
# - its programs import only DLLs that Windows has, and the licence texts
#   cover what is linked into them (fast_float's tables, zlib);
# - the source zip holds the commit's files and the data's input files;
# - the simulator's folder of the zip, used as it is as the simulator root
#   (a path with a space), types KSFO, confirms it and tunes its ILS in the
#   Windows host.
# Skipped (77) without flightgear-data-base; CMake names the Linux program as
# a required file, and says at configure time when the data is missing.
#
#   unpacked_release.sh LINUX_PROGRAM BUILD EXE GEOGRAPHICLIB_COPYRIGHT SESSION_IN CONTAINS WORK
set -uo pipefail
linux=$1 build=$2 exe=$3 geographiclib=$4 session_in=$5 contains=$6 work=$7
modules=$build/modules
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

python3 "$repo/tools/release_build_check.py" "$build" || fail "the build is not the optimised one"

rm -rf "$work" && mkdir -p "$work"
corrected=() inputs=(Airports/apt.dat.gz Navaids/nav.dat.gz)
if [ -d "$data/Scenery/NavData" ]; then
  corrected=(--corrections "$data/Scenery/NavData")
  inputs+=(Scenery/NavData/apt/BIKF.dat Scenery/NavData/nav/BIKF.dat)
fi
"$linux" --apt "$apt" --nav "$nav" "${corrected[@]}" --new-root "$work/world" --date 2026-06-01 >"$work/world.log" || {
  cat "$work/world.log"; exit 1; }
commit=$(git -C "$repo" rev-parse HEAD)
version=1.2.3-dev.4+0123456789ab
for run in 1 2; do
  python3 "$repo/tools/release_zip.py" --zip "$work/run$run/vostrel-gauges-$version.zip" --version $version \
    --commit "$commit" --epoch 1780000000 --modules "$modules" \
    --data "$work/world/vostrel" --exe "$exe" --apt "$apt" --data-date 2026-06-01 \
    --geographiclib-copyright "$geographiclib" >/dev/null || exit 1
  python3 "$repo/tools/release_source_zip.py" --zip "$work/run$run/vostrel-gauges-$version-source.zip" \
    --version $version --commit "$commit" --epoch 1780000000 --data-root "$data" --data-date 2026-06-01 \
    "${inputs[@]}" >/dev/null || exit 1
done
for zip in "vostrel-gauges-$version.zip" "vostrel-gauges-$version-source.zip"; do
  cmp "$work/run1/$zip.sha256" "$work/run2/$zip.sha256" || fail "two runs on the same inputs gave different $zip"
  (cd "$work/run1" && sha256sum --quiet -c "$zip.sha256") || fail "the .sha256 does not match $zip"
done

unpacked="$work/unpacked"
mkdir -p "$unpacked"
python3 - "$work/run1" "$version" "$commit" "$unpacked" "$repo" "${inputs[@]}" <<'PY' || fail "the zips' contents"
import pathlib, re, struct, subprocess, sys, zipfile
run, version, commit, unpacked, repo, inputs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:]
problems = []
top = f"vostrel-gauges-{version}/"
sim = top + "Flight Simulator 9/"
z = zipfile.ZipFile(f"{run}/vostrel-gauges-{version}.zip")
names = z.namelist()
wanted = [sim + n for n in ("GAUGES/vostrel.gau", "GAUGES/Quillet.gau", "GAUGES/test.gau",
                            "vostrel/prwydata.txt", "vostrel/pnavdata.txt", "vostrel/DATA.txt")]
wanted += [top + n for n in ("vostrel-data.exe", "README.txt", "CHANGES.txt", "LICENSES/LICENSE.txt",
                             "LICENSES/world-data.txt", "LICENSES/GPL-2.txt", "LICENSES/LIBRARIES.txt",
                             "LICENSES/zlib.txt", "LICENSES/GeographicLib.txt", "LICENSES/mingw-w64.txt",
                             "LICENSES/gcc-runtime.txt", "LICENSES/fast_float.txt")]
problems += [f"{n} is not in the zip" for n in wanted if n not in names]
problems += [f"{n} is outside {top}" for n in names if not n.startswith(top)]
problems += [f"{n} is neither in {sim} nor one of the release's own files" for n in names
             if n.startswith(top) and not n.startswith(sim) and n not in wanted]
for name in names:
    if name.endswith(".txt") and not name.startswith(sim):
        text = z.read(name)
        if text.count(b"\n") != text.count(b"\r\n"):
            problems.append(f"{name} has lines that do not end in CR LF")
readme = z.read(top + "README.txt").decode("utf-8")
problems += [f"README.txt leaves {v} unfilled" for v in re.findall(r"@[A-Z_]+@", readme)]
for text in (f"vostrel-gauges-{version}-source.zip", f"certutil -hashfile vostrel-gauges-{version}.zip SHA256",
             f'cd /d "C:\\Users\\you\\Downloads\\vostrel-gauges-{version}"', "Uninstalling", "Troubleshooting"):
    if text not in readme:
        problems.append(f"README.txt does not say {text!r}")
if "takes the keyboard from the simulator" in readme:
    problems.append("README.txt says the display takes the whole keyboard from the simulator")
if f"vostrel-gauges-{version}-source.zip" not in z.read(top + "LICENSES/world-data.txt").decode():
    problems.append("LICENSES/world-data.txt does not name the source zip")

# Whatever is linked in has its notice: fast_float's table of powers of five
# (libstdc++'s from_chars) and zlib's copyright string.
libraries = z.read(top + "LICENSES/LIBRARIES.txt").decode()
signatures = {"fast_float": struct.pack("<Q", 0xEEF453D6923BD65A), "zlib": b"inflate 1."}
for name in names:
    if name.endswith((".exe", ".gau")):
        binary = z.read(name)
        for library, signature in signatures.items():
            if signature in binary and f"{library}.txt" not in libraries:
                problems.append(f"{name} contains {library}, which LIBRARIES.txt does not list")
if signatures["fast_float"] not in z.read(top + "vostrel-data.exe"):
    problems.append("vostrel-data.exe holds no fast_float table: the check above checks nothing")
z.extractall(unpacked)

source = zipfile.ZipFile(f"{run}/vostrel-gauges-{version}-source.zip")
source_top = f"vostrel-gauges-{version}-source/"
tracked = subprocess.run(["git", "-C", repo, "ls-tree", "-r", "--name-only", commit], capture_output=True,
                         text=True, check=True).stdout.split()
held = set(source.namelist())
problems += [f"the source zip lacks {n}" for n in tracked if source_top + n not in held]
for i in inputs:
    if source.read(source_top + "data-input/" + i) != pathlib.Path("/usr/share/games/flightgear", i).read_bytes():
        problems.append(f"the source zip's data-input/{i} is not the input file")
for p in problems:
    print(p)
sys.exit(1 if problems else 0)
PY

root="$unpacked/vostrel-gauges-$version/Flight Simulator 9"
# Windows' own DLLs only: nothing of the compiler's runtime, zlib or
# GeographicLib is looked for beside the programs.
system_dlls='^(kernel32|user32|gdi32|gdiplus|dinput8|msvcrt|shell32|advapi32|ole32)\.dll$'
for program in "$root"/GAUGES/*.gau "$unpacked/vostrel-gauges-$version/vostrel-data.exe"; do
  while read -r dll; do
    [[ "${dll,,}" =~ $system_dlls ]] || fail "$(basename "$program") imports $dll, which Windows lacks"
  done < <(i686-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
done

sed "s#@ROOT@#$root#" "$session_in" >"$work/release_root.session"
"$repo/tests/common/check-trace" --contains "$contains" "$repo/tools/gauge-host" --win32 \
  "$work/release_root.session" || fail "the unpacked zip did not tune KSFO 28R's ILS"
exit "$failed"
