#!/bin/sh
# Peak resident memory of a game that makes a new 320 x 240 Image every
# frame for FRAMES frames (6000), without calling collectgarbage.
#   sh bench/makers.sh [FRAMES]   (uses build/jarn, or $JARN)
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$WORK" BENCH_FRAMES=${1:-6000}
"${JARN:-$ROOT/build/jarn}" "$ROOT/bench/makers" | tail -n 1
