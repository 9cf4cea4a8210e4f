#!/usr/bin/env python3
"""Writes the release's source zip and its .sha256: the corresponding source
of the GPL data the release carries.

  tools/release_source_zip.py --zip OUT.zip --version V --commit HASH
      --epoch SECONDS --data-root DIR --data-date YYYY-MM-DD INPUT...

The zip's one folder, vostrel-gauges-V-source, holds the repository's files
at HASH (git archive: the program that builds the data and everything else of
the release) and, in data-input, each INPUT (a path below DIR, as the world's
data was built from it) with a README.txt saying how to build the data again.
The same inputs give the same bytes (tools/release_files.py).
"""
import argparse
import io
import pathlib
import subprocess
import tarfile

from release_files import crlf, read, write_zip
import release_files

REPO = pathlib.Path(__file__).resolve().parent.parent


def fail(message):
    release_files.fail("release_source_zip", message)


def repository_files(commit):
    """(path, bytes, executable) of every file of the commit, in path order."""
    result = subprocess.run(["git", "-C", str(REPO), "archive", "--format=tar", commit],
                            capture_output=True)
    if result.returncode != 0:
        fail(f"git archive {commit}: {result.stderr.decode(errors='replace').strip()}")
    files = []
    with tarfile.open(fileobj=io.BytesIO(result.stdout)) as tar:
        for member in tar:
            if member.isdir() or member.name == "pax_global_header":
                continue
            if not member.isfile():
                fail(f"{member.name} of {commit} is no plain file (a link?): the zip holds files only")
            files.append((member.name, tar.extractfile(member).read(), bool(member.mode & 0o100)))
    return sorted(files)


def rebuild_text(args, inputs):
    apt = next((i for i in inputs if i.startswith("Airports/")), "Airports/apt.dat.gz")
    nav = next((i for i in inputs if i.startswith("Navaids/")), "Navaids/nav.dat.gz")
    corrections = ("  --corrections data-input/Scenery/NavData"
                   if any(i.startswith("Scenery/NavData/") for i in inputs) else "")
    listing = "\n".join(f"  data-input/{i}" for i in inputs)
    return f"""The input files of the release's data
=====================================

The data files of vostrel-gauges-{args.version} (vostrel\\prwydata.txt,
vostrel\\pnavdata.txt and DATA.txt) were built from these files, as Debian's
package flightgear-data-base installs them below {args.data_root}:

{listing}

They are the FlightGear project's copy of the open flight-simulation data,
under the GNU General Public License, version 2 or (at your option) any
later version (their headers say so). To build the data files from them
again, build vostrel-data from this folder (README.md, "Building by hand")
and run, from this folder:

  build/native/data_builder/vostrel-data --apt data-input/{apt} \\
    --nav data-input/{nav}{corrections} \\
    --new-root OUT --date {args.data_date}

which writes OUT/vostrel/prwydata.txt, pnavdata.txt and DATA.txt
(tools/world-data does the same with the installed package's files).
"""


def main():
    p = argparse.ArgumentParser()
    for name in ("zip", "version", "commit", "data-root", "data-date"):
        p.add_argument(f"--{name}", required=True)
    p.add_argument("--epoch", required=True, type=int)
    p.add_argument("inputs", nargs="+")
    args = p.parse_args()

    top = f"vostrel-gauges-{args.version}-source"
    root = pathlib.Path(args.data_root)
    entries = [(f"{top}/{name}", data, executable)
               for name, data, executable in repository_files(args.commit)]
    entries.append((f"{top}/data-input/README.txt", crlf(rebuild_text(args, args.inputs)), False))
    entries += [(f"{top}/data-input/{i}", read("release_source_zip", root / i), False)
                for i in args.inputs]
    write_zip(args.zip, entries, args.epoch)


main()
