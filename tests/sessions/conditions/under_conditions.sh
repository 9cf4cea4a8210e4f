#!/usr/bin/env bash
# Runs sessions from copies in OUT/NAME/ (so that what they write stays
# there), plainly or under CONDITION: the words of a `conditions` command,
# put before the session's first line. A plain run keeps each trace and exit
# status; a run under a condition fails when either differs from the plain
# run's. A folder `elsewhere` beside each copy serves `directory elsewhere`.
#
#   under_conditions.sh OUT plain|CONDITION HOST_COMMAND... -- SESSION...
set -uo pipefail
out=$1 condition=$2
shift 2
host=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do host+=("$1"); shift; done
[ $# -gt 0 ] && shift
if [ ${#host[@]} -eq 0 ] || [ $# -eq 0 ]; then
  echo "usage: under_conditions.sh OUT plain|CONDITION HOST_COMMAND... -- SESSION..." >&2
  exit 2
fi
slug=$(echo "$condition" | tr -c 'a-z0-9\n' '-')
failed=0
for session in "$@"; do
  name=$(basename "$session" .session)
  run=$out/$slug/$name
  rm -rf "$run" && mkdir -p "$run/sessions" "$run/sessions/elsewhere" || exit 1
  copy=$run/sessions/$name.session
  if [ "$condition" = plain ]; then
    cp "$session" "$copy"
  else
    { echo "conditions $condition"; cat "$session"; } > "$copy"
  fi
  "${host[@]}" "$copy" > "$run/trace" 2> "$run/errors"
  echo $? > "$run/status"
  if [ "$condition" = plain ]; then
    mkdir -p "$out/plain-traces" || exit 1
    cp "$run/trace" "$out/plain-traces/$name.trace" && cp "$run/status" "$out/plain-traces/$name.status" || exit 1
    if [ "$(cat "$run/status")" != 0 ]; then
      echo "$name: the plain run ended with status $(cat "$run/status")"; cat "$run/errors"; failed=1
    fi
    continue
  fi
  plain=$out/plain-traces/$name
  if [ ! -f "$plain.trace" ]; then
    echo "$name: no plain trace in $out/plain-traces (run the plain test first)"; failed=1; continue
  fi
  if ! diff -u "$plain.trace" "$run/trace"; then
    echo "$name: under 'conditions $condition' the trace differs from the plain run's (above)"
    failed=1
  fi
  if [ "$(cat "$run/status")" != "$(cat "$plain.status")" ]; then
    echo "$name: status $(cat "$run/status") under 'conditions $condition', $(cat "$plain.status") plain"
    cat "$run/errors"
    failed=1
  fi
done
exit "$failed"
