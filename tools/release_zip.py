#!/usr/bin/env python3
"""Writes the release zip and its .sha256 from files already built.

  tools/release_zip.py --zip OUT.zip --version V --commit HASH --epoch SECONDS
      --modules DIR --data DIR --exe FILE --apt FILE --data-date YYYY-MM-DD
      --geographiclib-copyright FILE

DIR of --modules holds vostrel.gau, Quillet.gau and test.gau; DIR of --data
the builder's vostrel folder (prwydata.txt, pnavdata.txt, and DATA.txt when
the builder wrote one); --apt is the apt.dat the data was built from (its
header names the data cycle). The same inputs give the same bytes: entries in
a fixed order, all dated SECONDS (the commit's time), fixed permissions, text
files in CR LF. tools/release gathers the inputs and calls this.

Everything is in one folder named for the version, and what goes into the
simulator's folder is in a folder of its own inside it (SIMULATOR_FOLDER), so
that unpacking the zip anywhere, the simulator's folder included, puts no
file of generic name (README.txt, LICENSES) where another program's may be.
"""
import argparse
import gzip
import pathlib
import re
import subprocess

from release_files import crlf, write_zip
import release_files

REPO = pathlib.Path(__file__).resolve().parent.parent
DOC = pathlib.Path("/usr/share/doc")
GPL_2 = pathlib.Path("/usr/share/common-licenses/GPL-2")
DATA_PACKAGE = "flightgear-data-base"

# What each library is, where it is linked, and where its licence text comes
# from: a Debian package's copyright file, or (where Debian's copyright file
# leaves a library out) a notice of this repository's release folder.
LIBRARIES = [
    ("zlib.txt", "zlib", "vostrel-data.exe", "the zlib licence",
     "the copyright file of Debian's libz-mingw-w64-dev", DOC / "libz-mingw-w64-dev" / "copyright"),
    ("GeographicLib.txt", "GeographicLib", "vostrel-data.exe", "the MIT (Expat) licence",
     "the copyright file of Debian's geographiclib source package (built for MinGW by this "
     "project's build)", None),
    ("mingw-w64.txt", "the MinGW-w64 runtime (C runtime start-up and support code)",
     "vostrel-data.exe and the three modules", "the ZPL 2.1 and the permissive licences listed",
     "the copyright file of Debian's mingw-w64-i686-dev", DOC / "mingw-w64-i686-dev" / "copyright"),
    ("gcc-runtime.txt", "libstdc++ and libgcc of GCC", "vostrel-data.exe and the three modules",
     "the GNU GPL 3 with the GCC Runtime Library Exception, which allows them in programs "
     "under any licence", "the copyright file of Debian's gcc-mingw-w64-base",
     DOC / "gcc-mingw-w64-base" / "copyright"),
    ("fast_float.txt", "fast_float, inside libstdc++'s number conversion (std::from_chars)",
     "vostrel-data.exe", "the MIT licence (offered under MIT or Apache 2.0)",
     "its MIT notice, which Debian's copyright file of the GCC runtime does not list",
     REPO / "release" / "notices" / "fast_float.txt"),
]


# The folder whose contents go into the simulator's folder (GAUGES and
# vostrel), named as the simulator's own folder is by default.
SIMULATOR_FOLDER = "Flight Simulator 9"


def fail(message):
    release_files.fail("release_zip", message)


def read(path):
    return release_files.read("release_zip", path)


def source_zip_name(version):
    """The zip tools/release writes beside this one: the data's source."""
    return f"vostrel-gauges-{version}-source.zip"


def package_version(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True,
                            text=True)
    if result.returncode != 0:
        fail(f"{package} is not installed (tools/install-deps installs it)")
    return result.stdout


def source_package(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${source:Package} ${source:Version}", package],
                            capture_output=True, text=True, check=True)
    return result.stdout


def data_cycle(apt):
    """'data cycle 2013.10' from the apt.dat's version line."""
    opener = gzip.open if read(apt)[:2] == b"\x1f\x8b" else open
    with opener(apt, "rb") as f:
        head = f.read(4096).decode("latin-1")
    match = re.search(r"data cycle (\d{4}\.\d{2})", head)
    return match.group(1) if match else None


