#!/usr/bin/env bash
# Installs the built program into a scratch prefix and into a scratch root from its Debian package,
# checks the desktop entry and the AppStream file, and starts each installed program as a desktop
# would (the entry's Exec line) under a virtual X screen, with screenshots at 1x and 2x.
#   install_smoke.sh BUILD_DIR OUT_DIR
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR OUT_DIR" >&2
  exit 2
fi
BUILD=$(readlink -f "$1")
mkdir -p "$2"
OUT=$(readlink -f "$2")
SMOKE=$(cd "$(dirname "$0")" && pwd)/window_smoke.sh

SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

fail() {
  echo "install_smoke: $*" >&2
  exit 1
}

# Starts the program named by the entry's Exec line from PREFIX/bin, as a user whose data folder is
# empty, and checks the window appears and the default sounds were put in the data folder.
run_installed() {
  local prefix=$1 shot=$2
  local entry=$prefix/share/applications/jp.sabrel.Sabrel.desktop
  local exec
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -n "$exec" ] || fail "no Exec line in $entry"
  local bin
  bin=$(PATH="$prefix/bin:$PATH" command -v "$exec") || fail "Exec=$exec is not in $prefix/bin"
  [ "$bin" = "$prefix/bin/$exec" ] || fail "Exec=$exec resolves to $bin, not the installed program"
  local home=$SCRATCH/home-$(basename "$shot" .png)
  mkdir -p "$home"
  SMOKE_HOME=$home "$SMOKE" "$bin" "$shot"
  for wav in soundmove.wav soundreceive.wav soundalarm.wav; do
    [ -f "$home/.local/share/sabrel/$wav" ] || fail "$wav was not copied into the user's data folder"
  done
}

echo "-- cmake --install"
PREFIX=$SCRATCH/prefix
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
desktop-file-validate "$PREFIX/share/applications/jp.sabrel.Sabrel.desktop"
appstreamcli validate --no-net --strict "$PREFIX/share/metainfo/jp.sabrel.Sabrel.metainfo.xml" >/dev/null
for size in 16 22 24 32 48 64 128 256; do
  icon=$PREFIX/share/icons/hicolor/${size}x$size/apps/sabrel.png
  identify -format '%wx%h' "$icon" | grep -qx "${size}x$size" || fail "$icon is not ${size}x$size"
done
run_installed "$PREFIX" "$OUT/installed_1x.png"
QT_SCALE_FACTOR=2 SMOKE_SCREEN=3200x2000x24 run_installed "$PREFIX" "$OUT/installed_2x.png"

echo "-- Debian package"
(cd "$BUILD" && cpack -G DEB -B "$SCRATCH/deb" >/dev/null)
deb=$(ls "$SCRATCH"/deb/*.deb)
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the package does not depend on Qt 6 Widgets"
dpkg-deb -f "$deb" Depends | grep -q libqt6keychain || fail "the package does not depend on QtKeychain"
dpkg-deb -f "$deb" Recommends | grep -q fonts-ipafont-gothic || fail "the package does not recommend a Japanese font"
dpkg -x "$deb" "$SCRATCH/root"
run_installed "$SCRATCH/root/usr" "$OUT/package_1x.png"
echo "install_smoke: installed program and package start; screenshots in $OUT"
