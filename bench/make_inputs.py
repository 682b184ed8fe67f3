#!/usr/bin/env python3
"""Writes the WavPack files that the benchmark decodes: ten seconds each of CD audio, 24/96 and 5.1; and two
copies of the CD audio with tags for the file information, one of texts only and one with a cover of 1 MB.

usage: make_inputs.py FOLDER
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "plugin"))
import make_fixtures as fx  # noqa: E402

SECONDS = 10


def pack_wav(folder, name, rate, channels, width, bits):
    fx.RATE = rate
    samples = fx.integers(fx.signal(rate * SECONDS, channels, seed=channels + bits), bits)
    data = fx.pack_integers(samples, width, bits)
    source = os.path.join(folder, name + ".wav")
    fx.write(source, fx.wav_file(channels, width, bits, data, extensible=channels > 2))
    subprocess.run(["wavpack", "-q", "-y", source, "-o", os.path.join(folder, name + ".wv")], check=True)
    os.remove(source)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    pack_wav(folder, "cd", 44100, 2, 2, 16)
    pack_wav(folder, "hires", 96000, 2, 3, 24)
    pack_wav(folder, "surround", 48000, 6, 3, 24)
    texts = ["-w", "Title=Ten seconds", "-w", "Artist=One", "-w", "Album=Bench", "-w", "Track=3/12", "-w", "Year=1999"]
    for name, extra in (("cdtags", []), ("cdcover", ["--write-binary-tag", "Cover Art (Front)=@cover.jpg"])):
        path = os.path.join(folder, name + ".wv")
        shutil.copy(os.path.join(folder, "cd.wv"), path)
        fx.write(os.path.join(folder, "cover.jpg"), bytes(range(256)) * 4096)
        subprocess.run(["wvtag", "-q", "-y", "--allow-huge-tags", *texts, *extra, path], check=True, cwd=folder)
        os.remove(os.path.join(folder, "cover.jpg"))


if __name__ == "__main__":
    main()
