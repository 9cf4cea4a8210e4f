#!/usr/bin/env python3
"""Checks a PNG as any reader would: signature, chunk CRCs, the zlib stream,
the size, and optionally the colour of one pixel.

    check_png.py FILE WIDTH HEIGHT [X Y RRGGBB]
"""
import struct
import sys
import zlib


def main(argv):
    path, width, height = argv[1], int(argv[2]), int(argv[3])
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return f"{path}: not a PNG"
    at, chunks = 8, {}
    while at < len(data):
        (n,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + n]
        (crc,) = struct.unpack(">I", data[at + 8 + n:at + 12 + n])
        if zlib.crc32(kind + body) != crc:
            return f"{path}: bad CRC in {kind}"
        chunks[kind] = chunks.get(kind, b"") + body
        at += 12 + n
    w, h, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if (w, h, depth, colour) != (width, height, 8, 2):
        return f"{path}: {w} x {h}, depth {depth}, colour type {colour}"
    raw = zlib.decompress(chunks[b"IDAT"])
    if len(raw) != (3 * w + 1) * h:
        return f"{path}: {len(raw)} bytes of pixels"
    if len(argv) == 7:
        x, y, want = int(argv[4]), int(argv[5]), argv[6].upper()
        row = raw[y * (3 * w + 1):(y + 1) * (3 * w + 1)]
        got = row[1 + 3 * x:4 + 3 * x].hex().upper()
        if got != want:
            return f"{path}: pixel ({x}, {y}) is {got}, expected {want}"
    return None


if __name__ == "__main__":
    problem = main(sys.argv)
    if problem:
        print(problem)
        sys.exit(1)
