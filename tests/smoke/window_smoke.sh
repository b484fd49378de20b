#!/usr/bin/env bash
# Starts the client on a virtual X screen in an empty working directory, waits for its window,
# saves a screenshot of the screen and closes the client. Then, when it has been built, the board
# screen program shows a game in progress fed through a local scripted server and saves the screen
# as OUT_board.png.
#   window_smoke.sh BINARY|BUILD_DIR OUT_PNG
# SMOKE_SCREEN sets the virtual screen (default 1600x1000x24); SMOKE_HOME the home folder of the
# run (default: a fresh one).
# Exits non-zero when no window appeared.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BINARY|BUILD_DIR OUT_PNG" >&2
  exit 2
fi
BIN=$1
[ -d "$BIN" ] && BIN=$BIN/src/sabrel
BIN=$(readlink -f "$BIN")
OUT=$(readlink -f "$(dirname "$2")")/$(basename "$2")
SRC=$(cd "$(dirname "$0")/../.." && pwd)

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The wave files, as a user's working directory has them.
cp "$SRC"/src/resources/sounds/*.wav "$WORK"/ 2>/dev/null || true

# Nothing of the run lands in the user's home; SMOKE_HOME names the home to use instead.
SMOKE_HOME=${SMOKE_HOME:-$WORK/home}
export HOME=$SMOKE_HOME XDG_CONFIG_HOME=$SMOKE_HOME/.config XDG_DATA_HOME=$SMOKE_HOME/.local/share
export SMOKE_BIN=$BIN SMOKE_OUT=$OUT SMOKE_WORK=$WORK
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 ${SMOKE_SCREEN:-1600x1000x24}" bash -c '
  set -u
  cd "$SMOKE_WORK"
  "$SMOKE_BIN" >"$SMOKE_WORK/client.log" 2>&1 &
  pid=$!
  found=0
  for _ in $(seq 1 100); do
    if xwininfo -root -tree 2>/dev/null | grep -q -- "- 無題"; then
      found=1
      break
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      break
    fi
    sleep 0.2
  done
  if [ "$found" = 1 ]; then
    # Let the first paint and the deferred sizing finish.
    sleep 2
    import -window root "$SMOKE_OUT"
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if [ "$found" != 1 ]; then
    echo "no client window appeared; client output:" >&2
    cat "$SMOKE_WORK/client.log" >&2
    exit 1
  fi
  exit 0
'

DEMO=$(dirname "$(dirname "$BIN")")/tests/play/board_screen_demo
if [ -x "$DEMO" ]; then
  (cd "$WORK" && xvfb-run -a -s "-screen 0 1600x1000x24" "$DEMO" "${OUT%.png}_board.png")
fi
