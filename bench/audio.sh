#!/bin/sh
# The mixer's CPU cost per mixing block (2048 frames) for 8 looping static
# sources and a looping Vorbis stream at volume 0.5, through SDL's disk
# audio driver on one core: sound in the mixer's format (played as it is),
# the same sound at 48000 Hz stereo and at 22050 Hz mono (converted: the
# static sources once when made, the stream block by block), and a plain C
# program making SDL_mixer's calls over the mixer-format sound. Runs are
# interleaved; the medians are printed. Then the time play() of a static
# source takes while a tracker stream plays and a worker thread decodes a
# long tracker module with a 64 MB and a 4 MB buffer: the slowest and the
# median call of each run, the medians of those printed.
#   sh bench/audio.sh [ROUNDS] [SECONDS]      (after building into build/)
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
ROUNDS=${1:-5}
export BENCH_SECONDS=${2:-2}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=1 HOME="$WORK" BENCH_SOUNDS="$WORK"
export SDL_DISKAUDIOFILE="$WORK/out.raw"
# Tremor linked as the engine links it: statically, its names kept private.
cc -O2 -o "$WORK/plain" "$ROOT/bench/audio/plain.c" $(pkg-config --cflags --libs SDL_mixer) \
    -l:libvorbisidec.a -logg -Wl,--exclude-libs,libvorbisidec.a
# Two seconds of a chord, in the three formats.
for f in "44100 2" "48000 2" "22050 1"; do
    set -- $f
    sox -n -r "$1" -c "$2" "$WORK/s$1.ogg" synth 2 sine 220 sine 330 sine 440 remix - gain -6
done
python3 "$ROOT/bench/audio-play/make-module.py" "$WORK/long.mod"

for round in $(seq "$ROUNDS"); do
    for format in mixer 48000 22050; do
        rm -f "$SDL_DISKAUDIOFILE"
        BENCH_FORMAT=$format taskset -c 0 "$ROOT/build/jarn" "$ROOT/bench/audio" | tail -n 1 >> "$WORK/$format"
    done
    rm -f "$SDL_DISKAUDIOFILE"
    taskset -c 0 "$WORK/plain" "$WORK/s44100.ogg" "$BENCH_SECONDS" >> "$WORK/plain.txt"
    for buffer in 67108864 4194304; do
        rm -f "$SDL_DISKAUDIOFILE"
        BENCH_BUFFER=$buffer "$ROOT/build/jarn" "$ROOT/bench/audio-play" | tail -n 1 > "$WORK/play"
        cut -d' ' -f1 "$WORK/play" >> "$WORK/slowest$buffer"
        cut -d' ' -f2 "$WORK/play" >> "$WORK/median$buffer"
    done
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
m=$(median "$WORK/mixer")
a=$(median "$WORK/48000")
b=$(median "$WORK/22050")
c=$(median "$WORK/plain.txt")
printf "%-32s %10s %8s\n" "CPU per mixing block" "us" "ratio"
printf "%-32s %10.1f %8s\n" "plain C, mixer format" "$c" "-"
printf "%-32s %10.1f %8.2f\n" "jarn, mixer format" "$m" "$(echo "$m $c" | awk '{ print $1 / $2 }')"
printf "%-32s %10.1f %8.2f\n" "jarn, 48000 Hz stereo converted" "$a" "$(echo "$a $m" | awk '{ print $1 / $2 }')"
printf "%-32s %10.1f %8.2f\n" "jarn, 22050 Hz mono converted" "$b" "$(echo "$b $m" | awk '{ print $1 / $2 }')"
echo "(jarn mixer format against plain C; converted against jarn mixer format, aim: 2 or less)"
echo
printf "%-32s %10s %8s\n" "play() while a worker decodes" "slowest ms" "median"
for buffer in 67108864 4194304; do
    printf "%-32s %10.2f %8.3f\n" "buffer of $((buffer / 1048576)) MB" "$(median "$WORK/slowest$buffer")" "$(median "$WORK/median$buffer")"
done
echo "(aim: slowest under 5 ms with the 64 MB buffer)"
