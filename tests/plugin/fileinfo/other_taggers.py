#!/usr/bin/env python3
"""Checks, in both directions, that the host's `get` and `set` through the plug-in agree with two other taggers:
mutagen's APEv2 module and the `wvtag` program. After every save the audio must be untouched and still verify.

usage: other_taggers.py HOST_EXE FOLDER

The host is run under Wine, in FOLDER, with names relative to it; the stage folder beside the host holds the plug-in.
"""

import os
import shutil
import subprocess
import sys

try:
    import mutagen.apev2
except ImportError:
    sys.exit("other_taggers.py: mutagen is missing (Debian's python3-mutagen)")

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import make_fixtures as fx  # noqa: E402

# Beyond the BMP, accents, and a name that Windows and Wine must carry whole.
BEYOND_BMP = "\U0001D11E Caf\u00e9 \u4e2d\u6587 \U0001F600"
FILE_NAME = "\u00dcn\u00ef \U0001D11E.wv"
COVER = b"front.jpg\0" + bytes(range(256)) * 2000

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what, file=sys.stderr)


class Host:
    def __init__(self, exe, folder):
        self.exe, self.folder = exe, folder

    def run(self, *arguments):
        done = subprocess.run(["wine", self.exe, *arguments], cwd=self.folder, capture_output=True, timeout=300)
        return done.returncode, done.stdout.decode("utf-8").removesuffix("\n"), done.stderr.decode("utf-8", "replace")

    def get(self, name, field):
        code, out, err = self.run("get", name, field)
        return out if code == 0 else None

    def set(self, name, field, value):
        code, out, err = self.run("set", name, field, value)
        if code != 0:
            print(err, file=sys.stderr, end="")
        return code


def audio_of(path):
    """The bytes in front of the APEv2 tag."""
    with open(path, "rb") as file:
        data = file.read()
    if not data[-32:].startswith(b"APETAGEX"):
        return data
    # The footer's size counts the items and the footer; the header comes on top.
    return data[:-(int.from_bytes(data[-20:-16], "little") + 32)]


def verifies(path):
    return subprocess.run(["wvunpack", "-q", "-y", "-v", path], capture_output=True).returncode == 0


def main():
    exe, folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    host = Host(exe, folder)
    path = os.path.join(folder, FILE_NAME)

    fx.pcm(folder, "plain", fx.RATE, 2, 2, 16)
    os.replace(os.path.join(folder, "plain.wv"), path)
    with open(path, "rb") as file:
        audio = file.read()

    def audio_kept(step):
        check(audio_of(path) == audio, step + ": the audio bytes changed")
        check(verifies(path), step + ": wvunpack does not verify the file")

    # Written by wvtag, read through the plug-in.
    cover_file = os.path.join(folder, "front.jpg")
    with open(cover_file, "wb") as file:
        file.write(COVER[len(b"front.jpg\0"):])
    subprocess.run(["wvtag", "-q", "-y", "-w", "Title=" + BEYOND_BMP, "-w", "Track=3/12", "-w", "Album=Wv",
                    "--write-binary-tag", "Cover Art (Front)=@" + cover_file, path], check=True, capture_output=True)
    check(host.get(FILE_NAME, "Name") == BEYOND_BMP, "a title from wvtag")
    check(host.get(FILE_NAME, "Track #") == "3", "a track from wvtag")
    check(host.get(FILE_NAME, "Total Tracks") == "12", "a total from wvtag")
    info = host.run("info", FILE_NAME)[1]
    check("Cover Art (Front): <too large to display>" in info, "the cover from wvtag in the information text")
    wvtag_cover = mutagen.apev2.APEv2(path)["Cover Art (Front)"].value

    # Written through the plug-in, read by wvtag and mutagen; wvtag's cover stays as it was.
    check(host.set(FILE_NAME, "Album", BEYOND_BMP + " II") == 0, "set Album")
    audio_kept("after setting Album")
    listed = subprocess.run(["wvtag", "-q", "-x", "Album", path], capture_output=True).stdout.decode("utf-8")
    check(listed.rstrip("\n") == BEYOND_BMP + " II", "wvtag reads the album: " + repr(listed))
    tags = mutagen.apev2.APEv2(path)
    check(tags["Cover Art (Front)"].value == wvtag_cover, "wvtag's cover survives a save")
    check(str(tags["Title"]) == BEYOND_BMP, "wvtag's title survives a save")

    # Written by mutagen, read through the plug-in: a list, track and total, a cover.
    tags = mutagen.apev2.APEv2(path)
    tags["Artist"] = ["One", "Two \U0001F600"]
    tags["Track"] = "5/9"
    tags["Cover Art (Front)"] = mutagen.apev2.APEValue(COVER, mutagen.apev2.BINARY)
    tags.save()
    check(host.get(FILE_NAME, "Artist") == "One;Two \U0001F600", "a list from mutagen")
    check(host.get(FILE_NAME, "Track #") == "5" and host.get(FILE_NAME, "Total Tracks") == "9",
          "track and total from mutagen")

    # Written through the plug-in, read by mutagen.
    check(host.set(FILE_NAME, "Artist", "Three; Four \U0001D11E") == 0, "set Artist")
    check(host.set(FILE_NAME, "Track #", "7") == 0, "set Track #")
    check(host.set(FILE_NAME, "Total Tracks", "10") == 0, "set Total Tracks")
    check(host.set(FILE_NAME, "Name", BEYOND_BMP[::-1].replace("\U0001D11E", "x")) == 0, "set Name")
    audio_kept("after setting four fields")
    tags = mutagen.apev2.APEv2(path)
    check(list(tags["Artist"]) == ["Three", "Four \U0001D11E"], "mutagen reads the list: %r" % list(tags["Artist"]))
    check(str(tags["Track"]) == "7/10", "mutagen reads track and total: %r" % str(tags["Track"]))
    check(tags["Cover Art (Front)"].value == COVER, "mutagen's cover survives a save")

    # A key beyond printable ASCII is refused by the format, and changes nothing.
    with open(path, "rb") as file:
        before = file.read()
    code, out, err = host.run("set", FILE_NAME, "Mood \U0001D11E", "calm")
    check(code == 1 and "refused the field Mood \U0001D11E" in err, "a Unicode key is refused: %d %r" % (code, err))
    check(host.get(FILE_NAME, "Mood \U0001D11E") is None, "a Unicode key reads as missing")
    with open(path, "rb") as file:
        check(file.read() == before, "a refused key leaves the file as it was")

    # Emptying every field that is there leaves no tag at all.
    for key in ("Title", "Artist", "Album", "Track", "Cover Art (Front)"):
        check(host.set(FILE_NAME, key if key != "Title" else "Name", "") == 0, "empty " + key)
    with open(path, "rb") as file:
        check(file.read() == audio, "no tag is left when its items are gone")

    # A write-protected file is read, and only its save fails.
    check(host.set(FILE_NAME, "Name", "Before") == 0, "set Name before protecting")
    with open(path, "rb") as file:
        before = file.read()
    os.chmod(path, 0o444)
    try:
        check(host.get(FILE_NAME, "Name") == "Before", "a write-protected file is read")
        code, out, err = host.run("set", FILE_NAME, "Name", "After")
        check(code == 1 and "cannot save" in err, "the save of a write-protected file fails: %d %r" % (code, err))
        with open(path, "rb") as file:
            check(file.read() == before, "a write-protected file stays as it was")
    finally:
        os.chmod(path, 0o644)

    if failures:
        sys.exit("%d checks failed" % len(failures))
    print("All checks against mutagen and wvtag passed.")


if __name__ == "__main__":
    main()
