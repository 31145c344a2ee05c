# The bench scenes in pygame, for comparison. Usage: scenes.py SCENE FRAMES
import math, os, sys, time
os.environ.setdefault("SDL_VIDEODRIVER", "dummy")
import pygame

seed = 12345
def random_below(n):
    global seed
    seed = (seed * 1103515245 + 12345) % 2147483648
    return seed % n

def sprite():
    s = pygame.Surface((32, 32), pygame.SRCALPHA, 32)
    for y in range(32):
        for x in range(32):
            r = math.hypot(x - 15.5, y - 15.5)
            a = 255 if r < 12 else (int(math.floor((16 - r) * 64)) if r < 16 else 0)
            s.set_at((x, y), (255 - x * 4, 128 + y * 2, x * 8, a))
    return s.convert_alpha()

scene = sys.argv[1] if len(sys.argv) > 1 else "sprites"
frames = int(sys.argv[2]) if len(sys.argv) > 2 else 300
pygame.display.init()
screen = pygame.display.set_mode((320, 240), 0, 16)
img = sprite()
t = time.time()
if scene == "sprites":
    pos = [(random_below(320) - 16, random_below(240) - 16) for i in range(1000)]
    for f in range(1, frames + 1):
        screen.fill((20, 30, 40))
        for p in pos:
            screen.blit(img, p)
        pygame.display.flip()
elif scene == "rotated":
    pos = [(random_below(320), random_below(240)) for i in range(300)]
    for f in range(1, frames + 1):
        screen.fill((20, 30, 40))
        for i in range(1, 301):
            copy = pygame.transform.rotozoom(img, -math.degrees((i + f) * 0.05), 1.5)
            x, y = pos[i - 1]
            screen.blit(copy, (x - copy.get_width() // 2, y - copy.get_height() // 2))
        pygame.display.flip()
else:
    v = [[random_below(320), random_below(240), random_below(40) + 1, random_below(30) + 1,
          random_below(256), random_below(256), random_below(256)] for i in range(400)]
    disc = pygame.Surface((320, 240), pygame.SRCALPHA, 32)
    for f in range(1, frames + 1):
        screen.fill((20, 30, 40))
        for i in range(0, 400, 4):
            a, b, c, d = v[i], v[i + 1], v[i + 2], v[i + 3]
            screen.fill((a[4], a[5], a[6]), (a[0], a[1], a[2] + 1, a[3] + 1))
            disc.fill((0, 0, 0, 0), (b[0] - b[3], b[1] - b[3], 2 * b[3] + 1, 2 * b[3] + 1))
            pygame.draw.circle(disc, (b[4], b[5], b[6], 128), (b[0], b[1]), b[3])
            screen.blit(disc, (b[0] - b[3], b[1] - b[3]), (b[0] - b[3], b[1] - b[3], 2 * b[3] + 1, 2 * b[3] + 1))
            pygame.draw.line(screen, (c[4], c[5], c[6]), (c[0], c[1]), (d[0], d[1]))
            pygame.draw.polygon(screen, (d[4], d[5], d[6]), [(d[0], d[1]), (d[0] + d[2], d[1]), (d[0], d[1] + d[3])])
        pygame.display.flip()
print("%.1f" % (frames / (time.time() - t)))
