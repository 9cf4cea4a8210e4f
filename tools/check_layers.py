#!/usr/bin/env python3
"""Checks that every include of the tracked C++ sources keeps the layer order
docs/architecture.md states, and names each one that runs against it.

    tools/check_layers.py

Within a top folder a file includes its own folder and the folders below it,
never one above it or a sibling on its level; across top folders, each takes
only the folders LAYERS_ACROSS gives it. Tests (tests/, data_builder/tests/,
bench/) may include anything. An include that names no tracked file (a
generated header, or one a test's include path adds) is not checked.
"""
import os
import re
import subprocess
import sys

# Each top folder's folders, by level: a file may include from its level's own
# folder and from lower levels only.
LEVELS = {
    "vostrel": {
        "vostrel/linkage": 3,
        "vostrel/tuning": 2, "vostrel/input": 2, "vostrel/display": 2,
        "vostrel/data": 1,
        "vostrel/state": 0,
    },
    "host": {
        "host/native": 3, "host/windows": 3,
        "host/session": 2,
        "host/render": 1,
        "host/records": 0,
    },
    "platform": {
        "platform/src": 2,
        "platform/include": 1,
        "platform/include/standin": 0,
    },
    "data_builder": {
        "data_builder": 4,
        "data_builder/output": 3,
        "data_builder/xplane": 2, "data_builder/scenery": 2,
        "data_builder/model": 1,
        "data_builder/system": 0,
    },
}

# The other top folders (or single files) a top folder may include.
LAYERS_ACROSS = {
    "vostrel": {"panel", "platform"},
    "flap_gauge": {"panel", "platform"},
    "hydraulic_gauge": {"panel", "platform"},
    "panel": {"platform"},
    "platform": {"panel"},
    "host": {"panel", "platform"},
    "data_builder": {"vostrel/data/runway_line_format.h"},
}

TESTS = ("tests/", "data_builder/tests/", "bench/")

# Where quoted includes are found besides the including file's folder: the
# include paths the CMake files give the libraries above.
SEARCH = ["vostrel", "host", "host/session", "host/records", "host/render", "panel",
          "platform/include", "data_builder", "flap_gauge", "hydraulic_gauge", "."]

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def folder_in(levels, path):
    """The deepest folder of `levels` holding `path`, or None."""
    folder = os.path.dirname(path)
    best = None
    for f in levels:
        if (folder == f or folder.startswith(f + "/")) and (best is None or len(f) > len(best)):
            best = f
    return best


def against_layers(source, target):
    """Why including `target` from `source` runs against the layers, or None."""
    if source.startswith(TESTS):
        return None
    top, target_top = source.split("/")[0], target.split("/")[0]
    if top != target_top:
        allowed = LAYERS_ACROSS.get(top, set())
        if target_top in allowed or target in allowed:
            return None
        return f"{top}/ may not include from {target_top}/"
    levels = LEVELS.get(top)
    if levels is None:
        return None
    a, b = folder_in(levels, source), folder_in(levels, target)
    if a is None or b is None or a == b:
        return None
    if levels[b] > levels[a]:
        return f"{a}/ includes {b}/, a layer above it"
    if levels[b] == levels[a]:
        return f"{a}/ includes {b}/, beside it"
    return None


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    files = subprocess.check_output(["git", "ls-files", "*.cpp", "*.h"], text=True).split()
    tracked = set(files)
    found = []
    for source in files:
        with open(source, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                for base in [os.path.dirname(source)] + SEARCH:
                    target = os.path.normpath(os.path.join(base, match.group(1)))
                    if target in tracked:
                        why = against_layers(source, target)
                        if why:
                            found.append(f"  {source}:{number}: {match.group(1)}: {why}")
                        break
    if found:
        print("check-layers: includes against the layers of docs/architecture.md:",
              file=sys.stderr)
        print("\n".join(found), file=sys.stderr)
        print("move the code down a layer, or include it from above", file=sys.stderr)
        return 1
    print(f"check-layers: the includes of {len(files)} sources keep the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
