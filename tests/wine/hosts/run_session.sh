#!/usr/bin/env bash
# Runs a session in the Windows host and compares what it did with what was
# expected: the exit status, standard output line by line, and a text that
# standard error must hold.
#
#   run_session.sh GAUGE_HOST STATUS SCRIPT EXPECTED_OUT [ERR_TEXT]
#
# EXPECTED_OUT is the whole output, or, for a file named *.contains, lines
# the output must hold somewhere.
set -uo pipefail
gauge_host=$1 expected_status=$2 script=$3 expected_out=$4 err_text=${5:-}
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

"$gauge_host" --win32 "$script" >"$out" 2>"$err"
status=$?
failed=0
if [ "$status" -ne "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"; failed=1
fi
if [ "${expected_out%.contains}" != "$expected_out" ]; then
  while IFS= read -r line; do
    grep -qxF -- "$line" "$out" || { echo "standard output lacks: $line"; failed=1; }
  done <"$expected_out"
elif ! diff -u "$expected_out" "$out"; then
  echo "standard output differs (above)"; failed=1
fi
if [ -n "$err_text" ] && ! grep -qF -- "$err_text" "$err"; then
  echo "standard error lacks: $err_text"; failed=1
fi
if [ "$failed" -ne 0 ]; then
  echo "--- standard output:"; cat "$out"
  echo "--- standard error:"; cat "$err"
fi
exit "$failed"
