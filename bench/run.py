#!/usr/bin/env python3
"""Runs every bench scene in the engine (build/jarn), in plain C making the
same SDL / SDL_gfx / SDL_image / FreeType calls (bench/plain.c, built here
with cc and pkg-config) and in pygame where Debian's python3-pygame is
installed, all on a 320 x 240 x 16 screen with SDL's dummy drivers. Round
after round, each scene's programs take turns on one processor, so that
other work on the machine falls on all of them alike; the table shows each
one's median and the median ratio engine / C.

  python3 bench/run.py [--rounds N] [--scenes a,b,...] [--no-pygame]

Times are the median processor time of one frame (or one decode) in
microseconds; memory is the resident memory a held and drawn 2048 x 2048
picture adds over the same program drawing nothing, held at the end and at
its peak.
"""
import argparse
import os
import random
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import zlib

BENCH = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(BENCH)
FONT = "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf"
PYTHON = "/usr/bin/python3"
PICTURE_SIDE = 2048

# name, what it draws, frames (or decodes) timed per run, the file it
# needs, the highest ratio engine / C aimed at
SCENES = [
    ("sprites1000", "1,000 32x32 alpha sprites", 200, None, 1.10),
    ("sprites10000", "10,000 32x32 alpha sprites", 20, None, 1.10),
    ("rotated", "2,000 rotated and scaled sprites", 8, None, 1.05),
    ("primitives", "5,000 rectangles, lines, circles, setColor each", 200, None, 2.6),
    ("print", "2,000 glyphs with print", 500, "font", 1.10),
    ("printf", "the same with printf wrapping at 100 px", 500, "font", 1.15),
    ("decode", "decoding a 2048x2048 PNG", 3, "picture", 1.10),
    ("atlas512", "1,000 32x32 quads of a 512x512 atlas", 200, None, 1.15),
    ("atlas1024", "the same of a 1024x1024 atlas", 200, None, 1.15),
    ("atlas2048", "the same of a 2048x1024 atlas", 200, None, 1.15),
    ("mixed", "1,000 plain + 200 turned quads, 1024x1024 atlas", 100, None, 1.2),
    ("tiles", "300 16x16 tiles of an opaque 256x256 set", 500, None, 1.35),
    ("perframe", "a 320x240 ImageData made an Image, drawn", 200, None, 1.5),
]
MEMORY_GOAL_MB = 40


def write_picture(path):
    """A 2048 x 2048 RGBA PNG: colour gradients with a little noise, so that
    it neither compresses to nothing nor is pure noise."""
    side = PICTURE_SIDE
    noise_source = random.Random(15)
    row_bytes = side * 4
    across = bytes(x * 255 // (side - 1) for x in range(side))
    diagonal = bytes(t * 255 // (2 * side - 2) for t in range(2 * side))
    two_bits = bytes(i & 3 for i in range(256))
    colour_only = int.from_bytes(b"\xff\xff\xff\x00" * side, "big")
    raw = bytearray()
    for y in range(side):
        row = bytearray(row_bytes)
        row[0::4] = across
        row[1::4] = bytes((y * 255 // (side - 1),)) * side
        row[2::4] = diagonal[y:y + side]
        row[3::4] = b"\xff" * side
        noise = int.from_bytes(noise_source.randbytes(row_bytes).translate(two_bits), "big") & colour_only
        raw += b"\0" + (int.from_bytes(row, "big") ^ noise).to_bytes(row_bytes, "big")

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 6))
                + chunk(b"IEND", b""))


def figures(command, env, cpu):
    """Runs the command on the one processor `cpu` and returns the numbers
    on the last line it prints."""
    out = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                         preexec_fn=lambda: os.sched_setaffinity(0, {cpu}))
    lines = out.stdout.splitlines()
    if out.returncode != 0 or not lines:
        sys.exit("%s failed (%d):\n%s%s" % (" ".join(command), out.returncode, out.stdout, out.stderr))
    return [float(n) for n in lines[-1].split()]


def middle_half(values):
    """The first and third quartiles."""
    if len(values) < 2:
        return values[0], values[0]
    q = statistics.quantiles(values, n=4)
    return q[0], q[2]