def data_licence(args, cycle):
    package = f"{DATA_PACKAGE} {package_version(DATA_PACKAGE)}"
    copyright_text = read(DOC / DATA_PACKAGE / "copyright").decode("utf-8")
    return f"""The data files vostrel\\prwydata.txt and vostrel\\pnavdata.txt
=============================================================

They were built by vostrel-data from the FlightGear project's apt.dat and
nav.dat (data cycle {cycle or "unknown"}), as Debian packages them in
{package}
(the files /usr/share/games/flightgear/Airports/apt.dat.gz and
/usr/share/games/flightgear/Navaids/nav.dat.gz, with the package's per-airport
corrections in Scenery/NavData; vostrel\\DATA.txt names every file read), with
the magnetic variation of {args.data_date}. Like those files they are free software under the GNU
General Public License, version 2 or (at your option) any later version: see
GPL-2.txt beside this file.

Their source is {source_zip_name(args.version)}, published
beside this release's zip, vostrel-gauges-{args.version}.zip. It holds:
- in data-input, the input files as they were read, and how to build these
  data files from them again;
- the rest: the source of vostrel-data, the program that turned them into
  these files (the data_builder folder), and of everything else of this
  release, as the vostrel gauges' repository holds it at commit
  {args.commit}.
The same program is vostrel-data.exe of this release. The input files are
also in Debian's source package {source_package(DATA_PACKAGE)}
(apt-get source {source_package(DATA_PACKAGE).replace(" ", "=")}, or Debian's
snapshot archive).

The copyright of the input files, as Debian records it:

{copyright_text}"""


def libraries_text():
    lines = ["The libraries linked into vostrel-data.exe and the modules",
             "==========================================================", ""]
    for file, name, where, licence, origin, _ in LIBRARIES:
        lines += [f"{name}", f"  in: {where}", f"  licence: {licence}",
                  f"  text: {file}, {origin}", ""]
    lines += ["The Windows DLLs they import (kernel32, user32, gdiplus, dinput8, msvcrt) are part of",
              "Windows and not included.", ""]
    return "\n".join(lines)


def readme(args, airports, cycle, has_description):
    text = (REPO / "release" / "README.txt").read_text(encoding="utf-8")
    if cycle:
        year = int(cycle[:4])
        age = int(args.data_date[:4]) - year
        cycle_text = f"{cycle} (current in {year}, {age} years before this release)"
    else:
        cycle_text = "not named in the files"
    values = {
        "VERSION": args.version,
        "COMMIT": args.commit,
        "AIRPORTS": f"{airports:,}",
        "FG_VERSION": package_version(DATA_PACKAGE),
        "CYCLE_TEXT": cycle_text,
        "DATA_DATE": args.data_date,
        "SIMULATOR_FOLDER": SIMULATOR_FOLDER,
        "SOURCE_ZIP": source_zip_name(args.version),
        "DATA_TXT_LINE": "    vostrel\\DATA.txt      what the data is and where it came from\n"
                         if has_description else "",
    }
    for key, value in values.items():
        text = text.replace(f"@{key}@", value)
    left = re.findall(r"@[A-Z_]+@", text)
    if left:
        fail(f"release/README.txt: no value for {', '.join(left)}")
    return text


def licence_texts(args):
    for file, _, _, _, _, path in LIBRARIES:
        path = pathlib.Path(args.geographiclib_copyright) if path is None else path
        yield f"LICENSES/{file}", crlf(read(path).decode("utf-8")), False


def entries(args):
    """(name in the zip, bytes, executable) in the zip's order."""
    top = f"vostrel-gauges-{args.version}"
    modules = pathlib.Path(args.modules)
    data = pathlib.Path(args.data)
    runways = read(data / "prwydata.txt")
    description = data / "DATA.txt"
    cycle = data_cycle(args.apt)
    out = [("README.txt", crlf(readme(args, runways.count(b"\n"), cycle, description.is_file())),
            False),
           ("CHANGES.txt", crlf(read(REPO / "release" / "CHANGES.txt").decode("utf-8")), False),
           ("vostrel-data.exe", read(args.exe), True)]
    out += [(f"{SIMULATOR_FOLDER}/GAUGES/{name}", read(modules / name), False)
            for name in ("vostrel.gau", "Quillet.gau", "test.gau")]
    out += [(f"{SIMULATOR_FOLDER}/vostrel/prwydata.txt", runways, False),
            (f"{SIMULATOR_FOLDER}/vostrel/pnavdata.txt", read(data / "pnavdata.txt"), False)]
    if description.is_file():
        out.append((f"{SIMULATOR_FOLDER}/vostrel/DATA.txt", read(description), False))
    out += [("LICENSES/LICENSE.txt", crlf(read(REPO / "LICENSE").decode()), False),
            ("LICENSES/world-data.txt", crlf(data_licence(args, cycle)), False),
            ("LICENSES/GPL-2.txt", crlf(read(GPL_2).decode()), False),
            ("LICENSES/LIBRARIES.txt", crlf(libraries_text()), False)]
    out += licence_texts(args)
    return [(f"{top}/{name}", data, executable) for name, data, executable in out]


def main():
    p = argparse.ArgumentParser()
    for name in ("zip", "version", "commit", "modules", "data", "exe", "apt", "data-date",
                 "geographiclib-copyright"):
        p.add_argument(f"--{name}", required=True)
    p.add_argument("--epoch", required=True, type=int)
    args = p.parse_args()
    write_zip(args.zip, entries(args), args.epoch)


main()
