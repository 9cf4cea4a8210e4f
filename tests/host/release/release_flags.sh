#!/usr/bin/env bash
# A build folder configured first while its compilers are missing keeps empty
# Release flags in its cache. The next configure, once the compilers are
# there, must refuse it and say what to do; the optimised preset mends it.
#
#   release_flags.sh SOURCE CMAKE WORK
set -uo pipefail
source=$1 cmake=$2 work=$3
rm -rf "$work" && mkdir -p "$work/bin"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
build=$work/build
compilers=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gauges-test-cc -DCMAKE_CXX_COMPILER=gauges-test-c++)

"$cmake" -S "$source" -B "$build" "${compilers[@]}" >"$work/missing.log" 2>&1 &&
  fail "the first configure found compilers that are not installed"
grep -q '^CMAKE_CXX_FLAGS_RELEASE:STRING=$' "$build/CMakeCache.txt" ||
  fail "the first configure left no empty CMAKE_CXX_FLAGS_RELEASE: the case is not reproduced"

# The compilers are installed.
ln -s "$(command -v gcc)" "$work/bin/gauges-test-cc"
ln -s "$(command -v g++)" "$work/bin/gauges-test-c++"
export PATH=$work/bin:$PATH
if "$cmake" -S "$source" -B "$build" >"$work/installed.log" 2>&1; then
  fail "a Release configure with empty flags succeeded"
else
  grep -q 'CMAKE_C_FLAGS_RELEASE is "" in' "$work/installed.log" ||
    { cat "$work/installed.log"; fail "the refusal does not name the empty flags"; }
  grep -q 'cmake --preset' "$work/installed.log" || fail "the refusal does not say what to do"
fi

if (cd "$source" && "$cmake" --preset bench -B "$build" >"$work/preset.log" 2>&1); then
  for lang in C CXX; do
    grep -q "^CMAKE_${lang}_FLAGS_RELEASE:STRING=-O3 -DNDEBUG$" "$build/CMakeCache.txt" ||
      fail "the preset left CMAKE_${lang}_FLAGS_RELEASE as $(grep "^CMAKE_${lang}_FLAGS_RELEASE:" "$build/CMakeCache.txt")"
  done
else
  cat "$work/preset.log"
  fail "the optimised preset did not configure the folder"
fi
exit "$failed"
