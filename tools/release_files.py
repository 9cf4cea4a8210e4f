"""What the release's zips share: entries written the same way every time.

Imported by tools/release_zip.py and tools/release_source_zip.py. The same
entries give the same bytes: they are written in the order given, all dated
with one time (the commit's), with fixed permissions, and each zip gets a
.sha256 beside it in sha256sum -c form.
"""
import hashlib
import pathlib
import sys
import time
import zipfile

# A zip's dates are local times from 1980 on, to two seconds.
ZIP_EPOCH = 315532800


def fail(tool, message):
    sys.exit(f"{tool}: {message}")


def read(tool, path):
    try:
        return pathlib.Path(path).read_bytes()
    except OSError as e:
        fail(tool, f"{path}: {e.strerror}")


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def write_zip(out, entries, epoch):
    """Writes (name, bytes, executable) entries as OUT and OUT.sha256.

    Files that are compressed already (.gz) are stored as they are."""
    stamp = time.gmtime(max(epoch, ZIP_EPOCH))[:6]
    out = pathlib.Path(out)
    out.parent.mkdir(parents=True, exist_ok=True)
    partial = out.with_name(out.name + ".partial")
    with zipfile.ZipFile(partial, "w") as z:
        for name, data, executable in entries:
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.create_system = 3  # Unix, so that the permissions below are read
            info.external_attr = (0o100755 if executable else 0o100644) << 16
            stored = name.endswith(".gz")
            info.compress_type = zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED
            z.writestr(info, data, compresslevel=None if stored else 9)
    partial.replace(out)
    digest = hashlib.sha256(out.read_bytes()).hexdigest()
    out.with_name(out.name + ".sha256").write_text(f"{digest}  {out.name}\n")
    print(f"{out}: {out.stat().st_size} bytes, SHA-256 {digest}")
