#!/usr/bin/env python3
"""Places pictures side by side, each with its caption below it.

    contact_sheet.py OUT.png IN1.png CAPTION1 [IN2.png CAPTION2 ...]
    contact_sheet.py OUT.png --captions FILE

The pictures go into rows (as many columns as make the sheet roughly
square), left to right and top to bottom in the order given. Each cell is
sized to its own picture (no narrower than a caption's minimum width), and
its caption sits directly below it in the hosts' 5 x 7 label font, wrapped to
the cell's width; a row is as tall as its tallest cell. A captions FILE names
one picture a line, then its caption in words (`03-typed.png KBD: keyboard
captured`), the picture relative to the file's folder; blank lines and lines
starting with # are skipped. Reads 8-bit PNGs of every colour type (alpha is
laid over the sheet's background) and writes an 8-bit RGB PNG. Standard
library only; the same input always gives the same bytes. The tests of
pictures import it (`import contact_sheet`) for its PNG reader and layout.
"""
import math
import os
import struct
import sys
import zlib

BACKGROUND = (24, 26, 28)
CAPTION = (230, 232, 226)
GAP = 12            # between cells and around the sheet
CAPTION_GAP = 4     # between a picture and its caption
MIN_CELL_WIDTH = 120  # a caption's room, however narrow its picture
MAX_CAPTION_LINES = 3
GLYPH_W, GLYPH_H, ADVANCE, LINE = 5, 7, 6, 9

