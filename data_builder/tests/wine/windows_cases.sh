#!/usr/bin/env bash
# vostrel-data.exe under Wine in the cases only Windows has, or that two
# systems share:
#
#   windows_cases.sh CASE WINE_ENV EXE OTHER_PROGRAM LINUX_PROGRAM FIXTURES WORK
#
# CASE:
#   held       pnavdata.txt open in another program, with each share mode: the
#              run stops before any file is replaced, naming the file and what
#              to do; every old file stays
#   manifest   the program's manifest: asInvoker and the Windows versions
#   denied     a folder the user may not write: "Access denied" and what to do
#   attributes the replaced files keep the old ones' attributes (hidden)
#   backslash  a quoted folder ending in a backslash ("C:\X-Plane 12\", as
#              Explorer copies it) is that folder, not the rest of the line
#   locks      a run waits for the lock another Wine prefix's program holds,
#              the Linux program for the Windows one's and the other way round,
#              and a Linux and a Windows run at once leave one run's files
set -uo pipefail
case=$1 wine_env=$2 exe=$3 other=$4 linux=$5 fixtures=$6 work=$7
failed=0
fail() { echo "FAIL: $*"; failed=1; }
[ "$case" = held-session ] || { rm -rf "$work" && mkdir -p "$work"; }

