#!/usr/bin/env python3
"""tools/contact_sheet.py: reading the PNG forms pictures come in, the rows of
cells with their captions, captions files, byte-identical output, and refusal
of damaged input.

    test_contact_sheet.py PATH_TO_CONTACT_SHEET_PY
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

TOOL = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "..", "tools", "contact_sheet.py"))
sys.dont_write_bytecode = True  # no cache beside the tool in the source tree
sys.path.insert(0, os.path.dirname(TOOL))
import contact_sheet as cs  # noqa: E402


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
        for n, (w, h, colour) in enumerate(((200, 20, (250, 0, 0)), (10, 40, (0, 250, 0)),
                                            (20, 10, (0, 0, 250)))):
            path = os.path.join(self.dir.name, f"in{n}.png")
            cs.write_png(path, w, h, [[colour] * w for _ in range(h)])
            self.inputs.append(path)

    def tearDown(self):
        self.dir.cleanup()

    def run_tool(self, out, *args):
        return subprocess.run([sys.executable, TOOL, out, *args], capture_output=True, text=True)

    def test_cells_fit_their_pictures_with_each_caption_below_its_own(self):
        args = [self.inputs[0], "first step", self.inputs[1], "second", self.inputs[2], "third"]
        out = os.path.join(self.dir.name, "sheet.png")
        self.assertEqual(self.run_tool(out, *args).returncode, 0)
        width, height, rows = cs.read_png(out)
        # Three pictures: two columns. The first cell is as wide as its picture (200), the
        # others as wide as a caption's minimum (120); the first row as tall as its taller
        # cell (40 and a caption line), the second as its own (10 and a caption line).
        row_0, row_1 = 40 + cs.CAPTION_GAP + cs.LINE, 10 + cs.CAPTION_GAP + cs.LINE
        self.assertEqual((width, height), (cs.GAP + 200 + cs.GAP + 120 + cs.GAP,
                                           cs.GAP + row_0 + cs.GAP + row_1 + cs.GAP))
        top_1 = cs.GAP + row_0 + cs.GAP
        self.assertEqual(rows[cs.GAP][cs.GAP], (250, 0, 0))
        self.assertEqual(rows[cs.GAP + 19][cs.GAP + 199], (250, 0, 0))
        second_left = cs.GAP + 200 + cs.GAP + (120 - 10) // 2
        self.assertEqual(rows[cs.GAP + 39][second_left + 9], (0, 250, 0))
        self.assertEqual(rows[top_1][cs.GAP + (120 - 20) // 2], (0, 0, 250))

        def caption_pixels(left, top, cell_w):
            return sum(px == cs.CAPTION for r in rows[top:top + cs.LINE]
                       for px in r[left:left + cell_w])
        # Each caption right below its own picture, not below the row's tallest.
        below_first = cs.GAP + 20 + cs.CAPTION_GAP
        self.assertGreater(caption_pixels(cs.GAP, below_first, 200), 20)
        self.assertEqual(caption_pixels(cs.GAP, cs.GAP + 40 + cs.CAPTION_GAP, 200), 0)
        self.assertGreater(caption_pixels(cs.GAP, top_1 + 10 + cs.CAPTION_GAP, 120), 20)

        again = os.path.join(self.dir.name, "again.png")
        self.assertEqual(self.run_tool(again, *args).returncode, 0)
        with open(out, "rb") as a, open(again, "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_a_captions_file_gives_the_sheet_of_its_pairs(self):
        captions = os.path.join(self.dir.name, "steps.captions")
        with open(captions, "w") as f:
            f.write("# the steps\n\nin0.png KBD: keyboard captured\nin2.png pressure 2 of 5\n")
        from_file = os.path.join(self.dir.name, "from-file.png")
        from_pairs = os.path.join(self.dir.name, "from-pairs.png")
        self.assertEqual(self.run_tool(from_file, "--captions", captions).returncode, 0)
        self.assertEqual(self.run_tool(from_pairs, self.inputs[0], "KBD: keyboard captured",
                                       self.inputs[2], "pressure 2 of 5").returncode, 0)
        with open(from_file, "rb") as a, open(from_pairs, "rb") as b:
            self.assertEqual(a.read(), b.read())
        with open(captions, "a") as f:
            f.write("in1.png\n")
        result = self.run_tool(from_file, "--captions", captions)
        self.assertEqual(result.returncode, 1)
        self.assertIn("line 5: a picture without a caption", result.stderr)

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
