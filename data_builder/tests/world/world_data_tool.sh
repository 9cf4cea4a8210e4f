#!/usr/bin/env bash
# tools/world-data hands every option to the builder, with or without ROOT
# before them, and refuses the options that are its own to give. A stand-in
# for the builder records its arguments; the data folder is a stand-in too.
#
#   world_data_tool.sh REPO WORK
set -uo pipefail
repo=$1 work=$2
rm -rf "$work" && mkdir -p "$work/data/Airports" "$work/data/Navaids"
: | gzip >"$work/data/Airports/apt.dat.gz"
: | gzip >"$work/data/Navaids/nav.dat.gz"
cat >"$work/builder" <<STUB
#!/bin/sh
printf '%s\n' "\$@" >"$work/arguments"
STUB
chmod +x "$work/builder"
export VOSTREL_DATA=$work/builder FLIGHTGEAR_DATA=$work/data
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# run EXPECTED_STATUS EXPECTED_ARGUMENTS -- ARGUMENTS...: the builder's
# arguments after the input files, one line each.
run() {
  local status=$1 expected=$2 got
  shift 3
  rm -f "$work/arguments"
  "$repo/tools/world-data" "$@" >"$work/out" 2>&1
  got=$?
  [ "$got" -eq "$status" ] || { cat "$work/out"; fail "world-data $*: status $got, not $status"; return; }
  [ "$status" -eq 0 ] || return
  got=$(sed -n '/^--new-root$/,$p' "$work/arguments" | paste -sd ' ')
  [ "$got" = "$expected" ] || fail "world-data $*: the builder got \"$got\", not \"$expected\""
}

run 0 "--new-root build/world --radius 40" -- --radius 40
run 0 "--new-root $work/root --radius 40 --date 2026-01-01" -- "$work/root" --radius 40 --date 2026-01-01
run 0 "--new-root $work/root" -- "$work/root"
run 2 "" -- --out "$work/root"
run 2 "" -- "$work/root" --apt other.dat
run 2 "" -- "$work/root" --new-root "$work/other"
[ ! -e "$repo/--radius" ] || fail "a folder named --radius was made"
exit "$failed"