# The Windows name of a Linux path: Wine's drive Z: is the root.
windows_path() { local p=${1//\//\\}; echo "Z:$p"; }
apt=$(windows_path "$fixtures/apt.dat") nav=$(windows_path "$fixtures/nav.dat")

# A root whose vostrel folder holds the three files of an earlier run.
old_root() {
  mkdir -p "$1/vostrel"
  for f in prwydata.txt pnavdata.txt DATA.txt; do printf 'OLD %s\r\n' "$f" >"$1/vostrel/$f"; done
}
# Whether the root still holds exactly the earlier run's files (and the
# lock file of another's lock, which it holds meanwhile).
kept_old() {
  local f
  for f in prwydata.txt pnavdata.txt DATA.txt; do
    [ "$(cat "$1/vostrel/$f")" = "$(printf 'OLD %s\r' "$f")" ] || return 1
  done
  [ "$(ls -A "$1/vostrel" | grep -vx '.vostrel-data-lock' | sort | paste -sd ' ')" = \
    "DATA.txt pnavdata.txt prwydata.txt" ]
}
# Waits until FILE holds TEXT (30 s at most).
wait_for_text() {
  local i
  for i in $(seq 300); do grep -qF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# Inside one Wine session (the holder and the builder share its wineserver,
# which keeps the share modes): the holder holds, the builder runs.
if [ "$case" = held-session ]; then
  share=$8 root=$9
  rm -f "$root/release"
  wine "$other" file "$(windows_path "$root/vostrel/pnavdata.txt")" "$share" \
    "$(windows_path "$root/release")" >"$root/holder.out" 2>/dev/null &
  holder=$!
  wait_for_text "$root/holder.out" held || { cat "$root/holder.out"; exit 3; }
  wine "$exe" --apt "$apt" --nav "$nav" --new-root "$(windows_path "$root")" --date 2026-06-01 \
    >"$root/run.out" 2>"$root/run.err"
  echo $? >"$root/run.status"
  touch "$root/release"
  wait "$holder"
  exit 0
fi

case "$case" in
held)
  for share in none r rw rwd; do
    root=$work/$share
    old_root "$root"
    "$wine_env" "$0" held-session "$wine_env" "$exe" "$other" "$linux" "$fixtures" "$work" "$share" "$root" ||
      { fail "$share: the holder did not hold"; continue; }
    [ "$(cat "$root/run.status")" = 1 ] || fail "$share: status $(cat "$root/run.status"), not 1"
    grep -qF "pnavdata.txt is open in another program, such as the simulator: close it or wait, and run again" \
      "$root/run.err" || { cat "$root/run.err"; fail "$share: the message does not name the held file"; }
    grep -qF "were left as they were" "$root/run.err" || fail "$share: the message does not say the files stayed"
    kept_old "$root" || fail "$share: the old files did not all stay"
  done
  ;;
manifest)
  python3 - "$exe" <<'PY' || fail "the manifest"
import re, struct, sys
data = open(sys.argv[1], "rb").read()
pe = struct.unpack_from("<I", data, 0x3C)[0]
sections = struct.unpack_from("<H", data, pe + 6)[0]
optional = struct.unpack_from("<H", data, pe + 20)[0]
table = pe + 24 + optional
rsrc = None
for i in range(sections):
    name, _, rva, _, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
    if name.rstrip(b"\0") == b".rsrc":
        rsrc = (rva, raw)
if rsrc is None:
    sys.exit("no resources")
rva, raw = rsrc
def entries(offset):
    named, ids = struct.unpack_from("<HH", data, raw + offset + 12)
    for i in range(named + ids):
        key, target = struct.unpack_from("<II", data, raw + offset + 16 + 8 * i)
        yield key, target
def subdirectory(offset, key):
    for k, target in entries(offset):
        if k == key:
            return target & 0x7FFFFFFF
    sys.exit(f"no resource entry {key}")
language = subdirectory(subdirectory(0, 24), 1)  # RT_MANIFEST, resource 1
leaf = next(entries(language))[1]
data_rva, size = struct.unpack_from("<II", data, raw + leaf)
manifest = data[raw + data_rva - rva: raw + data_rva - rva + size].decode()
if not re.search(r'requestedExecutionLevel\s+level="asInvoker"', manifest):
    sys.exit("not asInvoker:\n" + manifest)
for version, guid in [("7", "35138b9a-5d96-4fbd-8e2d-a2440225f93a"),
                      ("8", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38"),
                      ("8.1", "1f676c76-80e1-4239-95bb-83d0f6d0da78"),
                      ("10 and 11", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a")]:
    if guid not in manifest:
        sys.exit(f"Windows {version} is not among the supported versions")
PY
  # Windows reads the manifest before the program starts: it still runs.
  "$wine_env" wine "$exe" --help >"$work/help.out" 2>&1 || fail "the program with its manifest does not run"
  grep -q "usage: vostrel-data" "$work/help.out" || fail "--help printed: $(cat "$work/help.out")"
  ;;
denied)
  root=$work/root
  old_root "$root"
  # An immutable folder refuses even root; a user's own folder without write
  # permission refuses that user.
  if chattr +i "$root/vostrel" 2>/dev/null; then
    trap 'chattr -i "$root/vostrel"' EXIT
  else
    chmod 555 "$root/vostrel"
    trap 'chmod 755 "$root/vostrel"' EXIT
  fi
  "$wine_env" wine "$exe" --apt "$apt" --nav "$nav" --new-root "$(windows_path "$root")" \
    --date 2026-06-01 >"$work/run.out" 2>"$work/run.err"
  status=$?
  [ "$status" = 1 ] || fail "status $status, not 1"
  grep -qF ": Access denied: run the command prompt as administrator, or write elsewhere with --new-root and copy its vostrel folder" \
    "$work/run.err" || { cat "$work/run.err"; fail "the message does not say Access denied and what to do"; }
  kept_old "$root" || fail "the old files did not stay"
  ;;
attributes)
  root=$work/root
  old_root "$root"
  file=$(windows_path "$root/vostrel/prwydata.txt")
  "$wine_env" sh -c 'wine cmd /c attrib +h "$1" && wine "$2" --apt "$3" --nav "$4" --new-root "$5" \
      --date 2026-06-01 && wine cmd /c attrib "$1"' - "$file" "$exe" "$apt" "$nav" \
    "$(windows_path "$root")" >"$work/run.out" 2>"$work/run.err" ||
    { cat "$work/run.err"; fail "the run failed"; }
  [ "$(cat "$root/vostrel/prwydata.txt")" != "$(printf 'OLD prwydata.txt\r')" ] || fail "nothing was replaced"
  grep -qE '^A? +H +Z:' "$work/run.out" || fail "the new prwydata.txt is not hidden: $(tail -1 "$work/run.out")"
  ;;
backslash)
  mkdir -p "$work/out dir"
  line="$(windows_path "$exe") --apt \"$apt\" --nav \"$nav\" --new-root \"$(windows_path "$work/out dir")\\\" --date 2026-06-01"
  "$wine_env" wine "$other" run "$line" >"$work/run.out" 2>&1
  status=$?
  [ "$status" = 0 ] || { cat "$work/run.out"; fail "status $status, not 0, for: $line"; }
  [ -s "$work/out dir/vostrel/prwydata.txt" ] || fail "no prwydata.txt in $work/out dir/vostrel"
  ;;
locks)
  # A run of each program alone, for the files each writes.
  root=$work/alone.windows
  "$wine_env" wine "$exe" --apt "$apt" --nav "$nav" --new-root "$(windows_path "$root")" \
    --date 2026-06-01 >/dev/null 2>&1 || fail "a Windows run alone failed"
  "$linux" --apt "$fixtures/apt.dat" --nav "$fixtures/nav.dat" --new-root "$work/alone.linux" \
    --date 2026-06-02 >/dev/null 2>&1 || fail "a Linux run alone failed"

  # waiter_sees OWNER_TEXT ROOT COMMAND...: COMMAND, run while ROOT's lock is
  # held by another, waits naming its holder, then writes once it is let go.
  waiter_sees() {
    local owner=$1 root=$2 waiter
    shift 2
    "$@" >"$root/waiter.out" 2>"$root/waiter.err" &
    waiter=$!
    wait_for_text "$root/waiter.err" "another run ($owner) is writing" ||
      { cat "$root/waiter.err"; fail "$root: the run did not wait for the lock's holder"; }
    kept_old "$root" || fail "$root: the files changed while another held the lock"
    touch "$root/release"
    wait "$waiter" || fail "$root: the run failed after the lock was let go: $(cat "$root/waiter.err")"
    [ "$(cat "$root/vostrel/prwydata.txt")" != "$(printf 'OLD prwydata.txt\r')" ] ||
      fail "$root: the run wrote nothing after the lock was let go"
  }
  # hold_in_wine ROOT: another Wine prefix's program holds ROOT's lock.
  hold_in_wine() {
    "$wine_env" wine "$other" lock "$(windows_path "$1/vostrel")" "$(windows_path "$1/release")" \
      >"$1/holder.out" 2>/dev/null &
    wait_for_text "$1/holder.out" held || fail "$1: the Wine holder did not hold"
  }
  wine_owner="process 77 on host elsewhere (other_program.exe)"

  root=$work/prefixes; old_root "$root"; hold_in_wine "$root"
  waiter_sees "$wine_owner" "$root" "$wine_env" wine "$exe" --apt "$apt" --nav "$nav" \
    --new-root "$(windows_path "$root")" --date 2026-06-01
  wait

  root=$work/linux-waits; old_root "$root"; hold_in_wine "$root"
  waiter_sees "$wine_owner" "$root" "$linux" --apt "$fixtures/apt.dat" --nav "$fixtures/nav.dat" \
    --new-root "$root" --date 2026-06-01
  wait

  root=$work/windows-waits; old_root "$root"
  python3 - "$root" <<'PY' >"$root/holder.out" &
