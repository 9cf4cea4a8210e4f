#!/usr/bin/env python3
"""Checks the pictures preview.session made, in regions whose contents follow
from the modules' records:

- the hydraulic needle at 0 lies along the ray from its pivot (151, 151) to
  the nonlinearity table's first point (31, 150), at 20480 along the ray to the
  last point (269, 150);
- black in the needle bitmap is transparent: beside the needle the dial shows;
- the flap knob at positions 3 and 48 is the same picture moved down only;
- snap-areas outlines the second flap area, box (0, 53, 178, 81).

    check_pictures.py CONTACT_SHEET_TOOL FOLDER
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # no cache beside the tool in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv[1])))
import contact_sheet as sheet  # noqa: E402

folder = sys.argv[2]
problems = []


def picture(name, size):
    width, height, rows = sheet.read_png(os.path.join(folder, name))
    if (width, height) != size:
        problems.append(f"{name}: {width} x {height}, expected {size[0]} x {size[1]}")
    return rows


def bright(c):
    return min(c) >= 200


def ray(start, towards, distances):
    dx, dy = towards[0] - start[0], towards[1] - start[1]
    n = math.hypot(dx, dy)
    return [(round(start[0] + dx * d / n), round(start[1] + dy * d / n)) for d in distances]


# ----- the needle
PIVOT, FIRST, LAST = (151, 151), (31, 150), (269, 150)
at_0 = picture("needle-0.png", (302, 302))
at_max = picture("needle-20480.png", (302, 302))
along = (20, 35, 50, 65, 80)  # inside the figures, outside the hub
for name, rows, on, off in (("needle-0.png", at_0, FIRST, LAST),
                            ("needle-20480.png", at_max, LAST, FIRST)):
    for x, y in ray(PIVOT, on, along):
        if not bright(rows[y][x]):
            problems.append(f"{name}: ({x}, {y}) toward {on} is {rows[y][x]}, not the needle")
    for x, y in ray(PIVOT, off, along):
        if bright(rows[y][x]):
            problems.append(f"{name}: ({x}, {y}) toward {off} shows a needle")

# Rows 5 above and below the needle line lie inside the needle bitmap (17 high,
# pivot row 8) but off the needle: the dial shows through, as without the needle.
for x, y in ray((PIVOT[0], PIVOT[1] - 5), (LAST[0], LAST[1] - 5), along) + \
        ray((PIVOT[0], PIVOT[1] + 5), (LAST[0], LAST[1] + 5), along):
    if at_max[y][x] != at_0[y][x] or at_max[y][x] == (0, 0, 0):
        problems.append(f"needle-20480.png: ({x}, {y}) is {at_max[y][x]}, "
                        f"the dial there is {at_0[y][x]}")

# ----- the flap knob
def knob_box(rows):
    lit = [(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if max(c) >= 64]
    if not lit:
        return None
    xs, ys = [p[0] for p in lit], [p[1] for p in lit]
    return min(xs), min(ys), max(xs), max(ys)


low = picture("flaps-3.png", (180, 244))
high = picture("flaps-48.png", (180, 244))
box_3, box_48 = knob_box(low), knob_box(high)
# Travel 244 - 70 - 3 = 171 pixels for 0 to 50: 3 -> 10, 48 -> 164, 154 apart.
if box_3 is None or box_48 is None:
    problems.append("flaps: no knob in the picture")
else:
    if not 3 + 10 <= box_3[1] <= 3 + 10 + 2:
        problems.append(f"flaps-3.png: knob top at {box_3[1]}, expected 13")
    shift = box_48[1] - box_3[1]
    if (box_48[0], box_48[2]) != (box_3[0], box_3[2]) or shift != 154 or \
            box_48[3] - box_3[3] != 154:
        problems.append(f"flaps: knob {box_3} at 3 and {box_48} at 48, expected 154 lower")
    else:
        for y in range(box_3[1], box_3[3] + 1):
            if low[y][box_3[0]:box_3[2] + 1] != high[y + 154][box_3[0]:box_3[2] + 1]:
                problems.append(f"flaps: knob row {y} changed on its way down")
                break

# ----- snap-areas: the second area's outline
areas = picture("flaps-areas.png", (180, 244))
x0, y0, w, h = 0, 53, 178, 81
colour = areas[y0][x0]
edges = [(x, y0) for x in range(x0, x0 + w)] + [(x, y0 + h - 1) for x in range(x0 + 1, x0 + w - 1)] \
    + [(x0, y) for y in range(y0, 94)] + [(x0 + w - 1, y) for y in range(y0, 94)]
wrong = [p for p in edges if areas[p[1]][p[0]] != colour]
if colour == low[y0][x0] or wrong:
    problems.append(f"flaps-areas.png: outline of (0, 53, 178, 81) in {colour} broken at {wrong[:5]}")
for x, y in ((88, y0 - 1), (88, y0 + h), (x0 + w, 70)):
    if areas[y][x] == colour:
        problems.append(f"flaps-areas.png: ({x}, {y}) outside the box has its outline colour")

for p in problems:
    print(p)
sys.exit(1 if problems else 0)
