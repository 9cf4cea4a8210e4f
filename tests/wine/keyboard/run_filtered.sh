#!/usr/bin/env bash
# Runs a session in one of the panel hosts and compares the trace lines that
# match a pattern with the expected ones, in order. Lines the two hosts print
# differently (the key messages of the typed letters themselves, say) stay
# out of the comparison by the pattern.
#
#   run_filtered.sh PATTERN EXPECTED HOST_COMMAND... SCRIPT
set -uo pipefail
pattern=$1 expected=$2
shift 2
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

"$@" >"$out" 2>"$err"
status=$?
failed=0
if [ "$status" -ne 0 ]; then
  echo "exit status $status"; failed=1
fi
if ! grep -E -- "$pattern" "$out" | diff -u "$expected" -; then
  echo "trace lines matching '$pattern' differ (above)"; failed=1
fi
if [ "$failed" -ne 0 ]; then
  echo "--- standard output:"; cat "$out"
  echo "--- standard error:"; cat "$err"
fi
exit "$failed"