import fcntl, os, sys, time
folder = os.path.join(sys.argv[1], "vostrel")
fd = os.open(os.path.join(folder, ".vostrel-data-lock"), os.O_RDWR | os.O_CREAT, 0o666)
fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, 1 << 30, os.SEEK_SET)
os.write(fd, b"process 88 on host here (python)\n")
print("held", flush=True)
while not os.path.exists(os.path.join(sys.argv[1], "release")):
    time.sleep(0.02)
PY
  wait_for_text "$root/holder.out" held || fail "the Linux holder did not hold"
  waiter_sees "process 88 on host here (python)" "$root" "$wine_env" wine "$exe" --apt "$apt" \
    --nav "$nav" --new-root "$(windows_path "$root")" --date 2026-06-01
  wait

  # Both programs at once on one folder, there or not: one run's files.
  for round in 1 2 3 4 5 6; do
    root=$work/both-$round
    [ $((round % 2)) = 0 ] && old_root "$root"
    mkdir -p "$root"
    "$wine_env" wine "$exe" --apt "$apt" --nav "$nav" --new-root "$(windows_path "$root")" \
      --date 2026-06-01 >"$root/windows.out" 2>&1 &
    windows=$!
    "$linux" --apt "$fixtures/apt.dat" --nav "$fixtures/nav.dat" --new-root "$root" \
      --date 2026-06-02 >"$root/linux.out" 2>&1 || fail "round $round: the Linux run failed"
    wait "$windows" || fail "round $round: the Windows run failed: $(cat "$root/windows.out")"
    same_run=
    for alone in "$work/alone.windows" "$work/alone.linux"; do
      if cmp -s "$root/vostrel/prwydata.txt" "$alone/vostrel/prwydata.txt" &&
         cmp -s "$root/vostrel/pnavdata.txt" "$alone/vostrel/pnavdata.txt" &&
         diff -q <(sed "s#$root#ROOT#g; s#$(windows_path "$root" | sed 's#\\#\\\\#g')#ROOT#g" "$root/vostrel/DATA.txt") \
                 <(sed "s#$alone#ROOT#g; s#$(windows_path "$alone" | sed 's#\\#\\\\#g')#ROOT#g" "$alone/vostrel/DATA.txt") >/dev/null
      then same_run=$alone; fi
    done
    [ -n "$same_run" ] || fail "round $round: the files are not those of one run"
    [ "$(ls -A "$root/vostrel" | sort | paste -sd ' ')" = "DATA.txt pnavdata.txt prwydata.txt" ] ||
      fail "round $round: the folder holds $(ls -A "$root/vostrel")"
  done
  ;;
*)
  echo "windows_cases.sh: unknown case $case" >&2
  exit 2
  ;;
esac
exit "$failed"
