"""The bench scenes in pygame, for comparison: the same frames from the same
positions as bench/game/main.lua, printing the same figure (the median
processor time of a frame or a decode in microseconds, or for "memory" and
"empty" the resident memory in kB now and at its peak).
Usage: python3 scenes.py SCENE COUNT [PICTURE.png | FONT.ttf]"""
import math
import os
import sys
import time

os.environ.setdefault("SDL_VIDEODRIVER", "dummy")
os.environ["PYGAME_HIDE_SUPPORT_PROMPT"] = "1"
import pygame  # noqa: E402
import pygame.gfxdraw  # noqa: E402

LINE = "The quick brown fox jumps over the lazy "
BACKGROUND = (20, 30, 40)
scene = sys.argv[1]
count = int(sys.argv[2])
path = sys.argv[3] if len(sys.argv) > 3 else ""

seed = 12345


def random_below(n):
    global seed
    seed = seed * 16807 % 2147483647
    return seed % n


def sprite():
    s = pygame.Surface((32, 32), pygame.SRCALPHA, 32)
    for y in range(32):
        for x in range(32):
            r = math.hypot(x - 15.5, y - 15.5)
            a = 255 if r < 12 else (int(math.floor((16 - r) * 64)) if r < 16 else 0)
            s.set_at((x, y), (255 - x * 4, 128 + y * 2, x * 8, a))
    return s.convert_alpha()


