#!/usr/bin/env python3
"""Writes the WavPack files that the playback and file-information tests read, with the bytes that each must give.

usage: make_fixtures.py FOLDER

Every NAME.wv comes with NAME.pcm: the bytes that the input source must hand out for it. Sources are made here and
packed by the `wavpack` program; a lossy file's bytes are those that `wvunpack` gives.
"""

import math
import os
import shutil
import struct
import subprocess
import sys

RATE = 44100
DSD64_BYTE_RATE = 2822400 // 8
PCM_FORMAT = 1
FLOAT_FORMAT = 3
EXTENSIBLE_FORMAT = 0xFFFE
PCM_SUBFORMAT = bytes.fromhex("0100000000001000800000aa00389b71")
FLOAT_SUBFORMAT = bytes.fromhex("0300000000001000800000aa00389b71")
SPEAKER_MASKS = {1: 0x4, 2: 0x3, 6: 0x3F, 8: 0x63F}


class Noise:
    """A reproducible sequence, so that every bit of a sample changes."""

    def __init__(self, seed):
        self.state = seed or 1

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x7FFFFFFF - 0.5


def signal(frames, channels, seed=1):
    """Values in [-1, 1): a tone of its own per channel with a little noise on it."""
    noise = Noise(seed)
    values = []
    for frame in range(frames):
        for channel in range(channels):
            tone = 0.6 * math.sin(2 * math.pi * (220 + 110 * channel) * frame / RATE)
            values.append(max(-1.0, min(0.999, tone + 0.05 * noise.next())))
    return values


def integers(values, bits):
    scale = 1 << (bits - 1)
    return [max(-scale, min(scale - 1, int(v * scale))) for v in values]


def pack_integers(samples, width, bits):
    """Little-endian containers of `width` bytes, the `bits` valid ones at the top; 8-bit PCM is unsigned."""
    out = bytearray()
    shift = width * 8 - bits
    for sample in samples:
        if width == 1:
            out.append((sample + 128) & 0xFF)
        else:
            out += ((sample << shift) & ((1 << (width * 8)) - 1)).to_bytes(width, "little")
    return bytes(out)


def top_bytes(data, container, width):
    """The `width` most significant bytes of each container."""
    return b"".join(data[i + container - width:i + container] for i in range(0, len(data), container))


def wav_file(channels, container, bits, data, float_samples=False, extensible=False):
    block = channels * container
    tag = FLOAT_FORMAT if float_samples else PCM_FORMAT
    fmt = struct.pack("<HHIIHH", EXTENSIBLE_FORMAT if extensible else tag, channels, RATE, RATE * block, block,
                      container * 8)
    if extensible:
        subformat = FLOAT_SUBFORMAT if float_samples else PCM_SUBFORMAT
        fmt += struct.pack("<HHI", 22, bits, SPEAKER_MASKS.get(channels, 0)) + subformat
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt
    chunks += b"data" + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def dff_file(channels, data):
    """DSDIFF: one DSD64 stream, its bytes interleaved channel by channel, the first bit the oldest."""
    def chunk(name, body):
        return name + struct.pack(">Q", len(body)) + body + (b"\0" if len(body) % 2 else b"")

    ids = [b"SLFT", b"SRGT"] if channels == 2 else [b"MLFT", b"MRGT", b"C   ", b"LFE ", b"LS  ", b"RS  "]
    prop = b"SND " + chunk(b"FS  ", struct.pack(">I", DSD64_BYTE_RATE * 8))
    prop += chunk(b"CHNL", struct.pack(">H", channels) + b"".join(ids))
    prop += chunk(b"CMPR", b"DSD " + bytes([14]) + b"not compressed" + b"\0")
    body = b"DSD " + chunk(b"FVER", struct.pack(">I", 0x01050000)) + chunk(b"PROP", prop) + chunk(b"DSD ", data)
    return chunk(b"FRM8", body)


def dsd_stream(frames, channels):
    """A pattern in which each channel's bytes differ, and each byte from the last."""
    noise = Noise(7)
    return bytes(int((noise.next() + 0.5) * 255) ^ channel for _ in range(frames) for channel in range(channels))


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def write(path, data):
    with open(path, "wb") as file:
        file.write(data)


def pack(folder, name, source, expected, *options):
    source_path = os.path.join(folder, name + source[0])
    write(source_path, source[1])
    run("wavpack", "-q", "-y", *options, source_path, "-o", os.path.join(folder, name + ".wv"))
    os.remove(source_path)
    write(os.path.join(folder, name + ".pcm"), expected)


