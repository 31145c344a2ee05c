#!/usr/bin/env python3
"""Draws the four pictures of the built-in no-game screen and writes them as
8-bit RGBA PNG files into runtime/scripts/nogame/:

  planet.png  256 x 256  a lit, banded planet
  jarn.png    256 x  64  the logo
  star1.png    32 x  32  one glowing star
  knoll1.png  128 x 128  a grassy knoll

Run it again after changing a picture; the build stores the files inside the
no-game screen's script (runtime/scripts/nogame.lua) as base64 text.
"""
import math
import os
import random
import struct
import sys
import zlib


def write_png(path, width, height, pixels):
    """pixels: a list of rows, each a list of (r, g, b, a) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp(v):
    return max(0, min(255, int(round(v))))


def planet():
    size, radius = 256, 118.0
    cx = cy = size / 2.0
    light = (-0.55, -0.6, 0.58)
    norm = math.sqrt(sum(c * c for c in light))
    light = tuple(c / norm for c in light)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = (x + 0.5 - cx) / radius, (y + 0.5 - cy) / radius
            d = math.sqrt(dx * dx + dy * dy)
            coverage = max(0.0, min(1.0, (1.0 - d) * radius + 0.5))
            if coverage <= 0.0:
                row.append((0, 0, 0, 0))
                continue
            dz = math.sqrt(max(0.0, 1.0 - min(1.0, d * d)))
            lit = max(0.0, dx * light[0] + dy * light[1] + dz * light[2])
            shade = 0.18 + 0.82 * lit
            band = 0.5 + 0.5 * math.sin(dy * 9.0 + math.sin(dx * 3.0) * 0.8)
            r = (70 + 90 * band) * shade
            g = (90 + 60 * band) * shade
            b = (150 + 80 * (1 - band)) * shade
            rim = max(0.0, d - 0.85) * 4.0
            row.append((clamp(r + 60 * rim), clamp(g + 80 * rim), clamp(b + 120 * rim), clamp(255 * coverage)))
        rows.append(row)
    return size, size, rows


LETTERS = {
    "J": ["..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"],
}


def logo():
    width, height, cell = 256, 64, 8
    word = "JARN"
    letter_w, gap = 5 * cell, cell
    total = len(word) * letter_w + (len(word) - 1) * gap
    left, top = (width - total) // 2, (height - 7 * cell) // 2
    ink = [[False] * width for _ in range(height)]
    for i, ch in enumerate(word):
        ox = left + i * (letter_w + gap)
        for gy, line in enumerate(LETTERS[ch]):
            for gx, mark in enumerate(line):
                if mark == "#":
                    for y in range(top + gy * cell, top + (gy + 1) * cell):
                        for x in range(ox + gx * cell, ox + (gx + 1) * cell):
                            ink[y][x] = True
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if ink[y][x]:
                t = (y - top) / (7.0 * cell)
                row.append((clamp(255 - 40 * t), clamp(200 - 120 * t), clamp(60 + 40 * t), 255))
            else:
                near = any(ink[yy][xx] for yy in range(max(0, y - 2), min(height, y + 3))
                           for xx in range(max(0, x - 2), min(width, x + 3)))
                row.append((30, 20, 40, 230) if near else (0, 0, 0, 0))
        rows.append(row)
    return width, height, rows


def star():
    size = 32
    c = size / 2.0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            d = math.sqrt(dx * dx + dy * dy)
            glow = max(0.0, 1.0 - d / 9.0) ** 2
            spikes = max(0.0, 1.0 - abs(dx) / 1.6) * max(0.0, 1.0 - abs(dy) / 15.0)
            spikes = max(spikes, max(0.0, 1.0 - abs(dy) / 1.6) * max(0.0, 1.0 - abs(dx) / 15.0))
            a = min(1.0, glow + spikes * 0.9)
            row.append((255, 255, clamp(200 + 55 * glow), clamp(255 * a)))
        rows.append(row)
    return size, size, rows


def knoll():
    size = 128
    rng = random.Random(7)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u = (x + 0.5) / size * 2.0 - 1.0
            crest = 40 + 60 * (u * u)
            if y + 0.5 < crest:
                row.append((0, 0, 0, 0))
                continue
            depth = (y - crest) / (size - crest + 1.0)
            speck = rng.random() * 0.15
            row.append((clamp(40 + 40 * speck), clamp(150 - 80 * depth + 60 * speck), clamp(50 - 20 * depth), 255))
        rows.append(row)
    return size, size, rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "runtime", "scripts", "nogame")
    if len(sys.argv) > 1:
        out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, draw in (("planet.png", planet), ("jarn.png", logo), ("star1.png", star), ("knoll1.png", knoll)):
        w, h, rows = draw()
        write_png(os.path.join(out, name), w, h, rows)


if __name__ == "__main__":
    main()