def timed(step, after=lambda: None):
    warm = time.process_time() + 0.2
    while True:
        step()
        after()
        if time.process_time() >= warm:
            break
    t = []
    for _ in range(count):
        t0 = time.process_time()
        step()
        t.append((time.process_time() - t0) * 1e6)
        after()
    t.sort()
    m = t[count // 2] if count % 2 else (t[count // 2 - 1] + t[count // 2]) / 2
    return "%.1f" % m


def resident_kb():
    """The resident memory now and at its peak."""
    with open("/proc/self/status") as f:
        fields = dict(line.split(":", 1) for line in f)
    return "%s %s" % (fields["VmRSS"].split()[0], fields["VmHWM"].split()[0])


pygame.display.init()
screen = pygame.display.set_mode((320, 240), 0, 16)


def framed(draw):
    def frame():
        screen.fill(BACKGROUND)
        draw()
        pygame.display.flip()
    return frame


def sprites(n):
    img = sprite()
    pos = [(random_below(320) - 16, random_below(240) - 16) for _ in range(n)]
    return lambda: screen.blits([(img, p) for p in pos], False)


def rotated():
    img = sprite()
    pos = [(random_below(320), random_below(240)) for _ in range(2000)]
    frame = [0]

    def draw():
        frame[0] += 1
        for i in range(1, 2001):
            copy = pygame.transform.rotozoom(img, -math.degrees((i + frame[0]) * 0.05), 1.5)
            x, y = pos[i - 1]
            screen.blit(copy, (x - copy.get_width() // 2, y - copy.get_height() // 2))
    return draw


def disc_alpha(x, y):
    r = math.hypot(x - 15.5, y - 15.5)
    return 255 if r < 12 else (int(math.floor((16 - r) * 64)) if r < 16 else 0)


def atlas(w, h):
    """A w x h atlas of 32 x 32 cells, eight kinds of sprite in turn along its
    rows and columns."""
    cells = [[bytes(b for x in range(32) for b in ((255 - x * 4 + k * 30) % 256, 128 + y * 2, (x * 8 + k * 20) % 256,
                                                  disc_alpha(x, y)))
              for y in range(32)] for k in range(8)]
    rows = b"".join(b"".join(cells[(cx + Y // 32) % 8][Y % 32] for cx in range(w // 32)) for Y in range(h))
    return pygame.image.frombuffer(rows, (w, h), "RGBA").convert_alpha()


def cells(n, w, h, shift):
    out = []
    for _ in range(n):
        cx, cy = random_below(w // 32), random_below(h // 32)
        out.append(((random_below(320) - shift, random_below(240) - shift), (cx * 32, cy * 32, 32, 32)))
    return out


def quads(w, h):
    img = atlas(w, h)
    q = [(img, p, r) for p, r in cells(1000, w, h, 16)]
    return lambda: screen.blits(q, False)


def mixed():
    img = atlas(1024, 1024)
    q = cells(1000, 1024, 1024, 16)
    t = cells(200, 1024, 1024, 0)
    frame = [0]

    def draw():
        frame[0] += 1
        for i in range(1, 1001):
            p, r = q[i - 1]
            screen.blit(img, p, r)
            if i % 5 == 0:
                j = i // 5
                (x, y), r = t[j - 1]
                copy = pygame.transform.rotozoom(img.subsurface(r), -math.degrees((j + frame[0]) * 0.05), 1)
                screen.blit(copy, (x - copy.get_width() // 2, y - copy.get_height() // 2))
    return draw


def opaque_pixels(w, h):
    return bytes(b for y in range(h) for x in range(w) for b in (x * 7 % 256, y * 5 % 256, (x + y) * 3 % 256, 255))


def tiles():
    img = pygame.image.frombuffer(opaque_pixels(256, 256), (256, 256), "RGBA").convert_alpha()
    q = [(img, (i % 20 * 16, i // 20 * 16), (t % 16 * 16, t // 16 * 16, 16, 16))
         for i, t in enumerate(random_below(256) for _ in range(300))]
    return lambda: screen.blits(q, False)


def perframe():
    pixels = opaque_pixels(320, 240)
    return lambda: screen.blit(pygame.image.frombuffer(pixels, (320, 240), "RGBA").convert_alpha(), (0, 0))


def primitives():
    v = [[random_below(320), random_below(240), random_below(8) + 1, random_below(8) + 1,
          random_below(256), random_below(256), random_below(256)] for _ in range(5000)]

    def draw():
        for i in range(0, 5000, 3):
            a = v[i]
            pygame.gfxdraw.box(screen, (a[0], a[1], a[2] + 1, a[3] + 1), (a[4], a[5], a[6]))
            if i + 1 < 5000:
                b = v[i + 1]
                pygame.gfxdraw.line(screen, b[0], b[1], b[0] + b[2], b[1] + b[3], (b[4], b[5], b[6]))
            if i + 2 < 5000:
                c = v[i + 2]
                pygame.gfxdraw.filled_circle(screen, c[0], c[1], c[2] // 2, (c[4], c[5], c[6], 128))
    return draw


def font():
    pygame.font.init()
    return pygame.font.Font(path, 12)


def text():
    f = font()
    return lambda: [screen.blit(f.render(LINE, True, (255, 255, 255)), ((i * 37) % 80, (i * 13) % 220))
                    for i in range(50)]


def wrapped():
    # Lines broken at the last space before the word that would make them
    # wider than 100 pixels, each rendered on its own.
    f = font()
    words = LINE.split(" ")
    height = f.get_linesize()

    def draw():
        for i in range(50):
            x, y = (i * 37) % 80, (i * 13) % 220
            line, n = "", 0
            for word in words:
                longer = word if not line else line + " " + word
                if line and f.size(longer)[0] > 100:
                    screen.blit(f.render(line, True, (255, 255, 255)), (x, y + n * height))
                    line, n = word, n + 1
                else:
                    line = longer
            if line:
                screen.blit(f.render(line, True, (255, 255, 255)), (x, y + n * height))
    return draw


def memory(loaded):
    held = []
    if loaded:
        decoded = pygame.image.load(path)
        held = [decoded, decoded.convert_alpha()]
    for _ in range(10):
        screen.fill(BACKGROUND)
        if held:
            screen.blit(held[1], (0, 0))
        pygame.display.flip()
    return resident_kb()


if scene == "decode":
    layout = pygame.Surface((1, 1), pygame.SRCALPHA, 32, (0xff000000, 0xff0000, 0xff00, 0xff))
    held = []
    print(timed(lambda: held.append(pygame.image.load(path).convert(layout)), held.clear))
elif scene in ("memory", "empty"):
    print(memory(scene == "memory"))
else:
    scenes = {"sprites1000": lambda: sprites(1000), "sprites10000": lambda: sprites(10000),
              "rotated": rotated, "primitives": primitives, "print": text, "printf": wrapped,
              "atlas512": lambda: quads(512, 512), "atlas1024": lambda: quads(1024, 1024),
              "atlas2048": lambda: quads(2048, 1024), "mixed": mixed, "tiles": tiles, "perframe": perframe}
    print(timed(framed(scenes[scene]())))
