#!/usr/bin/env python3
"""Writes the data files of the reader benchmark below SIM_ROOT/vostrel/.

prwydata.txt: 40,000 airports, one line each, with 1 to 8 runways; the last
line is airport QLST. pnavdata.txt: 60,000 navaid lines, among them 20 of
airport QNAV spread evenly through the file, some lines continuing an
airport without an identifier of their own. The same seed always gives the
same bytes.

Usage: make_reader_bench_data.py SIM_ROOT
"""
import os
import random
import sys

AIRPORTS = 40_000
NAVAID_LINES = 60_000
LAST_AIRPORT = "QLST"
SPREAD_AIRPORT = "QNAV"
SPREAD_LINES = 20
SEED = 20261221
LETTERS = "ABCDEFGHIJKLMNOPRSTUVWXYZ"  # no Q: the measured identifiers stay unique


def identifiers(rng, count):
    seen = set()
    while len(seen) < count:
        ident = "".join(rng.choice(LETTERS) for _ in range(4))
        if ident not in seen:
            seen.add(ident)
            yield ident


def runway_field(rng):
    heading = rng.randrange(1, 361)
    designator = f"{(heading + 5) // 10 or 36:02d}{rng.choice(['', 'L', 'R', 'C'])}"
    label = rng.choice(["ILS", "LOC", "VIS"])
    length = rng.randrange(2000, 13000, 100)
    if label == "VIS":
        return f"{designator}_{label}_{heading:03d}_{length}_"
    frequency = f"{rng.randrange(108, 112)}.{rng.randrange(0, 100, 5):02d}"
    course = (heading + rng.randrange(-3, 4)) % 360 or 360
    return f"{designator}_{label}_{heading:03d}_{length}_{frequency}_{course:03d}"


def runway_file(rng):
    lines = []
    for ident in identifiers(rng, AIRPORTS - 1):
        runways = " ".join(runway_field(rng) for _ in range(rng.randrange(1, 9)))
        lines.append(f"{ident} {rng.choice(['US', 'DE', 'FR', 'AU', 'BR'])} {rng.randrange(-50, 9000)} {runways}\r\n")
    lines.append(f"{LAST_AIRPORT} US 13 09_ILS_094_7000_110.30_092 27_ILS_274_7000_109.50_272\r\n")
    return "".join(lines)


def navaid_line(rng, ident):
    label = "".join(rng.choice(LETTERS) for _ in range(rng.randrange(2, 6)))
    if rng.random() < 0.6:
        return f"{ident} {label} VOR {rng.randrange(108, 118)}.{rng.randrange(0, 100, 5):02d}\r\n"
    return f"{ident} {label} NDB {rng.randrange(190, 1750)}\r\n"


def navaid_file(rng):
    others = list(identifiers(rng, 15_000))
    lines = []
    spacing = NAVAID_LINES // SPREAD_LINES
    for n in range(NAVAID_LINES):
        ident = SPREAD_AIRPORT if n % spacing == spacing // 2 else rng.choice(others)
        line = navaid_line(rng, ident)
        # One line in ten continues the airport of the line before it.
        if ident != SPREAD_AIRPORT and lines and rng.random() < 0.1 and not lines[-1].startswith(SPREAD_AIRPORT):
            line = line[len(ident):]
        lines.append(line)
    return "".join(lines)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = os.path.join(sys.argv[1], "vostrel")
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(SEED)
    for name, content in (("prwydata.txt", runway_file(rng)), ("pnavdata.txt", navaid_file(rng))):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content.encode("ascii"))


if __name__ == "__main__":
    main()
