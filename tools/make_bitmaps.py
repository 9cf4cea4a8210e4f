#!/usr/bin/env python3
"""Draws the gauge modules' bitmap resources as BMP files.

    make_bitmaps.py SET OUTDIR

SET is one of the module names in BITMAP_SETS. The pictures are drawn from
code, so the same input always gives the same bytes: the repository holds no
binary artwork.
"""
import math
import os
import re
import struct
import sys

# The hosts' label font; a character it lacks leaves a gap.
from font_5x7 import FONT

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ------------------------------------------------------------------ canvas


class Canvas:
    """An RGB picture, origin top-left."""

    def __init__(self, width, height, fill=(0, 0, 0)):
        self.width = width
        self.height = height
        self.px = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = colour

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x0, y0, x1, y1, colour):
        """Fills x0 <= x < x1, y0 <= y < y1."""
        for y in range(max(0, y0), min(self.height, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.width, x1)):
                row[x] = colour

    def rounded_rect(self, x0, y0, x1, y1, radius, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                dx = max(x0 + radius - x - 0.5, 0, x - (x1 - radius) + 0.5)
                dy = max(y0 + radius - y - 0.5, 0, y - (y1 - radius) + 0.5)
                if dx * dx + dy * dy <= radius * radius:
                    self.put(x, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def ring(self, cx, cy, r_in, r_out, colour, a0=0.0, a1=360.0):
        """Ring between two radii over angles a0..a1 (degrees, 0 = right,
        counter-clockwise as on a dial seen with y up)."""
        for y in range(int(cy - r_out) - 1, int(cy + r_out) + 2):
            for x in range(int(cx - r_out) - 1, int(cx + r_out) + 2):
                d2 = (x - cx) ** 2 + (y - cy) ** 2
                if r_in * r_in <= d2 <= r_out * r_out:
                    a = math.degrees(math.atan2(cy - y, x - cx)) % 360.0
                    if a0 <= a <= a1 or (a0 > a1 and (a >= a0 or a <= a1)):
                        self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        half = width / 2.0
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            if width <= 1:
                self.put(int(round(x)), int(round(y)), colour)
            else:
                self.disc(x, y, half, colour)

    def text(self, x, y, string, colour, scale=1):
        """Draws upper-case text in the 5 x 7 font; returns the width."""
        cx = x
        for ch in string:
            glyph = FONT.get(ch)
            if glyph is None:
                cx += 4 * scale
                continue
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == "#":
                        self.rect(cx + gx * scale, y + gy * scale,
                                  cx + (gx + 1) * scale, y + (gy + 1) * scale, colour)
            cx += 6 * scale
        return cx - x

    @staticmethod
    def text_width(string, scale=1):
        return (6 * len(string) - 1) * scale


# --------------------------------------------------------------- BMP files


def _bmp_header(width, height, bits, palette_entries, image_size):
    header_size = 14 + 40 + 4 * palette_entries
    file_size = header_size + image_size
    file_header = struct.pack("<2sIHHI", b"BM", file_size, 0, 0, header_size)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size,
                       2835, 2835, palette_entries, 0)
    return file_header + info


def write_bmp24(path, canvas):
    stride = (canvas.width * 3 + 3) & ~3
    rows = []
    for y in range(canvas.height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for (r, g, b) in canvas.px[y]:
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    with open(path, "wb") as f:
        f.write(_bmp_header(canvas.width, canvas.height, 24, 0, len(data)) + data)


def write_bmp8(path, canvas):
    """8 bits per pixel with a 256-entry palette; the picture must use at
    most 256 colours. Entry 0 is black, so black stays the transparent colour."""
    colours = sorted({c for row in canvas.px for c in row} - {(0, 0, 0)})
    if len(colours) > 255:
        raise ValueError(f"{path}: {len(colours) + 1} colours do not fit a palette")
    palette = [(0, 0, 0)] + colours
    index = {c: i for i, c in enumerate(palette)}
    palette += [(0, 0, 0)] * (256 - len(palette))
    stride = (canvas.width + 3) & ~3
    rows = []
    for y in range(canvas.height - 1, -1, -1):
        row = bytes(index[c] for c in canvas.px[y])
        rows.append(row + b"\0" * (stride - len(row)))
    data = b"".join(rows)
    pal = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    with open(path, "wb") as f:
        f.write(_bmp_header(canvas.width, canvas.height, 8, 256, len(data)) + pal + data)


# ---------------------------------------------------------- vostrel.gau

BEZEL = (46, 58, 50)
BEZEL_LIGHT = (64, 80, 69)
BEZEL_DARK = (30, 38, 33)
RECESS = (12, 14, 13)
BUTTON = (78, 86, 82)
BUTTON_EDGE = (104, 114, 108)
LABEL = (222, 226, 220)


def draw_button(c, x, y, w, h, label):
    c.rounded_rect(x, y, x + w, y + h, 4, BUTTON_EDGE)
    c.rounded_rect(x + 1, y + 1, x + w - 1, y + h - 1, 3, BUTTON)
    tw = Canvas.text_width(label)
    c.text(x + (w - tw) // 2, y + (h - 7) // 2, label, LABEL)


# The header that places the V2 buttons for the module's mouse areas as well.
V2_BUTTONS_HEADER = os.path.join(ROOT, "vostrel", "linkage", "v2_buttons.h")
V2_BUTTON_COUNT = 6


def v2_buttons():
    """(label, x, y, w, h) of each V2 button, in the header's order."""
    with open(V2_BUTTONS_HEADER, encoding="utf-8") as f:
        found = re.findall(r"V2_BUTTON_([A-Z]+)\s*=\s*\{\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\s*\}",
                           f.read())
    if len(found) != V2_BUTTON_COUNT:
        raise ValueError(f"{V2_BUTTONS_HEADER}: {len(found)} buttons, expected {V2_BUTTON_COUNT}")
    return [(label, *map(int, box)) for label, *box in found]


def v2_background():
    c = Canvas(304, 180, BEZEL)
    c.rect(0, 0, 304, 2, BEZEL_LIGHT)
    c.rect(0, 0, 2, 180, BEZEL_LIGHT)
    c.rect(0, 178, 304, 180, BEZEL_DARK)
    c.rect(302, 0, 304, 180, BEZEL_DARK)
    # The screen recess around the 288 x 119 drawing surface at (10, 10).
    c.rect(7, 7, 301, 132, BEZEL_DARK)
    c.rect(9, 9, 299, 130, RECESS)
    for label, x, y, w, h in v2_buttons():
        draw_button(c, x, y, w, h, label)
    return c


def v2_blank():
    return Canvas(288, 119, (0, 0, 0))


def v2_open():
    c = Canvas(90, 25, (0, 0, 0))
    word = "VOSTREL"
    w = Canvas.text_width(word, 1)
    c.text((90 - w) // 2, 9, word, (0, 255, 128))
    return c


def vostrel_set(out):
    write_bmp8(os.path.join(out, "bmp_v2_background.bmp"), v2_background())
    write_bmp24(os.path.join(out, "bmp_v2_blank.bmp"), v2_blank())
    write_bmp24(os.path.join(out, "bmp_v2_open.bmp"), v2_open())


# ---------------------------------------------------------- Quillet.gau

KNOB_EDGE = (96, 98, 100)
KNOB_FACE = (150, 152, 155)
KNOB_LIGHT = (186, 188, 190)
KNOB_SHADE = (112, 114, 116)
KNOB_LABEL = (24, 24, 26)


def flaps_field(fill, specks, seed):
    """180 x 244 field with a few near-black specks, placed by a fixed rule
    so the bytes never change."""
    c = Canvas(180, 244, fill)
    for i in range(specks):
        x = (seed * 37 + i * 61) % 180
        y = (seed * 53 + i * 97) % 244
        c.put(x, y, (3 + i % 3, 3 + i % 3, 4 + i % 3))
    return c


def flaps_background():
    return flaps_field((0, 0, 0), 9, 1)


def flaps_extra():
    return flaps_field((7, 7, 8), 9, 2)


def flaps_knob():
    """A grey knob face with soft corners and the word FLAPS. The rounded
    outline uses three shades only, so the palette stays small."""
    c = Canvas(87, 70, (0, 0, 0))
    c.rounded_rect(0, 0, 87, 70, 12, KNOB_EDGE)
    c.rounded_rect(2, 2, 85, 68, 10, KNOB_SHADE)
    c.rounded_rect(3, 3, 84, 66, 9, KNOB_FACE)
    c.rect(10, 4, 77, 6, KNOB_LIGHT)
    c.rect(10, 63, 77, 65, KNOB_SHADE)
    for y in (20, 24, 45, 49):
        c.rect(12, y, 75, y + 1, KNOB_SHADE)
    word = "FLAPS"
    w = Canvas.text_width(word, 2)
    c.text((87 - w) // 2, 28, word, KNOB_LABEL, 2)
    return c


def quillet_set(out):
    write_bmp8(os.path.join(out, "bmp_flaps_background.bmp"), flaps_background())
    write_bmp8(os.path.join(out, "bmp_flaps_knob.bmp"), flaps_knob())
    write_bmp8(os.path.join(out, "bmp_flaps_extra.bmp"), flaps_extra())


# ------------------------------------------------------------- test.gau

DIAL_FACE = (28, 30, 32)
DIAL_RIM = (70, 72, 76)
DIAL_MARK = (255, 255, 255)
DIAL_RED = (208, 32, 24)
NEEDLE_WHITE = (250, 250, 250)
NEEDLE_EDGE = (160, 160, 160)
NEEDLE_HUB = (40, 40, 44)
NEEDLE_HUB_RIM = (90, 90, 96)


def dial_point(cx, cy, r, degrees):
    """A point of the dial, angle 0 to the right, counter-clockwise."""
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy - r * math.sin(a)


# The dial's marks for the values 0, 4096, ... 20480 sit where the needle's
# nonlinearity table points: the module's records are read for them, so that
# the two cannot drift apart.
HYDRAULIC_RECORDS = os.path.join(ROOT, "hydraulic_gauge", "hydraulic_records.cpp")
DIAL_MARK_COUNT = 6


def dial_mark_points():
    """(x, y) of each point of the needle's nonlinearity table, in order."""
    with open(HYDRAULIC_RECORDS, encoding="utf-8") as f:
        found = re.findall(r"\.pt\s*=\s*\{\s*(\d+),\s*(\d+)\s*\}", f.read())
    if len(found) != DIAL_MARK_COUNT:
        raise ValueError(f"{HYDRAULIC_RECORDS}: {len(found)} table points, expected {DIAL_MARK_COUNT}")
    return [(int(x), int(y)) for x, y in found]


def hydraulic_background():
    """302 x 302: a dark round dial on black; marks 0 to 5 over the upper
    half from the left side through the top to the right side."""
    c = Canvas(302, 302, (0, 0, 0))
    cx = cy = 151
    c.disc(cx, cy, 148, DIAL_RIM)
    c.disc(cx, cy, 143, DIAL_FACE)
    # Red arcs near both ends of the scale.
    c.ring(cx, cy, 137, 142, DIAL_RED, 162.0, 180.0)
    c.ring(cx, cy, 137, 142, DIAL_RED, 0.0, 18.0)
    angles = [math.degrees(math.atan2(cy - y, x - cx)) % 360.0 for x, y in dial_mark_points()]
    for mark, deg in enumerate(angles):
        x0, y0 = dial_point(cx, cy, 136, deg)
        x1, y1 = dial_point(cx, cy, 118, deg)
        c.line(x0, y0, x1, y1, DIAL_MARK, 4)
        if mark < 5:
            for minor in (1, 2, 3):
                d = deg + (angles[mark + 1] - deg) * minor / 4.0
                mx0, my0 = dial_point(cx, cy, 136, d)
                mx1, my1 = dial_point(cx, cy, 127, d)
                c.line(mx0, my0, mx1, my1, DIAL_MARK, 2)
        tx, ty = dial_point(cx, cy, 100, deg)
        c.text(int(round(tx)) - 5, int(round(ty)) - 7, str(mark), DIAL_MARK, 2)
    for i, word in enumerate(("HYD", "PRESS")):
        w = Canvas.text_width(word, 2)
        c.text(cx - w // 2, 190 + 20 * i, word, DIAL_MARK, 2)
    return c


def hydraulic_needle():
    """112 x 17: a white needle pointing right from a dark hub whose centre,
    (6, 8), is the pivot."""
    c = Canvas(112, 17, (0, 0, 0))
    for x in range(6, 111):
        half = 2.2 - 1.4 * (x - 6) / 105.0
        for y in range(17):
            d = abs(y - 8)
            if d <= half - 0.5:
                c.put(x, y, NEEDLE_WHITE)
            elif d <= half + 0.5:
                c.put(x, y, NEEDLE_EDGE)
    c.disc(6, 8, 6.5, NEEDLE_HUB_RIM)
    c.disc(6, 8, 5.0, NEEDLE_HUB)
    return c


def test_set(out):
    write_bmp8(os.path.join(out, "bmp_hydraulic_background.bmp"), hydraulic_background())
    write_bmp8(os.path.join(out, "bmp_hydraulic_needle.bmp"), hydraulic_needle())


BITMAP_SETS = {
    "vostrel": vostrel_set,
    "quillet": quillet_set,
    "test": test_set,
}


def main(argv):
    if len(argv) != 3 or argv[1] not in BITMAP_SETS:
        sys.stderr.write(f"usage: {argv[0]} {{{'|'.join(BITMAP_SETS)}}} OUTDIR\n")
        return 2
    os.makedirs(argv[2], exist_ok=True)
    BITMAP_SETS[argv[1]](argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
