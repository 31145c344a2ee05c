#!/bin/sh
# Runs one behaviour test: a game folder run by the real executable.
#   run-game.sh JARN GAME_DIR WORK_DIR
# Files in GAME_DIR besides the game itself:
#   run       optional shell fragment, sourced instead of the plain run; it
#             may use $JARN, $GAME, $WORK and must leave the output in
#             $WORK/stdout and the status in $status
#   stdout    optional: standard output must equal it exactly
#   status    optional: the expected exit status (default 0)
#   timeout   optional: seconds CTest allows (default 60)
# Without a stdout file the last line printed must be "PASS".
# HOME is a fresh folder under WORK_DIR; LUA_PATH reaches tests/lib.
set -u
JARN=$1
GAME=$2
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK/home"
export HOME="$WORK/home"
export LUA_PATH="$(dirname "$0")/lib/?.lua;;"
export JARN_TEST_WORK="$WORK"

status=0
if [ -f "$GAME/run" ]; then
    . "$GAME/run"
else
    (cd "$WORK" && "$JARN" "$GAME") > "$WORK/stdout" 2> "$WORK/stderr" < /dev/null
    status=$?
fi

expected_status=0
[ -f "$GAME/status" ] && expected_status=$(cat "$GAME/status")

fail=0
if [ "$status" != "$expected_status" ]; then
    echo "exit status $status, expected $expected_status"
    fail=1
fi
if [ -f "$GAME/stdout" ]; then
    if ! cmp -s "$GAME/stdout" "$WORK/stdout"; then
        echo "standard output differs:"
        diff "$GAME/stdout" "$WORK/stdout" | head -40
        fail=1
    fi
elif [ "$(tail -n 1 "$WORK/stdout" 2>/dev/null)" != "PASS" ]; then
    echo "the game did not print PASS last"
    fail=1
fi
if [ $fail -ne 0 ]; then
    echo "--- stdout"; head -c 4000 "$WORK/stdout" 2>/dev/null
    echo "--- stderr"; head -c 4000 "$WORK/stderr" 2>/dev/null
    exit 1
fi
exit 0
