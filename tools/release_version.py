#!/usr/bin/env python3
"""Prints the version of a release made from a repository's HEAD.

  tools/release_version.py [REPO]     # default: this repository

A pilot compares versions, so they are numbers, not commit names:
- HEAD tagged vX.Y.Z: X.Y.Z, which must be the first section of
  release/CHANGES.txt (what the release changed);
- any other commit: X.Y.Z-dev.N+HASH, where X.Y.Z is the first section of
  release/CHANGES.txt (the version being prepared, greater than the last
  vX.Y.Z tag), N the commits since that tag (or since the first commit) and
  HASH the commit's; so a later development build has a greater N.
"""
import pathlib
import re
import subprocess
import sys

TAG = re.compile(r"^v(\d+)\.(\d+)\.(\d+)$")
SECTION = re.compile(r"^(\d+)\.(\d+)\.(\d+)\s*$", re.M)


def fail(message):
    sys.exit(f"release_version: {message}")


def git(repo, *args):
    result = subprocess.run(["git", "-C", str(repo), *args], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else None


def numbers(match):
    return tuple(int(n) for n in match.groups())


def prepared_version(repo):
    path = pathlib.Path(repo) / "release" / "CHANGES.txt"
    try:
        match = SECTION.search(path.read_text(encoding="utf-8"))
    except OSError as e:
        fail(f"{path}: {e.strerror}")
    if not match:
        fail(f"{path} has no section headed by a version X.Y.Z")
    return numbers(match)


def tags_at(repo, commit):
    found = []
    for tag in (git(repo, "tag", "--points-at", commit) or "").split():
        match = TAG.match(tag)
        if match:
            found.append(numbers(match))
    return found


def last_tag(repo):
    """The greatest vX.Y.Z tag among HEAD's ancestors, or None."""
    reachable = git(repo, "tag", "--merged", "HEAD") or ""
    versions = [numbers(m) for m in map(TAG.match, reachable.split()) if m]
    return max(versions) if versions else None


def text(version):
    return ".".join(map(str, version))


def version(repo):
    head = git(repo, "rev-parse", "HEAD")
    if head is None:
        fail(f"{repo} is no git repository with a commit")
    prepared = prepared_version(repo)
    tagged = tags_at(repo, head)
    if tagged:
        if prepared != max(tagged):
            fail(f"HEAD is tagged v{text(max(tagged))} but release/CHANGES.txt begins with "
                 f"{text(prepared)}: give that release its section first")
        return text(prepared)
    last = last_tag(repo)
    if last is not None and prepared <= last:
        fail(f"release/CHANGES.txt begins with {text(prepared)}, which v{text(last)} has "
             f"released already: add a section for the next version at its top")
    since = f"v{text(last)}..HEAD" if last is not None else "HEAD"
    count = git(repo, "rev-list", "--count", since)
    short = git(repo, "rev-parse", "--short=12", "HEAD")
    return f"{text(prepared)}-dev.{count}+{short}"


def main():
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
        sys.exit("usage: tools/release_version.py [REPO]")
    repo = sys.argv[1] if len(sys.argv) == 2 else pathlib.Path(__file__).resolve().parent.parent
    print(version(repo))


main()
