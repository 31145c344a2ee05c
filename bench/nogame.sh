#!/bin/sh
# The built-in no-game screen (dozens of turned stars and two scaled
# pictures a frame) through the real main loop on one core, with SDL's dummy
# video driver.   sh bench/nogame.sh [SECONDS]   (after building into build/)
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
sh "$ROOT/scripts/install-deps.sh" test
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$WORK" SECONDS_RUN=${1:-5}
taskset -c 0 "$ROOT/build/jarn" "$ROOT/bench/nogame" | tail -n 1
