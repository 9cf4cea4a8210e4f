#!/usr/bin/env python3
"""tools/contact-sheet: reading the PNG forms pictures come in, the grid with
captions, byte-identical output, and refusal of damaged input.

    test_contact_sheet.py PATH_TO_CONTACT_SHEET
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

TOOL = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "..", "tools", "contact-sheet")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
import contact_sheet_tool  # noqa: E402

cs = contact_sheet_tool.load(TOOL)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def encode(width, height, colour, rows, bpp, filters, extra=b""):
    """rows: lists of channel bytes; row y is stored with filters[y % len]."""
    raw = bytearray()
    prev = [0] * (width * bpp)
    for y, row in enumerate(rows):
        kind = filters[y % len(filters)]
        out = []
        for i, v in enumerate(row):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            pred = [0, a, b, (a + b) >> 1, paeth(a, b, c)][kind]
            out.append((v - pred) & 0xFF)
        raw += bytes([kind] + out)
        prev = row
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)) + extra +
            chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))


class Reading(unittest.TestCase):
    def read(self, png):
        with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as f:
            f.write(png)
        try:
            return cs.read_png(f.name)
        finally:
            os.unlink(f.name)

    def test_every_row_filter_undoes_to_the_same_pixels(self):
        w, h = 7, 5
        rows = [[(x * 37 + y * 91 + c * 53) % 256 for x in range(w) for c in range(3)]
                for y in range(h)]
        want = [[tuple(r[3 * x:3 * x + 3]) for x in range(w)] for r in rows]
        for filters in ([0], [1], [2], [3], [4], [4, 3, 2, 1, 0]):
            with self.subTest(filters=filters):
                self.assertEqual(self.read(encode(w, h, 2, rows, 3, filters)), (w, h, want))

    def test_palette_grey_and_alpha_pictures_over_the_background(self):
        bg = cs.BACKGROUND
        plte = chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0])) + chunk(b"tRNS", bytes([255, 0]))
        _, _, rows = self.read(encode(3, 1, 3, [[0, 1, 5]], 1, [0], plte))
        self.assertEqual(rows, [[(255, 0, 0), bg, (0, 0, 0)]])  # index 5: past the palette
        _, _, rows = self.read(encode(2, 1, 0, [[0, 200]], 1, [1]))
        self.assertEqual(rows, [[(0, 0, 0), (200, 200, 200)]])
        _, _, rows = self.read(encode(2, 1, 6, [[10, 20, 30, 255, 255, 255, 255, 0]], 4, [0]))
        self.assertEqual(rows, [[(10, 20, 30), bg]])

    def test_damaged_pictures_are_refused(self):
        good = encode(2, 2, 2, [[1] * 6, [2] * 6], 3, [0])
        bad_crc = bytearray(good)
        bad_crc[29] ^= 0xFF  # inside IHDR's checksum
        short_idat = encode(2, 3, 2, [[1] * 6, [2] * 6], 3, [0])  # header says 3 rows
        sixteen_bit = good[:24] + bytes([16]) + good[25:]
        for name, png in (("not a PNG", b"GIF89a"), ("checksum", bytes(bad_crc)),
                          ("rows missing", short_idat), ("16 bits", sixteen_bit),
                          ("bad filter", encode(1, 1, 2, [[1, 2, 3]], 3, [0]).replace(
                              zlib.compress(bytes([0, 1, 2, 3])), zlib.compress(bytes([9, 1, 2, 3]))))):
            with self.subTest(name):
                with self.assertRaises(cs.PngError):
                    self.read(png)


class Sheet(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.inputs = []
        for n, (w, h, colour) in enumerate(((30, 20, (250, 0, 0)), (10, 40, (0, 250, 0)),
                                            (20, 10, (0, 0, 250)))):
            path = os.path.join(self.dir.name, f"in{n}.png")
            cs.write_png(path, w, h, [[colour] * w for _ in range(h)])
            self.inputs.append(path)

    def tearDown(self):
        self.dir.cleanup()

    def run_tool(self, out, *args):
        return subprocess.run([sys.executable, TOOL, out, *args], capture_output=True, text=True)

    def test_grid_places_pictures_and_captions_and_is_byte_identical(self):
        args = [self.inputs[0], "first step", self.inputs[1], "second", self.inputs[2], "third"]
        out = os.path.join(self.dir.name, "sheet.png")
        self.assertEqual(self.run_tool(out, *args).returncode, 0)
        width, height, rows = cs.read_png(out)
        # Three pictures: two columns; cells as wide as the caption minimum (120), as tall
        # as the tallest picture (40) plus one caption line.
        cell_w, cell_h = 120, 40 + cs.CAPTION_GAP + cs.LINE
        self.assertEqual((width, height), (cs.GAP + 2 * (cell_w + cs.GAP),
                                           cs.GAP + 2 * (cell_h + cs.GAP)))
        left = lambda n, w: cs.GAP + (n % 2) * (cell_w + cs.GAP) + (cell_w - w) // 2
        top = lambda n: cs.GAP + (n // 2) * (cell_h + cs.GAP)
        self.assertEqual(rows[top(0)][left(0, 30)], (250, 0, 0))
        self.assertEqual(rows[top(0) + 19][left(0, 30) + 29], (250, 0, 0))
        self.assertEqual(rows[top(0) + 20][left(0, 30)], cs.BACKGROUND)
        self.assertEqual(rows[top(1) + 39][left(1, 10) + 9], (0, 250, 0))
        self.assertEqual(rows[top(2)][left(2, 20)], (0, 0, 250))
        caption_band = rows[top(0) + 40 + cs.CAPTION_GAP:top(0) + cell_h]
        self.assertGreater(sum(px == cs.CAPTION for r in caption_band for px in r), 20)

        again = os.path.join(self.dir.name, "again.png")
        self.assertEqual(self.run_tool(again, *args).returncode, 0)
        with open(out, "rb") as a, open(again, "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_long_captions_wrap_and_end_with_an_ellipsis(self):
        lines = cs.wrap("snap of the flap knob at the second setting after two clicks " * 3, 120)
        self.assertEqual(len(lines), cs.MAX_CAPTION_LINES)
        self.assertTrue(all(cs.text_width(l) <= 120 for l in lines))
        self.assertTrue(lines[-1].endswith("..."))
        self.assertEqual(cs.wrap("x" * 45, 120), ["x" * 20, "x" * 20, "x" * 5])

    def test_usage_and_unreadable_input(self):
        out = os.path.join(self.dir.name, "sheet.png")
        self.assertEqual(self.run_tool(out).returncode, 2)
        self.assertEqual(self.run_tool(out, self.inputs[0]).returncode, 2)
        bad = os.path.join(self.dir.name, "bad.png")
        with open(bad, "wb") as f:
            f.write(b"not a picture")
        result = self.run_tool(out, self.inputs[0], "ok", bad, "bad")
        self.assertEqual(result.returncode, 1)
        self.assertIn("bad.png", result.stderr)
        self.assertFalse(os.path.exists(out))


class Font(unittest.TestCase):
    def test_same_glyphs_as_the_hosts_label_font(self):
        source = os.path.join(os.path.dirname(TOOL), "..", "host", "render", "bitmap_font.cpp")
        with open(source) as f:
            text = f.read()
        glyphs = {}
        for ch, rows in re.findall(r"\{'(\\?.)', \{((?:\"[ #]{5}\",? ?){7})\}\}", text):
            glyphs[ch.replace("\\", "")] = re.findall(r'"([ #]{5})"', rows)
        self.assertEqual(glyphs, cs.FONT)


if __name__ == "__main__":
    unittest.main()
