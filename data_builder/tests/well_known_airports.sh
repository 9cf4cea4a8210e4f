#!/usr/bin/env bash
# Builds the whole world from Debian's flightgear-data-base and checks a few
# well-known airports against apt.dat and nav.dat. Skipped (status 77) when
# the package is not installed.
#
#   well_known_airports.sh VOSTREL_DATA OUT_ROOT
set -uo pipefail
program=$1 out=$2
data=/usr/share/games/flightgear
apt=$data/Airports/apt.dat.gz nav=$data/Navaids/nav.dat.gz
if [ ! -f "$apt" ] || [ ! -f "$nav" ]; then
  echo "skipped: flightgear-data-base is not installed (tools/install-deps --world-data)"
  exit 77
fi
"$program" --apt "$apt" --nav "$nav" --new-root "$out" --date 2026-01-01 >"$out.summary" || {
  cat "$out.summary"; exit 1; }
runways=$out/vostrel/prwydata.txt navaids=$out/vostrel/pnavdata.txt
failed=0
fail() { echo "$*"; failed=1; }

# Each runway end with localizers in nav.dat shows one of them with its
# frequency, as ILS (row 4) or LOC (row 5).
check_localizers() {
  local airport=$1 line
  line=$(grep -m1 "^$airport " "$runways" | tr -d '\r') || { fail "$airport: no line"; return; }
  while read -r runway choices; do
    grep -Eq " ${runway}_(${choices})_[0-9]{3}( |$)" <<<"$line" ||
      fail "$airport $runway: none of ($choices) in: $line"
  done < <(zcat "$nav" | awk -v a="$airport" '($1==4||$1==5) && $9==a {
      f = sprintf("%s_[0-9]{3}_[0-9]+_%03d.%02d", $1==4 ? "ILS" : "LOC", int($5/100), $5%100)
      ends[$10] = ($10 in ends) ? ends[$10] "|" f : f }
    END { for (e in ends) print e, ends[e] }')
  # As many runway fields as land runway ends in apt.dat (all below 20 here).
  local ends; ends=$(zcat "$apt" | awk -v a="$airport" '
    $1==1||$1==16||$1==17 {inside = ($5==a)} inside && $1==100 {n += 2} END {print n}')
  local fields; fields=$(($(wc -w <<<"$line") - 3))
  [ "$fields" -eq "$ends" ] || fail "$airport: $fields runway fields for $ends ends"
}
for airport in KSFO EGLL RJTT LFPG EDDF; do check_localizers "$airport"; done

# Magnetic headings of well-known ends, within a degree of their names.
grep -q "^KSFO .* 28R_ILS_28[45]_" "$runways" || fail "KSFO 28R heading"
grep -q "^EGLL .* 27L_ILS_2[67][0-9]_" "$runways" || fail "EGLL 27L heading"
# Nearby VORs: SFO for KSFO, BNN and LON near EGLL.
grep -qx $'KSFO SFO VOR 115.80\r' "$navaids" || fail "KSFO: no SFO VOR 115.80"
grep -q "^EGLL LON VOR 113.60" "$navaids" || fail "EGLL: no LON VOR 113.60"

if [ "$failed" -ne 0 ]; then cat "$out.summary"; fi
exit "$failed"
