#!/usr/bin/env bash
# Runs a session in a panel host and checks that its standard output holds
# every line of CONTAINS (exit status 0 required).
#
#   check_session.sh GAUGE_HOST MODE SCRIPT CONTAINS
set -uo pipefail
gauge_host=$1 mode=$2 script=$3 contains=$4
out=$("$gauge_host" "$mode" "$script") || { echo "host exited with $?"; printf '%s\n' "$out"; exit 1; }
failed=0
while IFS= read -r line; do
  grep -qxF -- "$line" <<<"$out" || { echo "standard output lacks: $line"; failed=1; }
done <"$contains"
[ "$failed" -eq 0 ] || { echo "--- standard output:"; printf '%s\n' "$out"; }
exit "$failed"
