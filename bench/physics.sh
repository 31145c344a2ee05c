#!/bin/sh
# Seconds of processor time for the steps of 500 settling bodies: the
# engine without callbacks, the engine with three empty Lua callbacks, and
# the same bodies in a plain Box2D program; runs interleaved, medians, and
# the ratios engine/plain.
#   bench/physics.sh [RUNS] [STEPS]     (uses build/jarn; run from the repository)
set -e
BENCH_DIR=$(cd "$(dirname "$0")" && pwd)
ROOT=$(dirname "$BENCH_DIR")
RUNS=${1:-7}
STEPS=${2:-600}
JARN=${JARN:-$ROOT/build/jarn}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy BENCH_STEPS=$STEPS
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
HOME=$OUT; export HOME

c++ -O2 -o "$OUT/plain" "$BENCH_DIR/physics.cpp" -lbox2d

for i in $(seq "$RUNS"); do
    "$OUT/plain" "$STEPS" >> "$OUT/plain.txt"
    BENCH_CALLBACKS=0 "$JARN" "$BENCH_DIR/physics" | tail -n 1 >> "$OUT/none.txt"
    BENCH_CALLBACKS=1 "$JARN" "$BENCH_DIR/physics" | tail -n 1 >> "$OUT/callbacks.txt"
done

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
plain=$(median "$OUT/plain.txt")
none=$(median "$OUT/none.txt")
callbacks=$(median "$OUT/callbacks.txt")
printf "%-24s %10s %10s\n" case seconds engine/C
printf "%-24s %10.3f\n" "plain Box2D" "$plain"
printf "%-24s %10.3f %10.3f\n" "engine, no callbacks" "$none" "$(awk -v a="$none" -v b="$plain" 'BEGIN { print a / b }')"
printf "%-24s %10.3f %10.3f\n" "engine, three callbacks" "$callbacks" "$(awk -v a="$callbacks" -v b="$plain" 'BEGIN { print a / b }')"
