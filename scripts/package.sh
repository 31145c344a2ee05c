#!/bin/sh
# Packages a game folder for players: NAME.zip with the folder's content at
# its top level, and beside it NAME, the engine with that zip appended (a
# fused executable that starts the game by itself).
#   scripts/package.sh GAME_DIR JARN_EXECUTABLE OUT_DIR
set -e
GAME=$1
JARN=$2
OUT=$3

# The engine's own words for a game it cannot run.
if [ -z "$GAME" ] || [ ! -f "$GAME/main.lua" ]; then
    printf 'No code to run\nYour game might be packaged incorrectly\nMake sure main.lua is at the top level of the zip\n' >&2
    exit 1
fi

NAME=$(basename "$(cd "$GAME" && pwd)")
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
rm -f "$OUT/$NAME.zip" "$OUT/$NAME"
(cd "$GAME" && zip -q -r -X "$OUT/$NAME.zip" .)
cat "$JARN" "$OUT/$NAME.zip" > "$OUT/$NAME"
chmod +x "$OUT/$NAME"
echo "$OUT/$NAME.zip"
echo "$OUT/$NAME"
