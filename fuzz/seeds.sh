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
*)
    printf '' > "$dir/empty"
    ;;
esac