def pcm(folder, name, frames, channels, container, bits, extensible=False, options=(), seed=None):
    data = pack_integers(integers(signal(frames, channels, seed=seed or bits + channels), bits), container, bits)
    width = (bits + 7) // 8
    expected = top_bytes(data, container, width) if container != width else data
    pack(folder, name, (".wav", wav_file(channels, container, bits, data, extensible=extensible)), expected, *options)
    return data


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    second = RATE

    for bits in (8, 16, 24, 32):
        pcm(folder, f"pcm{bits}", second, 2, bits // 8, bits)
    for channels in (1, 6, 8):
        pcm(folder, f"channels{channels}", second // 2, channels, 2, 16, extensible=channels > 2)
    pcm(folder, "valid24in32", second // 2, 2, 4, 24, extensible=True)
    pcm(folder, "valid16in24", second // 2, 2, 3, 16, extensible=True)
    pcm(folder, "oneframe", 1, 2, 2, 16)
    pcm(folder, "long", 10 * second, 2, 2, 16)

    floats = b"".join(struct.pack("<f", v) for v in signal(second, 2, seed=3))
    pack(folder, "float", (".wav", wav_file(2, 4, 32, floats, float_samples=True)), floats)

    # Hybrid: the correction file restores the source; without it, the bytes are those of the lossy stream.
    pcm(folder, "hybrid", second, 2, 2, 16, options=("-b3", "-c"))
    lossy = os.path.join(folder, "lossy")
    shutil.copy(os.path.join(folder, "hybrid.wv"), lossy + ".wv")
    run("wvunpack", "-q", "-y", "--raw", lossy + ".wv", "-o", lossy + ".pcm")

    # A cover of 3 MB behind the audio.
    cover = os.path.join(folder, "cover.bin")
    write(cover, (bytes(range(251)) * ((3 << 20) // 251 + 1))[:3 << 20])
    pcm(folder, "tagged", second, 2, 2, 16,
        options=("--allow-huge-tags", "--write-binary-tag", f"Cover Art (Front)=@{cover}"))
    os.remove(cover)

    # The long file with a tag of texts and a cover of 300 kB, as `wvtag` writes them.
    longtagged = os.path.join(folder, "longtagged.wv")
    shutil.copy(os.path.join(folder, "long.wv"), longtagged)
    write(cover, bytes(range(256)) * 1200)
    run("wvtag", "-q", "-y", "-w", "Title=Long", "-w", "Artist=Somebody", "-w", "Track=3/12", "-w", "Year=1999",
        "--write-binary-tag", f"Cover Art (Front)=@{cover}", longtagged)
    os.remove(cover)
    pcm(folder, "highextra", second // 4, 2, 2, 16, options=("-h", "-x"))

    # DSD64: stereo, and 5.1 with an odd number of bytes per channel.
    for name, channels, frames in (("dsd2", 2, DSD64_BYTE_RATE // 2), ("dsd6", 6, DSD64_BYTE_RATE // 4 + 1)):
        stream = dsd_stream(frames, channels)
        pack(folder, name, (".dff", dff_file(channels, stream)), stream)

    # Short files of many small blocks, which the damage tests spoil in thousands of ways: two hybrid files of
    # different audio, so that one can be given the other's correction file, and DSD, float and six channels.
    small = ("--blocksize=1024",)
    pcm(folder, "blocks16", second // 8, 2, 2, 16, options=small)
    pcm(folder, "blocks6", second // 32, 6, 2, 16, extensible=True, options=small)
    pcm(folder, "blockshybrid", second // 8, 2, 2, 16, options=small + ("-b3", "-c"))
    pcm(folder, "blockshybridother", second // 8, 2, 2, 16, options=small + ("-b3", "-c"), seed=99)
    floats = b"".join(struct.pack("<f", v) for v in signal(second // 16, 2, seed=5))
    pack(folder, "blocksfloat", (".wav", wav_file(2, 4, 32, floats, float_samples=True)), floats, *small)
    stream = dsd_stream(DSD64_BYTE_RATE // 16 + 1, 2)
    pack(folder, "blocksdsd", (".dff", dff_file(2, stream)), stream)

    # Files that are not whole WavPack files.
    write(os.path.join(folder, "empty.wv"), b"")
    write(os.path.join(folder, "notwavpack.wv"), wav_file(2, 2, 16, bytes(4000)))
    with open(os.path.join(folder, "long.wv"), "rb") as file:
        whole = file.read()
    write(os.path.join(folder, "truncated.wv"), whole[:len(whole) // 2])
    write(os.path.join(folder, "damaged.wv"), whole[:4096] + bytes(len(whole) - 4096))


if __name__ == "__main__":
    main()
