#!/bin/sh
# Installs the Debian packages that are missing; does nothing when every one
# of them is already there.
#   scripts/install-deps.sh        what building and running the engine needs
#   scripts/install-deps.sh test   that, and the tools the tests, the fuzzers
#                                  and the benchmarks need
set -e

PACKAGES="pkg-config cmake ninja-build g++ \
  liblua5.1-0-dev libsdl1.2-dev libsdl-mixer1.2-dev libsdl-image1.2-dev libsdl-gfx1.2-dev zlib1g-dev \
  libphysfs-dev libfreetype-dev libmodplug-dev libvorbisidec-dev libbox2d-dev \
  lua-socket lua-socket-dev ttf-bitstream-vera zip"
TEST_PACKAGES="clang libclang-rt-14-dev libgtest-dev imagemagick python3 sox vorbis-tools python3-pygame unzip \
  xvfb"

case "${1:-}" in
  "") ;;
  test) PACKAGES="$PACKAGES $TEST_PACKAGES" ;;
  *) echo "usage: $0 [test]" >&2; exit 2 ;;
esac

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
