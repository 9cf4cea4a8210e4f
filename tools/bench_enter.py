#!/usr/bin/env python3
"""The Enter pass of the real vostrel.gau under Wine on large runway files,
beside a plain pass and beside grep over the same file, in one run.

    tools/bench enter [--rounds N] [--world PATH]

tools/bench builds the win32 module and the benchmark program first, then runs
this. It writes the 40,000-airport file (tools/make_reader_bench_data.py, fixed
seed) and runs the Enter benchmark on its last airport; then the same on the
world runway file (PATH, default build/world/vostrel/prwydata.txt) when that
file exists, on its last airport and on the last airport of the first letter
most airports share (the search stops at every line of that letter). For
each file, `grep -m1 -F "IDENT "` is timed N times (default 10) in the same
run. Prints the Enter passes, with the thread busy between passes as the
simulator's main thread is and with it asleep, then the parts of a pass;
medians in milliseconds.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(REPO, "build", "win32")
PROGRAM = os.path.join(BUILD, "tests", "wine", "display", "display_enter_bench.exe")
MODULE = os.path.join(BUILD, "modules", "vostrel.gau")
GOAL_MS = 4.2


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def last_airport(path):
    """The identifier of the file's last line that has one of its own."""
    with open(path, "rb") as f:
        f.seek(0, os.SEEK_END)
        f.seek(max(0, f.tell() - 64 * 1024))
        tail = f.read()
    for line in reversed(tail.replace(b"\r", b"").split(b"\n")):
        head = line.split(b" ", 1)
        if len(head) == 2 and head[0]:
            return head[0].upper().decode("ascii", "replace")
    sys.exit(f"bench enter: no airport line at the end of {path}")


def last_airport_of_commonest_letter(path):
    """The identifier of the last line beginning with the letter most lines begin with."""
    last = {}
    counts = {}
    with open(path, "rb") as f:
        for line in f:
            head = line.split(b" ", 1)[0].upper()
            if head:
                letter = head[:1]
                counts[letter] = counts.get(letter, 0) + 1
                last[letter] = head.decode("ascii", "replace")
    letter = max(counts, key=counts.get)
    return last[letter]


def run_wine_bench(path, ident, rounds):
    command = [os.path.join(REPO, "tools", "wine-env"), "--prefix", os.path.join(BUILD, "wine-prefix"),
               "--display", "wine", PROGRAM, windows_path(os.path.join(BUILD, "enter-bench-root")),
               windows_path(MODULE), windows_path(path), ident, str(rounds)]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if result.returncode != 0:
        sys.exit(f"bench enter: the Wine benchmark failed on {path}:\n{result.stdout}")
    figures = {}
    for line in result.stdout.splitlines():
        key, _, value = line.partition(" ")
        figures[key] = float(value)
    return figures


def grep_ms(path, ident, rounds):
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        subprocess.run(["grep", "-m1", "-F", ident + " ", path], stdout=subprocess.DEVNULL, check=True)
        times.append(1e3 * (time.perf_counter() - start))
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(prog="tools/bench enter", description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--world", default=os.path.join(REPO, "build", "world", "vostrel", "prwydata.txt"))
    args = parser.parse_args()
    for built in (PROGRAM, MODULE):
        if not os.path.isfile(built):
            sys.exit(f"bench enter: {built} is missing; tools/bench enter builds it")

    data_root = os.path.join(BUILD, "bench-data")
    subprocess.run([sys.executable, os.path.join(REPO, "tools", "make_reader_bench_data.py"), data_root], check=True)

    generated = os.path.join(data_root, "vostrel", "prwydata.txt")
    files = [("40,000 airports", generated, last_airport(generated))]
    if os.path.isfile(args.world):
        files.append(("world", args.world, last_airport(args.world)))
        files.append(("world, commonest first letter", args.world, last_airport_of_commonest_letter(args.world)))
    else:
        print(f"(no world runway file at {args.world}: only the generated file is measured)")

    measured = []
    for name, path, ident in files:
        figures = run_wine_bench(path, ident, args.rounds)
        grep = grep_ms(path, ident, args.rounds)
        measured.append((name, path, ident, {key[:-len("_median_us")]: value / 1e3 for key, value in figures.items()
                                             if key.endswith("_median_us")}, grep))

    print(f"| File | Size | Airport | Thread between passes | Enter pass | Enter pass, first airport | "
          f"Plain pass after the same wait | grep -m1 -F | Enter / grep | At most {GOAL_MS} ms |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for name, path, ident, ms, grep in measured:
        for thread, suffix, plain in (("busy", "_busy", "plain_pass_after_busy"), ("asleep", "", "plain_pass_after_idle")):
            enter = ms["enter_pass" + suffix]
            print(f"| {name} | {os.path.getsize(path) / 1e6:.2f} MB | {ident} | {thread} | {enter:.2f} ms | "
                  f"{ms['enter_pass_first_airport' + suffix]:.2f} ms | {ms[plain]:.2f} ms | {grep:.2f} ms | "
                  f"{enter / grep:.2f} | {'yes' if enter <= GOAL_MS else 'no'} |")
    print()
    print("| File | Plain pass, in a row | Capture pass | Capture's end | Runtime binary read | Runtime text read |")
    print("|---|---|---|---|---|---|")
    for name, path, ident, ms, grep in measured:
        print(f"| {name} | {ms['plain_pass']:.2f} ms | {ms['capture_pass']:.2f} ms | {ms['capture_stop']:.2f} ms | "
              f"{ms['runtime_binary_read']:.2f} ms | {ms['runtime_text_read']:.2f} ms |")

if __name__ == "__main__":
    main()
