#!/usr/bin/env python3
"""Checks that each picture of V2 shows a drawn page on its screen: the page
header, drawn in the highlight colour, in the screen's top rows. A screen the
host did not take up shows the blank (black) bitmap there instead.

    check_screen.py CONTACT_SHEET_TOOL PICTURE...
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache beside the tool in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv[1])))
import contact_sheet as sheet  # noqa: E402


SCREEN = (10, 10, 288, 119)  # v2_screen's place and size in the bezel
HEADER_ROWS = 20             # the header line, "APT:", at the top


def header_pixels(path):
    width, height, rows = sheet.read_png(path)
    if (width, height) != (304, 180):
        return None
    x0, y0, w, _ = SCREEN
    # Highlight 0xE9B73E, smoothed at the glyphs' edges: red and green well up, blue low.
    return sum(1 for y in range(y0, y0 + HEADER_ROWS) for x in range(x0, x0 + w)
               if rows[y][x][0] > 120 and rows[y][x][1] > 90 and rows[y][x][2] < 100)


problems = []
for path in sys.argv[2:]:
    count = header_pixels(path)
    if count is None:
        problems.append(f"{path}: not a 304 x 180 picture of V2")
    elif count < 20:
        problems.append(f"{path}: the screen shows no page header ({count} header pixels)")
print("\n".join(problems) or "every screen shows its page")
sys.exit(1 if problems else 0)
