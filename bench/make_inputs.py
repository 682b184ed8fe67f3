#!/usr/bin/env python3
"""Writes the PCM files that the benchmark decodes: ten seconds each of CD audio, 24/96 and 5.1.

usage: make_inputs.py FOLDER
"""

import os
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


if __name__ == "__main__":
    main()
