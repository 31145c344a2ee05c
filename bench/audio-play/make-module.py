#!/usr/bin/env python3
"""Writes a four-channel tracker module of 52 patterns (about 200 s at
44100 Hz, some 70 MB decoded): one pattern of a square-wave note on every
channel every 8 rows, played 52 times.
Usage: make-module.py FILE"""
import struct
import sys

wave = bytes([100] * 8 + [256 - 100] * 8) * 4
words = len(wave) // 2
sample = b"square".ljust(22, b"\0") + struct.pack(">HBBHH", words, 0, 64, 0, words)
empty = b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
orders = 52
header = b"jarn bench".ljust(20, b"\0") + sample + empty * 30 + bytes([orders, 127]) + bytes(128) + b"M.K."
periods = [428, 381, 339, 320]
rows = []
for row in range(64):
    for channel in range(4):
        if row % 8 == 2 * channel:
            period = periods[(row // 8 + channel) % 4]
            rows.append(bytes([period >> 8, period & 0xFF, 0x10, 0]))
        else:
            rows.append(b"\0\0\0\0")
with open(sys.argv[1], "wb") as f:
    f.write(header + b"".join(rows) + wave)
