#!/usr/bin/env python3
"""Compares a text the Linux program wrote with the Windows program's, in
which each path given on the command line appears in its Windows form.

  same_text.py LINUX WINDOWS PATHS [--console]

PATHS holds a line "LINUX_FORM<tab>WINDOWS_FORM" per path. The Windows text
is compared byte for byte after each Windows form is put back in its Linux
form (and the rest of a path that begins with it, up to a colon or the line's
end, gets forward slashes). --console: both are console output, the Windows one in CR LF, and
their last lines (which name the output roots) are left out.
"""
import re
import sys

linux, windows, paths = (open(p, "rb").read() for p in sys.argv[1:4])
console = "--console" in sys.argv[4:]
if console:
    if windows.count(b"\n") != windows.count(b"\r\n"):
        sys.exit("the Windows console output has lines that do not end in CR LF")
    windows = windows.replace(b"\r\n", b"\n")
for pair in paths.decode("utf-8").splitlines():
    linux_form, windows_form = (form.encode("utf-8") for form in pair.split("\t"))
    # A file found below a given folder goes on with either separator.
    windows = re.sub(re.escape(windows_form) + rb"([^:\r\n]*)",
                     lambda m, to=linux_form: to + m.group(1).replace(b"\\", b"/"), windows)
if console:
    linux, windows = (b"\n".join(text.split(b"\n")[:-2]) for text in (linux, windows))
if linux != windows:
    print("Linux:\n" + linux.decode("utf-8", "replace"))
    print("Windows (paths in their Linux forms):\n" + windows.decode("utf-8", "replace"))
    sys.exit(1)
