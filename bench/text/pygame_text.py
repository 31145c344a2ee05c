"""The same 2000 glyphs a frame with pygame's font rendering: each line
rendered by pygame.font and blitted, every frame, as a pygame game does.
Usage: python3 pygame_text.py FONT.ttf [FRAMES]"""
import os
import sys
import time

os.environ.setdefault("SDL_VIDEODRIVER", "dummy")
import pygame  # noqa: E402

LINE = "The quick brown fox jumps over the lazy "
frames = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
pygame.display.init()
pygame.font.init()
screen = pygame.display.set_mode((320, 240), 0, 16)
font = pygame.font.Font(sys.argv[1], 12)


def frame():
    screen.fill((0, 0, 0))
    for i in range(50):
        screen.blit(font.render(LINE, True, (255, 255, 255)), ((i * 37) % 80, (i * 13) % 220))
    pygame.display.flip()


for _ in range(50):
    frame()
t0 = time.time()
for _ in range(frames):
    frame()
ms = (time.time() - t0) * 1000 / frames
print("pygame font.render    %7.3f ms a frame (%d glyphs)" % (ms, 50 * len(LINE)))
