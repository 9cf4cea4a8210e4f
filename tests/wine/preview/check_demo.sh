#!/usr/bin/env bash
# Runs the demo as tools/demo does, without building, from the session copy
# in the current folder, and checks what it printed (lines of demo.contains,
# among them the decoded radios) and its contact sheet: every step's picture
# where the sheet's layout puts it with the captions of demo.captions.
#
#   check_demo.sh REPO HERE CHECK_TRACE
set -uo pipefail
repo=$1 here=$2 check_trace=$3
rm -rf out/demo
failed=0
"$check_trace" --merge-stderr --contains "$here/demo.contains" \
  "$repo/tools/demo" --no-build sessions/demo.session || failed=1
python3 - "$repo/tools" out/demo sessions/demo.captions <<'PY' || failed=1
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
import contact_sheet as cs
steps = cs.read_captions(sys.argv[3])
pictures = [cs.read_png(path) for path, _ in steps]
width, height, sheet = cs.read_png(sys.argv[2] + "/contact-sheet.png")
sizes = [(w, h) for w, h, _ in pictures]
lines = [cs.wrap(caption, max(w, cs.MIN_CELL_WIDTH)) for (w, _), (_, caption) in zip(sizes, steps)]
size, places = cs.layout(sizes, lines)
if len(steps) != 14 or (width, height) != size:
    sys.exit(f"contact sheet {width} x {height} for {len(steps)} steps, laid out {size}")
for (path, _), (w, h, rows), ((left, top), _, _) in zip(steps, pictures, places):
    if any(sheet[top + y][left:left + w] != rows[y] for y in range(h)):
        sys.exit(f"contact sheet: {path} is not at ({left}, {top})")
PY
exit "$failed"
