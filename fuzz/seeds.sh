#!/bin/sh
# Writes a small seed corpus for one fuzz target into a folder.
#   seeds.sh TARGET DIR
# Targets add their seeds here; the inputs are made on the spot.
set -e
target=$1
dir=$2
mkdir -p "$dir"
case "$target" in
base64)
    printf 'TWFu' > "$dir/plain"
    printf 'TWE=\r\nTQ==\n' > "$dir/padded"
    printf 'SGVsbG8sIHdvcmxkIQ==' > "$dir/hello"
    ;;
zip)
    tmp=$(mktemp -d)
    mkdir -p "$tmp/game/sub"
    printf 'function jarn.load() end\n' > "$tmp/game/main.lua"
    printf 'a\r\nb\n\nc' > "$tmp/game/sub/lines.txt"
    (cd "$tmp/game" && zip -q -r "$tmp/game.zip" . && zip -q -0 "$tmp/stored.zip" main.lua)
    cp "$tmp/game.zip" "$dir/game.zip"
    cp "$tmp/stored.zip" "$dir/stored.zip"
    rm -rf "$tmp"
    ;;
image)
    if [ -x /usr/bin/convert ]; then
        for fmt in png bmp gif jpg pcx ppm xpm tga; do
            /usr/bin/convert -size 5x3 gradient:red-blue "$dir/seed.$fmt" 2>/dev/null || true
        done
        /usr/bin/convert -size 4x4 xc:none -fill '#ff000080' -draw 'point 1,1' "$dir/alpha.png" 2>/dev/null || true
    fi
    ;;
truetype)
    cp /usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf "$dir/vera.ttf"
    for f in /usr/share/fonts/truetype/ttf-bitstream-vera/VeraMono.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf; do
        [ -f "$f" ] && cp "$f" "$dir/"
    done
    head -c 2000 /usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf > "$dir/vera-cut.ttf"
    ;;
imagefont)
    # 8x4 pixels: separator columns (low bytes) around glyph columns (high bytes).
    printf '\010\004' > "$dir/strip"
    for row in 1 2 3 4; do printf '\000\377\377\000\377\000\377\377' >> "$dir/strip"; done
    printf 'abcHello' >> "$dir/strip"
    ;;
lines)
    printf 'one\ntwo\r\n\nthree' > "$dir/mixed"
    printf '\n\n\n' > "$dir/empty-lines"
    head -c 3000 /dev/zero | tr '\0' 'x' > "$dir/long"
    ;;
modplug|vorbis)
    # Sound fixtures; the tracker target's first byte picks buffer and rate.
    tmp=$(mktemp -d)
    python3 "$(dirname "$0")/../tests/lib/make-sounds.py" "$tmp"
    if [ "$target" = modplug ]; then
        { printf '\000'; cat "$tmp/song.mod"; } > "$dir/song.mod"
        { printf '\005'; cat "$tmp/song.mod"; } > "$dir/song-22050.mod"
        { printf '\000'; cat "$tmp/sfx.wav"; } > "$dir/sfx.wav"
    else
        cp "$tmp/tone.ogg" "$tmp/mono22.ogg" "$dir/"
        head -c 1500 "$tmp/tone.ogg" > "$dir/cut.ogg"
    fi
    rm -rf "$tmp"
    ;;
*)
    printf '' > "$dir/empty"
    ;;
esac
