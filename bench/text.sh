#!/bin/sh
# Text drawing: 2000 glyphs a frame through jarn.graphics.print, against a
# plain C program that renders the same glyphs once with FreeType and blits
# them with SDL, and against pygame's font rendering where it is installed.
# Runs on one core with SDL's dummy video driver.
#   sh bench/text.sh [FRAMES]      (after building into build/)
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
sh "$ROOT/scripts/install-deps.sh" test
FONT=/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf
FRAMES=${1:-2000}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$WORK" FRAMES
cc -O2 -o "$WORK/plain" "$ROOT/bench/text/plain.c" $(pkg-config --cflags --libs sdl freetype2)

jarn=$(taskset -c 0 "$ROOT/build/jarn" "$ROOT/bench/text" | tail -n 1)
plain=$(taskset -c 0 "$WORK/plain" "$FONT" "$FRAMES")
echo "$jarn"
echo "$plain"
if /usr/bin/python3 -c "import pygame" 2>/dev/null; then
    PYGAME_HIDE_SUPPORT_PROMPT=1 taskset -c 0 /usr/bin/python3 "$ROOT/bench/text/pygame_text.py" "$FONT" "$FRAMES" | tail -n 1
else
    echo "pygame                 not installed"
fi
echo "$jarn $plain" | awk '{ printf "jarn / plain C         %7.2f (aim: 1.5 or less)\n", $2 / $11 }'
