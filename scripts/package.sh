#!/bin/sh
# Packages a game folder for players: NAME.zip with the folder's content at
# its top level, and beside it NAME, the engine with that zip appended (a
# fused executable that starts the game by itself).
#   scripts/package.sh GAME_DIR JARN_EXECUTABLE OUT_DIR
set -e
GAME=$1
JARN=$2
OUT=$3

# What is packaged is the game's folder, the one that holds main.lua.
if [ -z "$GAME" ]; then
    echo "No game named: make package GAME=path/to/folder, the game's folder, which holds main.lua" >&2
    exit 1
fi
if [ ! -d "$GAME" ] || [ ! -f "$GAME/main.lua" ]; then
    echo "No main.lua in $GAME: make package wants the game's folder, with main.lua at its top" >&2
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
