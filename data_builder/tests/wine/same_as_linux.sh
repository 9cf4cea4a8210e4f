#!/usr/bin/env bash
# vostrel-data.exe under Wine against the Linux program on the same inputs,
# given to the Windows program as Windows paths (drive letter, backslashes).
#
#   same_as_linux.sh CASE WINE_ENV EXE LINUX_PROGRAM FIXTURES WORK
#
# CASE:
#   fixtures  the hand-written apt.dat and nav.dat, plain and gzip, below a
#             folder with spaces: the same files and the same summary
#   errors    a missing file, a truncated gzip stream, an output folder that
#             cannot be made, a wrong option: the same exit status, and the
#             message names the file as it was given
#   paths     inputs, an X-Plane folder and output roots below folders with
#             non-ASCII letters and deeper than MAX_PATH: the same files and
#             summary
#   world     the world's inputs of flightgear-data-base: the same files
#             (skipped, status 77, when the package is not installed)
# Skipped (77) when the Linux program is not built (the native preset).
set -uo pipefail
case=$1 wine_env=$2 exe=$3 linux=$4 fixtures=$5 work=$6
same_text=$(dirname "$0")/same_text.py

if [ ! -x "$linux" ]; then
  echo "skipped: no Linux program $linux to compare with (cmake --build --preset native)"
  exit 77
fi
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The Windows name of a Linux path: Wine's drive Z: is the root.
windows_path() { local p=${1//\//\\}; echo "Z:$p"; }

# run_both NAME ARG...: both programs with the same arguments, in which
# @PATH@ stands for a path (its Linux form for one program, its Windows form
# for the other) and @OUT@ for an output root of each program's own,
# OUT_PARENT/NAME.linux and OUT_PARENT/NAME.windows (OUT_PARENT: $work unless
# set; $work/NAME.linux and NAME.windows lead there). Leaves
# $work/NAME.{linux,windows}.{out,err,status}, and in $work/NAME.paths each
# path's two forms.
run_both() {
  local name=$1; shift
  local parent=${OUT_PARENT:-$work} linux_args=() windows_args=() arg
  : >"$work/$name.paths"
  for arg in "$@"; do
    if [ "$arg" = @OUT@ ]; then
      linux_args+=("$parent/$name.linux") windows_args+=("$(windows_path "$parent/$name.windows")")
    elif [[ "$arg" == @*@ ]]; then
      arg=${arg:1:-1}
      linux_args+=("$arg") windows_args+=("$(windows_path "$arg")")
      printf '%s\t%s\n' "$arg" "$(windows_path "$arg")" >>"$work/$name.paths"
    else
      linux_args+=("$arg") windows_args+=("$arg")
    fi
  done
  if [ "$parent" != "$work" ]; then
    ln -sfn "$parent/$name.linux" "$work/$name.linux"
    ln -sfn "$parent/$name.windows" "$work/$name.windows"
  fi
  "$linux" "${linux_args[@]}" >"$work/$name.linux.out" 2>"$work/$name.linux.err"
  echo $? >"$work/$name.linux.status"
  "$wine_env" wine "$exe" "${windows_args[@]}" >"$work/$name.windows.out" 2>"$work/$name.windows.err"
  echo $? >"$work/$name.windows.status"
}

same_status() {
  local name=$1 want=$2 l w
  l=$(cat "$work/$name.linux.status") w=$(cat "$work/$name.windows.status")
  [ "$l" = "$want" ] || fail "$name: the Linux program's status is $l, not $want"
  [ "$w" = "$l" ] || fail "$name: status $w under Windows, $l under Linux: $(cat "$work/$name.windows.err")"
}

# The data files of run NAME: the two programs' byte for byte, DATA.txt
# with the paths in each program's form.
same_files() {
  local name=$1 file
  for file in prwydata.txt pnavdata.txt DATA.txt; do
    if [ ! -s "$work/$name.windows/vostrel/$file" ]; then
      fail "$name: the Windows program wrote no $file"
    elif [ "$file" = DATA.txt ]; then
      python3 "$same_text" "$work/$name."{linux,windows}/vostrel/DATA.txt "$work/$name.paths" ||
        fail "$name: DATA.txt differs"
    elif ! cmp "$work/$name.linux/vostrel/$file" "$work/$name.windows/vostrel/$file"; then
      fail "$name: $file differs"
    fi
  done
}

# The summary as the console shows it: the same text, in CR LF under Windows.
same_summary() {
  python3 "$same_text" "$work/$1."{linux,windows}.out "$work/$1.paths" --console ||
    fail "$1: the summaries differ"
}

rm -rf "$work" && mkdir -p "$work"
fixtures_copy="$work/input files"
mkdir -p "$fixtures_copy"

case $case in
fixtures)
  cp "$fixtures/apt.dat" "$fixtures/nav.dat" "$fixtures_copy/"
  gzip -c "$fixtures/apt.dat" >"$fixtures_copy/apt.dat.gz"
  gzip -c "$fixtures/nav.dat" >"$fixtures_copy/nav.dat.gz"
  for kind in plain gzip; do
    ext=; [ "$kind" = gzip ] && ext=.gz
    run_both "$kind" --apt "@$fixtures_copy/apt.dat$ext@" --nav "@$fixtures_copy/nav.dat$ext@" \
      --date 2026-06-01 --out @OUT@
    same_status "$kind" 0
    same_files "$kind"
    same_summary "$kind"
  done
  # A pilot's X-Plane folder, with a subscription's navaids in Custom Data.
  xplane="$work/X-Plane 12"
  mkdir -p "$xplane/Global Scenery/Global Airports/Earth nav data" "$xplane/Custom Data"
  cp "$fixtures/apt.dat" "$xplane/Global Scenery/Global Airports/Earth nav data/apt.dat"
  cp "$fixtures/nav.dat" "$xplane/Custom Data/earth_nav.dat"
  run_both xplane --xplane "@$xplane@" --date 2026-06-01 --out @OUT@
  same_status xplane 0
  same_files xplane
  same_summary xplane
  grep -q "^lines rejected: 1" "$work/plain.linux.out" || fail "the fixture's broken line was not counted"
  ;;
errors)
  python3 - "$fixtures_copy/truncated.dat.gz" "$fixtures/apt.dat" <<'PY'
