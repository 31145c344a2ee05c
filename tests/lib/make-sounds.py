#!/usr/bin/env python3
"""Writes the sound fixtures of the audio and sound tests into a folder:
  song.mod    a four-channel tracker module of four rows (about 0.48 s),
              written byte by byte
  tone.ogg    0.5 s of a 440 Hz sine, 44100 Hz stereo (sox)
  mono22.ogg  0.3 s of a 300 Hz sine, 22050 Hz mono (sox)
  sfx.wav     0.1 s of a 500 Hz sine, 44100 Hz 16-bit stereo (sox)
  long.ogg    2 s of a 440 Hz sine, 44100 Hz stereo (sox)
  chain.ogg   two chained Ogg streams: 0.2 s of 440 Hz, then 0.3 s of 660 Hz,
              both 44100 Hz stereo (sox, oggenc with serials 1 and 2)
  chainmix.ogg  the first of those chained to 0.3 s at 22050 Hz mono
  rate<N>.ogg a short mono Ogg whose header says N Hz (N = 1, 3999, 4000,
              192000, 192001, 2147483647), patched from a 4000 Hz one
  bad.ogg, bad.mod   bytes no decoder accepts
  a.xyz, noext       files whose extension no decoder takes
  song.MOD, song.OGG upper-case copies of song.mod and tone.ogg
Usage: make-sounds.py DIR [--no-sox]"""
import os
import shutil
import struct
import subprocess
import sys


def tracker_module():
    title = b"jarn test".ljust(20, b"\0")
    # One sample: a looped square wave of 64 signed 8-bit values.
    wave = bytes([100] * 8 + [256 - 100] * 8) * 4
    words = len(wave) // 2
    sample = b"square".ljust(22, b"\0") + struct.pack(">HBBHH", words, 0, 64, 0, words)
    empty = b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
    samples = sample + empty * 30
    orders = bytes([1, 127]) + bytes(128)
    rows = []
    for row in range(64):
        cells = []
        for channel in range(4):
            cell = b"\0\0\0\0"
            if row == 0 and channel == 0:
                period = 214  # C-3
                cell = bytes([(1 & 0xF0) | (period >> 8), period & 0xFF, (1 & 0x0F) << 4, 0])
            if row == 3 and channel == 0:
                cell = bytes([0, 0, 0x0D, 0x00])  # pattern break: the song ends
            cells.append(cell)
        rows.append(b"".join(cells))
    return title + samples + orders + b"M.K." + b"".join(rows) + wave


def ogg_crc(page):
    """The CRC of an Ogg page: polynomial 0x04c11db7, not reflected, from 0."""
    crc = 0
    for byte in page:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7 if crc & 0x80000000 else crc << 1) & 0xFFFFFFFF
    return crc


def with_rate(ogg, rate):
    """The Ogg file with the rate of its identification header (the first
    page's packet) replaced, and that page's CRC made right again."""
    segments = ogg[26]
    page_length = 27 + segments + sum(ogg[27:27 + segments])
    page = bytearray(ogg[:page_length])
    packet = 27 + segments
    assert page[packet:packet + 7] == b"\x01vorbis"
    page[packet + 12:packet + 16] = struct.pack("<I", rate)
    page[22:26] = b"\0\0\0\0"
    page[22:26] = struct.pack("<I", ogg_crc(page))
    return bytes(page) + ogg[page_length:]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "song.mod"), "wb") as f:
        f.write(tracker_module())
    with open(os.path.join(out, "bad.ogg"), "wb") as f:
        f.write(b"OggS but not really" * 8)
    with open(os.path.join(out, "bad.mod"), "wb") as f:
        f.write(b"\x01\x02\x03")
    for name in ("a.xyz", "noext"):
        with open(os.path.join(out, name), "wb") as f:
            f.write(b"xyz")
    # Upper-case extensions: the same module and, once made, the same tone.
    with open(os.path.join(out, "song.MOD"), "wb") as f:
        f.write(tracker_module())
    if "--no-sox" in sys.argv:
        return
    sox = [
        ("tone.ogg", ["-r", "44100", "-c", "2"], ["synth", "0.5", "sine", "440"]),
        ("mono22.ogg", ["-r", "22050", "-c", "1"], ["synth", "0.3", "sine", "300"]),
        ("sfx.wav", ["-r", "44100", "-b", "16", "-c", "2"], ["synth", "0.1", "sine", "500"]),
    ]
    for name, fmt, effect in sox:
        subprocess.run(["sox", "-n"] + fmt + [os.path.join(out, name)] + effect, check=True)
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", os.path.join(out, "long.ogg"), "synth", "2", "sine", "440"],
                   check=True)
    shutil.copyfile(os.path.join(out, "tone.ogg"), os.path.join(out, "song.OGG"))
    parts = [
        ("44100", "2", "0.2", "440", "1"),
        ("44100", "2", "0.3", "660", "2"),
        ("22050", "1", "0.3", "660", "3"),
    ]
    encoded = []
    for rate, channels, seconds, freq, serial in parts:
        wav = subprocess.run(["sox", "-V1", "-n", "-r", rate, "-c", channels, "-b", "16", "-t", "wav", "-", "synth", seconds,
                              "sine", freq], check=True, stdout=subprocess.PIPE).stdout
        encoded.append(subprocess.run(["oggenc", "-Q", "-s", serial, "-o", "-", "-"], input=wav, check=True,
                                      stdout=subprocess.PIPE).stdout)
    wav = subprocess.run(["sox", "-V1", "-n", "-r", "4000", "-c", "1", "-b", "16", "-t", "wav", "-", "synth", "0.2", "sine",
                          "300"], check=True, stdout=subprocess.PIPE).stdout
    short = subprocess.run(["oggenc", "-Q", "-o", "-", "-"], input=wav, check=True, stdout=subprocess.PIPE).stdout
    for rate in (1, 3999, 4000, 192000, 192001, 2147483647):
        with open(os.path.join(out, "rate%d.ogg" % rate), "wb") as f:
            f.write(with_rate(short, rate))
    for name, chained in (("chain.ogg", encoded[0] + encoded[1]), ("chainmix.ogg", encoded[0] + encoded[2])):
        with open(os.path.join(out, name), "wb") as f:
            f.write(chained)


main()