# The label font of host/render/bitmap_font.cpp; any other character is '?'.
FONT = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ### "],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "J": ["  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    "a": ["     ", "     ", " ### ", "    #", " ####", "#   #", " ####"],
    "b": ["#    ", "#    ", "#### ", "#   #", "#   #", "#   #", "#### "],
    "c": ["     ", "     ", " ####", "#    ", "#    ", "#    ", " ####"],
    "d": ["    #", "    #", " ####", "#   #", "#   #", "#   #", " ####"],
    "e": ["     ", "     ", " ### ", "#   #", "#####", "#    ", " ####"],
    "f": ["  ## ", " #   ", " #   ", "#### ", " #   ", " #   ", " #   "],
    "g": ["     ", "     ", " ####", "#   #", " ####", "    #", " ### "],
    "h": ["#    ", "#    ", "#### ", "#   #", "#   #", "#   #", "#   #"],
    "i": ["  #  ", "     ", " ##  ", "  #  ", "  #  ", "  #  ", " ### "],
    "j": ["   # ", "     ", "  ## ", "   # ", "   # ", "#  # ", " ##  "],
    "k": ["#    ", "#    ", "#  # ", "# #  ", "##   ", "# #  ", "#  # "],
    "l": [" ##  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "m": ["     ", "     ", "## # ", "# # #", "# # #", "# # #", "# # #"],
    "n": ["     ", "     ", "#### ", "#   #", "#   #", "#   #", "#   #"],
    "o": ["     ", "     ", " ### ", "#   #", "#   #", "#   #", " ### "],
    "p": ["     ", "     ", "#### ", "#   #", "#### ", "#    ", "#    "],
    "q": ["     ", "     ", " ####", "#   #", " ####", "    #", "    #"],
    "r": ["     ", "     ", "# ## ", "##  #", "#    ", "#    ", "#    "],
    "s": ["     ", "     ", " ####", "#    ", " ### ", "    #", "#### "],
    "t": [" #   ", " #   ", "#### ", " #   ", " #   ", " #  #", "  ## "],
    "u": ["     ", "     ", "#   #", "#   #", "#   #", "#  ##", " ## #"],
    "v": ["     ", "     ", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "w": ["     ", "     ", "#   #", "#   #", "# # #", "# # #", " # # "],
    "x": ["     ", "     ", "#   #", " # # ", "  #  ", " # # ", "#   #"],
    "y": ["     ", "     ", "#   #", "#   #", " ####", "    #", " ### "],
    "z": ["     ", "     ", "#####", "   # ", "  #  ", " #   ", "#####"],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "3": ["#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "],
    "4": ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    "5": ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    "6": ["  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "],
    "7": ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "9": [" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "],
    " ": ["     ", "     ", "     ", "     ", "     ", "     ", "     "],
    "_": ["     ", "     ", "     ", "     ", "     ", "     ", "#####"],
    "-": ["     ", "     ", "     ", "#####", "     ", "     ", "     "],
    "+": ["     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "],
    "=": ["     ", "     ", "#####", "     ", "#####", "     ", "     "],
    ".": ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    ",": ["     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "],
    ":": ["     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "],
    "/": ["    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "],
    "(": ["   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "],
    ")": [" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "],
    ">": [" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "],
    "<": ["   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "],
    "#": [" # # ", " # # ", "#####", " # # ", "#####", " # # ", " # # "],
    "%": ["##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"],
    "'": ["  #  ", "  #  ", "     ", "     ", "     ", "     ", "     "],
    "?": [" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "],
}


class PngError(Exception):
    pass


# ------------------------------------------------------------------ PNG in

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows = []
    prev = bytearray(stride)
    at = 0
    for _ in range(height):
        if at + 1 + stride > len(raw):
            raise PngError("pixel data cut short")
        kind = raw[at]
        row = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + prev[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = row[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                row[i] = (row[i] + pred) & 0xFF
        elif kind != 0:
            raise PngError(f"unknown row filter {kind}")
        rows.append(row)
        prev = row
    return rows


def read_png(path):
    """Returns (width, height, rows of (r, g, b) tuples) over BACKGROUND."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PngError("not a PNG file")
    at, header, palette, alpha, idat = 8, None, None, None, []
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length:
            raise PngError("chunk cut short")
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(data[at + 4:at + 8 + length]) != crc:
            raise PngError(f"bad checksum in {kind.decode('latin-1')}")
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError("no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace != 0:
        raise PngError("only 8-bit, non-interlaced pictures are read")
    if not (0 < width <= 16384 and 0 < height <= 16384):
        raise PngError("size out of range")
    if colour == 3 and not palette:
        raise PngError("palette picture without a palette")
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        raise PngError(f"damaged pixel data ({e})")
    bpp = CHANNELS[colour]
    rows = []
    for row in _unfilter(raw, width, height, bpp):
        out = []
        for x in range(width):
            px = row[x * bpp:(x + 1) * bpp]
            if colour == 0:
                rgba = (px[0], px[0], px[0], 255)
            elif colour == 2:
                rgba = (px[0], px[1], px[2], 255)
            elif colour == 3:
                i = px[0]
                r, g, b = palette[i] if i < len(palette) else (0, 0, 0)
                rgba = (r, g, b, alpha[i] if alpha and i < len(alpha) else 255)
            elif colour == 4:
                rgba = (px[0], px[0], px[0], px[1])
            else:
                rgba = tuple(px)
            out.append(_over(rgba, BACKGROUND))
        rows.append(out)
    return width, height, rows


def _over(rgba, under):
    a = rgba[3]
    return tuple((rgba[i] * a + under[i] * (255 - a) + 127) // 255 for i in range(3))


# ----------------------------------------------------------------- PNG out


def write_png(path, width, height, rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for (r, g, b) in row:
            raw += bytes((r, g, b))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body)))

    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


# ------------------------------------------------------------------- sheet


def text_width(text):
    return len(text) * ADVANCE - 1 if text else 0


def draw_text(rows, x, y, text, colour):
    for ch in text:
        glyph = FONT.get(ch, FONT["?"])
        for gy, line in enumerate(glyph):
            for gx, ink in enumerate(line):
                px, py = x + gx, y + gy
                if ink == "#" and 0 <= py < len(rows) and 0 <= px < len(rows[py]):
                    rows[py][px] = colour
        x += ADVANCE


def wrap(caption, width):
    """Words to lines of at most `width` pixels; a word too long is cut, and
    text beyond MAX_CAPTION_LINES ends the last line with '...'."""
    per_line = max(1, (width + 1) // ADVANCE)
    lines, line = [], ""
    for word in caption.split():
        while len(word) > per_line:
            if line:
                lines.append(line)
                line = ""
            lines.append(word[:per_line])
            word = word[per_line:]
        candidate = f"{line} {word}" if line else word
        if len(candidate) <= per_line:
            line = candidate
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    if len(lines) > MAX_CAPTION_LINES:
        last = lines[MAX_CAPTION_LINES - 1]
        lines = lines[:MAX_CAPTION_LINES - 1] + [last[:max(0, per_line - 3)] + "..."]
    return lines


def layout(sizes, captions):
    """Where each cell goes: sizes are the pictures' (width, height), captions
    their wrapped lines. Returns the sheet's (width, height) and, for each
    picture, the (left, top) of the picture, the (left, top) of its caption
    (the cell's left edge, just below the picture) and the cell's width."""
    columns = math.ceil(math.sqrt(len(sizes)))
    cells = []
    for (w, h), lines in zip(sizes, captions):
        cell_w = max(w, MIN_CELL_WIDTH)
        cell_h = h + CAPTION_GAP + max(1, len(lines)) * LINE
        cells.append((cell_w, cell_h))
    places, width, top = [], 0, GAP
    for start in range(0, len(sizes), columns):
        row = range(start, min(start + columns, len(sizes)))
        left = GAP
        for n in row:
            cell_w, _ = cells[n]
            w, h = sizes[n]
            places.append(((left + (cell_w - w) // 2, top), (left, top + h + CAPTION_GAP), cell_w))
            left += cell_w + GAP
        width = max(width, left)
        top += max(cells[n][1] for n in row) + GAP
    return (width, top), places


def make_sheet(pictures):
    """pictures: list of ((width, height, rows), caption)."""
    sizes = [(p[0], p[1]) for p, _ in pictures]
    captions = [wrap(c, max(w, MIN_CELL_WIDTH)) for (w, _), (_, c) in zip(sizes, pictures)]
    (width, height), places = layout(sizes, captions)
    sheet = [[BACKGROUND] * width for _ in range(height)]
    for ((w, h, rows), _), lines, (picture_at, caption_at, cell_w) in zip(pictures, captions,
                                                                         places):
        left, top = picture_at
        for y in range(h):
            sheet[top + y][left:left + w] = rows[y]
        cx, cy = caption_at
        for i, line in enumerate(lines):
            draw_text(sheet, cx + (cell_w - text_width(line)) // 2, cy + i * LINE, line, CAPTION)
    return width, height, sheet


def read_captions(path):
    """[(picture path, caption)] of a captions file."""
    folder = os.path.dirname(os.path.abspath(path))
    pairs = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.strip()
            if not words or words.startswith("#"):
                continue
            name, _, caption = words.partition(" ")
            if not caption.strip():
                raise ValueError(f"line {number}: a picture without a caption")
            pairs.append((os.path.join(folder, name), caption.strip()))
    return pairs


USAGE = ("usage: contact_sheet.py OUT.png IN1.png CAPTION1 [IN2.png CAPTION2 ...]\n"
         "       contact_sheet.py OUT.png --captions FILE\n")


def main(argv):
    if len(argv) == 4 and argv[2] == "--captions":
        try:
            pairs = read_captions(argv[3])
        except (OSError, ValueError) as e:
            sys.stderr.write(f"contact_sheet.py: {argv[3]}: {e}\n")
            return 1
        if not pairs:
            sys.stderr.write(f"contact_sheet.py: {argv[3]}: no pictures named\n")
            return 1
    elif len(argv) >= 4 and len(argv) % 2 == 0:
        pairs = list(zip(argv[2::2], argv[3::2]))
    else:
        sys.stderr.write(USAGE)
        return 2
    out = argv[1]
    pictures = []
    for path, caption in pairs:
        try:
            pictures.append((read_png(path), caption))
        except (OSError, PngError) as e:
            sys.stderr.write(f"contact_sheet.py: {path}: {e}\n")
            return 1
    try:
        write_png(out, *make_sheet(pictures))
    except OSError as e:
        sys.stderr.write(f"contact_sheet.py: {out}: {e}\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
