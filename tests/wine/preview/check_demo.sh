#!/usr/bin/env bash
# Runs the demo as tools/demo does, without building, from the session copy
# in the current folder, and checks what it printed (lines of demo.contains,
# among them the decoded radios) and its contact sheet: a PNG that holds
# every step's picture.
#
#   check_demo.sh REPO HERE CHECK_TRACE
set -uo pipefail
repo=$1 here=$2 check_trace=$3
rm -rf out/demo
failed=0
"$check_trace" --merge-stderr --contains "$here/demo.contains" \
  "$repo/tools/demo" --no-build sessions/demo.session || failed=1
python3 - "$repo/tools/contact-sheet" out/demo "$repo/tests/common" <<'PY' || failed=1
import glob, os, sys
sys.path.insert(0, sys.argv[3])
import contact_sheet_tool
cs = contact_sheet_tool.load(sys.argv[1])
steps = sorted(glob.glob(os.path.join(sys.argv[2], "[0-9]*.png")))
width, height, _ = cs.read_png(os.path.join(sys.argv[2], "contact-sheet.png"))
sizes = [cs.read_png(p)[:2] for p in steps]
cell = max(w for w, _ in sizes)
if len(steps) != 14 or width < 4 * cell or height < 4 * max(h for _, h in sizes):
    sys.exit(f"contact sheet {width} x {height} for {len(steps)} steps of up to {cell} wide")
PY
exit "$failed"
