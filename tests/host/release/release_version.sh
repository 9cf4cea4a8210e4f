#!/usr/bin/env bash
# The release's version from a repository's tags and release/CHANGES.txt,
# along one repository's history: development builds before the first tag,
# the tagged release, a tag CHANGES.txt says nothing of, and development
# towards the next version.
#
#   release_version.sh RELEASE_VERSION_PY WORK
set -uo pipefail
tool=$1 work=$2
rm -rf "$work" && mkdir -p "$work/release"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
git() { command git -C "$work" -c user.name=t -c user.email=t@t -c commit.gpgsign=false "$@"; }
changes() { printf 'Changes\n=======\n\n%s\n-----\n- a change\n\n0.9.0\n-----\n- older\n' "$1" \
  >"$work/release/CHANGES.txt"; git add -A; git commit -qm "$1" --allow-empty; }
# expect PATTERN: the version printed must match it whole.
expect() {
  local out
  if ! out=$(python3 "$tool" "$work" 2>&1); then fail "$1 wanted, got the error: $out"; return; fi
  [[ "$out" =~ ^$1$ ]] || fail "$1 wanted, got $out"
}
# refused TEXT: the tool must fail with a message holding TEXT.
refused() {
  local out
  if out=$(python3 "$tool" "$work" 2>&1); then fail "$1 wanted, got the version $out"; return; fi
  [[ "$out" == *"$1"* ]] || fail "\"$1\" wanted in the error, got: $out"
}
hash() { git rev-parse --short=12 HEAD; }

git init -q
changes 1.0.0
changes 1.0.0
expect "1\.0\.0-dev\.2\+$(hash)"
git tag v1.0.0
git tag not-a-version
expect "1\.0\.0"
changes 1.0.0
refused "add a section for the next version"
changes 1.1.0
expect "1\.1\.0-dev\.2\+$(hash)"
git tag v1.2.0
refused "HEAD is tagged v1.2.0 but release/CHANGES.txt begins with 1.1.0"
rm "$work/release/CHANGES.txt"
refused "CHANGES.txt"
exit "$failed"
