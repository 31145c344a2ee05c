#!/bin/sh
# Frames per second of each scene: the engine, the same SDL and SDL_gfx
# calls in plain C, and pygame where Debian's python3-pygame is installed.
#   bench/run.sh [FRAMES]     (uses build/jarn; run from the repository)
set -e
BENCH_DIR=$(cd "$(dirname "$0")" && pwd)
ROOT=$(dirname "$BENCH_DIR")
sh "$ROOT/scripts/install-deps.sh" test
FRAMES=${1:-300}
JARN=${JARN:-$ROOT/build/jarn}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy BENCH_DIR BENCH_FRAMES=$FRAMES
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
HOME=$OUT; export HOME

cc -O2 -o "$OUT/plain" "$BENCH_DIR/plain.c" $(pkg-config --cflags --libs sdl SDL_gfx) -lm
PYGAME=""
if /usr/bin/python3 -c "import pygame" >/dev/null 2>&1; then PYGAME=yes; fi

# The best of three runs: other work on the machine only ever slows a run.
best() {
    b=0
    for i in 1 2 3; do
        v=$("$@" | tail -n 1)
        b=$(awk -v a="$b" -v c="$v" 'BEGIN { print (c > a) ? c : a }')
    done
    echo "$b"
}

printf "%-12s %10s %10s %10s %12s %12s\n" scene engine plain-C pygame "C/engine" "engine/pygame"
for scene in sprites rotated primitives; do
    engine=$(best "$JARN" "$BENCH_DIR/$scene")
    plain=$(best "$OUT/plain" $scene "$FRAMES")
    py="-"
    if [ -n "$PYGAME" ]; then py=$(best /usr/bin/python3 "$BENCH_DIR/scenes.py" $scene "$FRAMES"); fi
    awk -v s=$scene -v e="$engine" -v c="$plain" -v p="$py" 'BEGIN {
        r2 = (p == "-") ? "-" : sprintf("%.2f", e / p);
        printf "%-12s %10.1f %10.1f %10s %12.2f %12s\n", s, e, c, p, c / e, r2 }'
done
