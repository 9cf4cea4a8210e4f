#!/usr/bin/env bash
# Starts ROUNDS copies of every session at the same moment, each compared by
# CHECK_TRACE as a session run alone is compared, and fails when any of them
# differs: sessions that run at once must not reach each other's keys,
# windows or displays.
#
#   run_together.sh CHECK_TRACE ROUNDS HOST_COMMAND... -- PATTERN EXPECTED SCRIPT [PATTERN EXPECTED SCRIPT...]
set -uo pipefail
check_trace=$1 rounds=$2
shift 2
host=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do host+=("$1"); shift; done
[ $# -gt 0 ] && shift
if [ ${#host[@]} -eq 0 ] || [ $# -eq 0 ] || [ $(($# % 3)) -ne 0 ]; then
  echo "usage: run_together.sh CHECK_TRACE ROUNDS HOST_COMMAND... -- PATTERN EXPECTED SCRIPT..." >&2
  exit 2
fi
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Every session waits at the gate (a shared lock on a file this script holds
# exclusively) until all have been started, then they go at once.
exec 6>"$logs/gate"
flock -x 6
names=() pids=()
args=("$@")
for round in $(seq "$rounds"); do
  i=0
  while [ $i -lt ${#args[@]} ]; do
    pattern=${args[$i]} expected=${args[$((i + 1))]} script=${args[$((i + 2))]}
    name="$(basename "$script" .session).$round"
    names+=("$name")
    (
      exec 6>&-
      flock -s "$logs/gate" true
      exec "$check_trace" --lines "$pattern" --expect "$expected" "${host[@]}" "$script"
    ) >"$logs/$name.log" 2>&1 &
    pids+=($!)
    i=$((i + 3))
  done
done
flock -u 6

failures=0
for j in "${!pids[@]}"; do
  if ! wait "${pids[$j]}"; then
    echo "=== ${names[$j]} differs from its trace alone:"
    cat "$logs/${names[$j]}.log"
    failures=$((failures + 1))
  fi
done
echo "$failures of ${#names[@]} sessions started together differ from their traces alone"
[ "$failures" -eq 0 ]
