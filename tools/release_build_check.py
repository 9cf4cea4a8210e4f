#!/usr/bin/env python3
"""Checks that a build folder's binaries are the optimised build a release
ships, from what the build recorded of itself.

  tools/release_build_check.py BUILD_DIR

BUILD_DIR (build/win32) must be a Release build whose every compile command
(compile_commands.json) carries an optimisation level and -DNDEBUG, and so
must the GeographicLib build inside it. Prints what it checked; exits 1 with
what is wrong otherwise.
"""
import json
import pathlib
import re
import sys

OPTIMISED = re.compile(r"(^|\s)-O([1-3sz]|fast)(\s|$)")
NO_ASSERTIONS = re.compile(r"(^|\s)-DNDEBUG(\s|$)")


def cache(path):
    values = {}
    for line in path.read_text().splitlines():
        match = re.match(r"^([A-Za-z_0-9]+):[A-Z]+=(.*)$", line)
        if match:
            values[match.group(1)] = match.group(2)
    return values


def check_cache(path, problems):
    if not path.is_file():
        problems.append(f"{path} is missing: build the win32 preset first")
        return
    values = cache(path)
    if values.get("CMAKE_BUILD_TYPE") != "Release":
        problems.append(f"{path}: CMAKE_BUILD_TYPE is \"{values.get('CMAKE_BUILD_TYPE', '')}\", not Release")
    for name in ("CMAKE_C_FLAGS_RELEASE", "CMAKE_CXX_FLAGS_RELEASE"):
        flags = values.get(name)
        if flags is not None and not (OPTIMISED.search(flags) and NO_ASSERTIONS.search(flags)):
            problems.append(f"{path}: {name} is \"{flags}\"")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: tools/release_build_check.py BUILD_DIR")
    build = pathlib.Path(sys.argv[1])
    problems = []
    check_cache(build / "CMakeCache.txt", problems)
    check_cache(build / "third_party" / "geographiclib" / "build" / "CMakeCache.txt", problems)
    commands = build / "compile_commands.json"
    try:
        entries = json.loads(commands.read_text())
    except (OSError, ValueError) as e:
        problems.append(f"{commands}: {e}")
        entries = []
    for entry in entries:
        command = entry.get("command", " ".join(entry.get("arguments", [])))
        if not (OPTIMISED.search(command) and NO_ASSERTIONS.search(command)):
            problems.append(f"{entry.get('file')} is compiled without optimisation or with assertions")
    if problems:
        print("release_build_check: not the optimised build a release ships:", file=sys.stderr)
        for problem in problems[:10]:
            print(f"  {problem}", file=sys.stderr)
        print("  (cmake --preset win32 sets the flags; a folder configured otherwise: delete it and "
              "configure again)", file=sys.stderr)
        sys.exit(1)
    print(f"release_build_check: {len(entries)} compile commands of {build} optimised, without assertions")


main()
