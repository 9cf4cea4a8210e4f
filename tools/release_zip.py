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
"""
import argparse
import gzip
import hashlib
import pathlib
import re
import subprocess
import sys
import time
import zipfile

REPO = pathlib.Path(__file__).resolve().parent.parent
DOC = pathlib.Path("/usr/share/doc")
GPL_2 = pathlib.Path("/usr/share/common-licenses/GPL-2")
DATA_PACKAGE = "flightgear-data-base"

# What each library is, where it is linked, and the Debian package whose
# copyright file is its licence text.
LIBRARIES = [
    ("zlib.txt", "zlib", "vostrel-data.exe", "the zlib licence", "libz-mingw-w64-dev"),
    ("GeographicLib.txt", "GeographicLib", "vostrel-data.exe", "the MIT (Expat) licence",
     "geographiclib source package (built for MinGW by this project's build)"),
    ("mingw-w64.txt", "the MinGW-w64 runtime (C runtime start-up and support code)",
     "vostrel-data.exe and the three modules", "the ZPL 2.1 and the permissive licences listed",
     "mingw-w64-i686-dev"),
    ("gcc-runtime.txt", "libstdc++ and libgcc of GCC", "vostrel-data.exe and the three modules",
     "the GNU GPL 3 with the GCC Runtime Library Exception, which allows them in programs "
     "under any licence", "gcc-mingw-w64-base"),
]


def fail(message):
    sys.exit(f"release_zip: {message}")


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def read(path):
    try:
        return pathlib.Path(path).read_bytes()
    except OSError as e:
        fail(f"{path}: {e.strerror}")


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
corrections in Scenery/NavData; vostrel\DATA.txt names every file read), with
the magnetic variation of {args.data_date}. Like those files they are free software under the GNU
General Public License, version 2 or (at your option) any later version: see
GPL-2.txt beside this file.

Their source:
- the input files: Debian's source package {source_package(DATA_PACKAGE)},
  from Debian's archive (apt-get source {source_package(DATA_PACKAGE).replace(" ", "=")})
  or its snapshot archive;
- the program that turned them into these files: vostrel-data, whose source
  is the data_builder folder of the vostrel gauges' repository at commit
  {args.commit};
  the same program is vostrel-data.exe of this release.

The copyright of the input files, as Debian records it:

{copyright_text}"""


def libraries_text():
    lines = ["The libraries linked into vostrel-data.exe and the modules",
             "==========================================================", ""]
    for file, name, where, licence, package in LIBRARIES:
        lines += [f"{name}", f"  in: {where}", f"  licence: {licence}",
                  f"  text: {file}, the copyright file of Debian's {package}", ""]
    lines += ["Windows' own DLLs (kernel32, user32, gdi32, gdiplus, dinput8, msvcrt, shell32) are",
              "part of Windows and not included.", ""]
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
        "DATA_TXT_LINE": "  vostrel\\DATA.txt      what the data is and where it came from\n"
                         if has_description else "",
    }
    for key, value in values.items():
        text = text.replace(f"@{key}@", value)
    left = re.findall(r"@[A-Z_]+@", text)
    if left:
        fail(f"release/README.txt: no value for {', '.join(left)}")
    return text


def entries(args):
    """(name in the zip, bytes, executable) in the zip's order."""
    modules = pathlib.Path(args.modules)
    data = pathlib.Path(args.data)
    runways = read(data / "prwydata.txt")
    description = data / "DATA.txt"
    cycle = data_cycle(args.apt)
    out = [(f"GAUGES/{name}", read(modules / name), False)
           for name in ("vostrel.gau", "Quillet.gau", "test.gau")]
    out += [("vostrel/prwydata.txt", runways, False),
            ("vostrel/pnavdata.txt", read(data / "pnavdata.txt"), False)]
    if description.is_file():
        out.append(("vostrel/DATA.txt", read(description), False))
    out += [("vostrel-data.exe", read(args.exe), True),
            ("README.txt", crlf(readme(args, runways.count(b"\n"), cycle, description.is_file())),
             False),
            ("LICENSES/LICENSE.txt", crlf(read(REPO / "LICENSE").decode()), False),
            ("LICENSES/world-data.txt", crlf(data_licence(args, cycle)), False),
            ("LICENSES/GPL-2.txt", crlf(read(GPL_2).decode()), False),
            ("LICENSES/LIBRARIES.txt", crlf(libraries_text()), False)]
    for file, _, _, _, package in LIBRARIES:
        path = (pathlib.Path(args.geographiclib_copyright) if file == "GeographicLib.txt"
                else DOC / package / "copyright")
        out.append((f"LICENSES/{file}", crlf(read(path).decode("utf-8")), False))
    return out


def main():
    p = argparse.ArgumentParser()
    for name in ("zip", "version", "commit", "modules", "data", "exe", "apt", "data-date",
                 "geographiclib-copyright"):
        p.add_argument(f"--{name}", required=True)
    p.add_argument("--epoch", required=True, type=int)
    args = p.parse_args()

    # A zip's dates are local times from 1980 on, to two seconds.
    stamp = time.gmtime(max(args.epoch, 315532800))[:6]
    out = pathlib.Path(args.zip)
    out.parent.mkdir(parents=True, exist_ok=True)
    partial = out.with_name(out.name + ".partial")
    with zipfile.ZipFile(partial, "w") as z:
        for name, data, executable in entries(args):
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.create_system = 3  # Unix, so that the permissions below are read
            info.external_attr = (0o100755 if executable else 0o100644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data, compresslevel=9)
    partial.replace(out)
    digest = hashlib.sha256(out.read_bytes()).hexdigest()
    out.with_name(out.name + ".sha256").write_text(f"{digest}  {out.name}\n")
    print(f"{out}: {out.stat().st_size} bytes, SHA-256 {digest}")


main()
