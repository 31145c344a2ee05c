# Sourced by the `run` file of a sound or audio test: copies the game into
# $WORK/game beside freshly made sound fixtures (lib/make-sounds.py) and runs
# it from there. SOUND_ENV may hold extra environment settings.
mkdir -p "$WORK/game"
cp -R "$GAME"/. "$WORK/game/"
python3 "$(dirname "$0")/lib/make-sounds.py" "$WORK/game" || exit 1
(cd "$WORK" && env ${SOUND_ENV:-} "$JARN" "$WORK/game") > "$WORK/stdout" 2> "$WORK/stderr" < /dev/null
status=$?