import gzip, sys
text = open(sys.argv[2], "rb").read() + b"\n" * 300000
data = gzip.compress(text)
open(sys.argv[1], "wb").write(data[: len(data) // 2])
PY
  touch "$work/a file"
  nav=$fixtures/nav.dat
  run_both missing --apt "@$fixtures_copy/no such apt.dat@" --nav "@$nav@" --out @OUT@ --date 2026-06-01
  run_both truncated --apt "@$fixtures_copy/truncated.dat.gz@" --nav "@$nav@" --out @OUT@ --date 2026-06-01
  run_both unwritable --apt "@$fixtures/apt.dat@" --nav "@$nav@" --out "@$work/a file@" --date 2026-06-01
  run_both usage --apt "@$fixtures/apt.dat@" --nav "@$nav@" --out @OUT@ --radius -1
  for name in missing truncated unwritable; do same_status "$name" 1; done
  same_status usage 2
  # Each message names the file as the user gave it.
  grep -qF "$(windows_path "$fixtures_copy/no such apt.dat"):" "$work/missing.windows.err" ||
    fail "missing: the message does not name the file: $(cat "$work/missing.windows.err")"
  grep -qF "$(windows_path "$fixtures_copy/truncated.dat.gz"): the gzip stream is truncated" \
    "$work/truncated.windows.err" || fail "truncated: $(cat "$work/truncated.windows.err")"
  grep -qF "$(windows_path "$work/a file")" "$work/unwritable.windows.err" ||
    fail "unwritable: the message does not name the folder: $(cat "$work/unwritable.windows.err")"
  grep -q "usage: vostrel-data" "$work/usage.windows.err" || fail "usage: no usage text"
  for name in missing truncated usage; do
    [ ! -e "$work/$name.windows/vostrel/prwydata.txt" ] || fail "$name: a data file was written"
  done
  ;;
paths)
  # Inputs, an X-Plane folder and the output roots below a folder with
  # non-ASCII letters and one deeper than MAX_PATH (260 characters).
  wide="$work/Flugdaten Ærø ü"
  long="$wide/$(printf 'l%.0s' {1..120})/$(printf 'm%.0s' {1..120})"
  xplane="$wide/X-Plane 12 Ωmega"
  mkdir -p "$long" "$xplane/Global Scenery/Global Airports/Earth nav data" "$xplane/Resources/default data"
  [ "${#long}" -gt 260 ] || { echo "the long folder is only ${#long} characters"; exit 1; }
  cp "$fixtures/apt.dat" "$wide/apt.dat"
  gzip -c "$fixtures/nav.dat" >"$long/nav.dat.gz"
  cp "$fixtures/apt.dat" "$xplane/Global Scenery/Global Airports/Earth nav data/apt.dat"
  cp "$fixtures/nav.dat" "$xplane/Resources/default data/earth_nav.dat"
  run_both wide --apt "@$wide/apt.dat@" --nav "@$long/nav.dat.gz@" --date 2026-06-01 --out @OUT@
  # The output roots below the long folder, in one with a non-ASCII name.
  OUT_PARENT="$long/Simulátor" run_both long --apt "@$wide/apt.dat@" --nav "@$long/nav.dat.gz@" \
    --date 2026-06-01 --out @OUT@
  run_both xplane --xplane "@$xplane@" --date 2026-06-01 --out @OUT@
  for name in wide long xplane; do
    same_status "$name" 0
    same_files "$name"
    same_summary "$name"
  done
  ;;
world)
  data=/usr/share/games/flightgear
  apt=$data/Airports/apt.dat.gz nav=$data/Navaids/nav.dat.gz
  if [ ! -f "$apt" ] || [ ! -f "$nav" ]; then
    echo "skipped: flightgear-data-base is not installed (tools/install-deps --world-data)"
    exit 77
  fi
  # With the package's per-airport corrections, as tools/world-data builds it.
  corrected=()
  [ -d "$data/Scenery/NavData" ] && corrected=(--corrections "@$data/Scenery/NavData@")
  run_both world --apt "@$apt@" --nav "@$nav@" "${corrected[@]}" --date 2026-06-01 --out @OUT@
  same_status world 0
  same_files world
  same_summary world
  ;;
*)
  echo "same_as_linux.sh: unknown case $case" >&2
  exit 2
  ;;
esac
exit "$failed"