def report(rounds, timed, results, memory, names):
    row = "%-48s %10s %10s %10s %9s %13s %7s"
    print()
    print(row % ("scene", "engine us", "C us", "pygame us", "engine/C", "middle half", "goal"))
    noise = []
    for name, title, _, _, goal in timed:
        m = {who: statistics.median(results[name][who]) for who in names}
        per_round = [e / c for e, c in zip(results[name]["engine"], results[name]["C"])]
        low, high = middle_half(per_round)
        noise.append((high - low) / statistics.median(per_round))
        print(row % (title, "%.1f" % m["engine"], "%.1f" % m["C"], "%.1f" % m["pygame"] if "pygame" in m else "-",
                     "%.2f" % statistics.median(per_round), "%.2f-%.2f" % (low, high), "%.2f" % goal))
    memory_rows = ((0, "memory held by a drawn 2048x2048 image (MB)", "-"),
                   (1, "peak memory, held and drawn 2048x2048 image (MB)", "+%d" % MEMORY_GOAL_MB))
    for k, title, goal in memory_rows if memory else ():
        m = {who: statistics.median(r[k] for r in memory[who]) for who in names}
        low, high = middle_half([r[k] for r in memory["engine"]])
        print(row % (title, "+%.1f" % m["engine"], "+%.1f" % m["C"], "+%.1f" % m["pygame"] if "pygame" in m else "-",
                     "-", "%.1f-%.1f" % (low, high), goal))
    print("\nMedians of %d rounds. engine/C: the median of the rounds' own ratios (engine and C on the same" % rounds)
    print("processor); middle half: their quartiles (for memory, of the engine's figure), a measure of the noise.")
    if noise:
        print("The middle half of a scene's ratios spans %.0f%% of its median (up to %.0f%%)."
              % (100 * statistics.median(noise), 100 * max(noise)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=15, help="runs of each program per scene (15)")
    parser.add_argument("--scenes", help="comma-separated scene names, or memory (all by default)")
    parser.add_argument("--no-pygame", action="store_true", help="leave pygame out")
    args = parser.parse_args()
    known = [s[0] for s in SCENES] + ["memory"]
    chosen = args.scenes.split(",") if args.scenes else known
    for name in chosen:
        if name not in known:
            sys.exit("no scene %s (known: %s)" % (name, ", ".join(known)))

    # The benchmarks' own tools (ImageMagick, pygame) come with the test set.
    subprocess.run(["sh", os.path.join(ROOT, "scripts", "install-deps.sh"), "test"], check=True)
    jarn = os.environ.get("JARN", os.path.join(ROOT, "build", "jarn"))
    if not os.access(jarn, os.X_OK):
        sys.exit("%s is missing: run make build first" % jarn)
    pygame = not args.no_pygame and subprocess.run(
        [PYTHON, "-c", "import pygame"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

    work = tempfile.mkdtemp(prefix="jarn-bench-")
    try:
        game = os.path.join(work, "game")
        shutil.copytree(os.path.join(BENCH, "game"), game)
        picture = os.path.join(game, "big.png")
        write_picture(picture)
        plain = os.path.join(work, "plain")
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl", "SDL_gfx", "SDL_image", "freetype2"],
                               check=True, stdout=subprocess.PIPE, text=True).stdout.split()
        subprocess.run(["cc", "-O2", "-o", plain, os.path.join(BENCH, "plain.c")] + flags + ["-lm"], check=True)

        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=work)
        files = {None: [], "font": [FONT], "picture": [picture]}

        def programs(scene, count, needs, cpu):
            runs = {
                "engine": lambda: figures([jarn, game], dict(env, BENCH_SCENE=scene, BENCH_COUNT=str(count)), cpu),
                "C": lambda: figures([plain, scene, str(count)] + files[needs], env, cpu),
            }
            if pygame:
                runs["pygame"] = lambda: figures(
                    [PYTHON, os.path.join(BENCH, "scenes.py"), scene, str(count)] + files[needs], env, cpu)
            return runs

        # The processors of a shared machine differ in speed by tens of
        # percent, steadily, where the same processor varies little: each
        # scene's programs of one round run one after another on the same
        # processor, and the next scene or round moves to the next one.
        cpus = sorted(os.sched_getaffinity(0))
        turn = 0

        timed = [s for s in SCENES if s[0] in chosen]
        results = {s[0]: {} for s in timed}
        memory = {}
        for r in range(args.rounds):
            print("round %d of %d" % (r + 1, args.rounds), file=sys.stderr, flush=True)
            for name, _, count, needs, _ in timed:
                runs = programs(name, count, needs, cpus[turn % len(cpus)])
                turn += 1
                # Who goes first changes from round to round.
                order = list(runs)
                order = order[r % len(order):] + order[:r % len(order)]
                for who in order:
                    results[name].setdefault(who, []).append(runs[who]()[-1])
            if "memory" in chosen:
                cpu = cpus[turn % len(cpus)]
                turn += 1
                held, empty = programs("memory", 1, "picture", cpu), programs("empty", 1, "picture", cpu)
                for who in held:
                    full, none = held[who](), empty[who]()
                    memory.setdefault(who, []).append([(a - b) / 1024 for a, b in zip(full, none)])

        report(args.rounds, timed, results, memory, ["engine", "C"] + (["pygame"] if pygame else []))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
