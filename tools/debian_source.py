#!/usr/bin/env python3
"""Fetches, checks and unpacks one of Debian's source packages, for a library
the build compiles itself (Debian builds no MinGW copy of it).

  tools/debian_source.py PACKAGE VERSION DSC_SHA256 STATE_DIR DEST_DIR

apt runs with a configuration of its own in STATE_DIR: a deb-src entry for
each Debian archive entry of this machine's apt sources (the same mirrors and
suites), its own lists and cache. The machine's apt configuration is only
read. The files are checked three times: apt checks the index's signature
against Debian's archive keyring and the files against the signed hashes;
the .dsc must have the SHA-256 the build names (so the same bytes every
time); dpkg-source checks the tarballs against the .dsc. Nothing is trusted
without those checks. DEST_DIR is replaced by the unpacked source, with
Debian's patches applied.
"""
import glob
import hashlib
import os
import pathlib
import shutil
import subprocess
import sys

KEYRING = "/usr/share/keyrings/debian-archive-keyring.gpg"


def fail(message):
    sys.exit(f"debian_source.py: {message}")


def deb822_stanzas(text):
    stanza = {}
    for line in text.splitlines() + [""]:
        if line.startswith("#"):
            continue
        if not line.strip():
            if stanza:
                yield stanza
            stanza = {}
        elif line[0] in " \t" and stanza:
            last = list(stanza)[-1]
            stanza[last] += " " + line.strip()
        elif ":" in line:
            key, value = line.split(":", 1)
            stanza[key.strip().lower()] = value.strip()


def machine_entries():
    """(uri, suite, components) of every Debian archive entry apt reads here."""
    entries = []
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        for s in deb822_stanzas(pathlib.Path(path).read_text()):
            if "deb" not in s.get("types", "").split() or s.get("enabled", "yes") == "no":
                continue
            for uri in s.get("uris", "").split():
                for suite in s.get("suites", "").split():
                    entries.append((uri, suite, s.get("components", ""), s.get("signed-by", "")))
    lists = ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list"))
    for path in lists:
        if not os.path.isfile(path):
            continue
        for line in pathlib.Path(path).read_text().splitlines():
            words = line.split("#", 1)[0].split()
            if not words or words[0] != "deb":
                continue
            signed = ""
            if words[1].startswith("["):
                options = []
                while not words[1].endswith("]"):
                    options.append(words.pop(1))
                options.append(words.pop(1))
                for option in " ".join(options).strip("[]").split():
                    if option.startswith("signed-by="):
                        signed = option.split("=", 1)[1]
            entries.append((words[1], words[2], " ".join(words[3:]), signed))
    # Debian's own archives: signed with Debian's keys (or by the keys apt
    # trusts by default), "main" among their components.
    return [(uri, suite, components) for uri, suite, components, signed in entries
            if "main" in components.split() and signed in ("", KEYRING)]


def main():
    if len(sys.argv) != 6:
        fail("usage: tools/debian_source.py PACKAGE VERSION DSC_SHA256 STATE_DIR DEST_DIR")
    package, version, dsc_sha256, state, dest = sys.argv[1:]
    for tool in ("apt-get", "dpkg-source"):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing (tools/install-deps installs dpkg-dev)")
    if not os.path.isfile(KEYRING):
        fail(f"{KEYRING} is missing (install debian-archive-keyring)")
    entries = machine_entries()
    if not entries:
        fail("this machine's apt sources name no Debian archive to take the source from")

    state = pathlib.Path(state).resolve()
    for sub in ("lists/partial", "cache/archives/partial", "parts", "download"):
        (state / sub).mkdir(parents=True, exist_ok=True)
    sources = state / "sources.list"
    sources.write_text("".join(f"deb-src [signed-by={KEYRING}] {uri} {suite} {components}\n"
                               for uri, suite, components in entries))
    options = [
        "-o", f"Dir::Etc::sourcelist={sources}", "-o", f"Dir::Etc::sourceparts={state}/parts",
        "-o", f"Dir::State::Lists={state}/lists", "-o", f"Dir::Cache={state}/cache",
        "-q",
    ]
    if os.getuid() == 0:
        # apt run as root fetches as its own user, to whom the build's folder
        # may be closed: root fetches itself, as apt would do after a warning.
        options += ["-o", "APT::Sandbox::User=root"]
    run = lambda *args, **kw: subprocess.run(["apt-get", *options, *args], check=True, **kw)

    download = state / "download"
    dsc = download / f"{package}_{version.split(':')[-1]}.dsc"
    try:
        if not dsc.is_file():
            run("update", stdout=subprocess.DEVNULL)
            run("source", "--download-only", f"{package}={version}", cwd=download,
                stdout=subprocess.DEVNULL)
    except subprocess.CalledProcessError:
        fail(f"apt could not fetch the source of {package} {version}")
    digest = hashlib.sha256(dsc.read_bytes()).hexdigest()
    if digest != dsc_sha256:
        fail(f"{dsc} has SHA-256 {digest}, not {dsc_sha256}")

    dest = pathlib.Path(dest)
    if dest.exists():
        shutil.rmtree(dest)
    dest.parent.mkdir(parents=True, exist_ok=True)
    # dpkg-source warns that it cannot check the uploader's signature (that
    # needs the 60 MB debian-keyring); apt has checked the archive's.
    unpack = subprocess.run(["dpkg-source", "-x", str(dsc), str(dest)], capture_output=True,
                            text=True)
    if unpack.returncode != 0:
        sys.stderr.write(unpack.stdout + unpack.stderr)
        fail(f"dpkg-source could not unpack {dsc}")


main()
