#!/usr/bin/env bash
# Starts a practice server on a free port and the real client on a virtual X screen, pointed at it
# by a settings file given on the command line; logs in by mouse and keyboard, saves the lobby as
# OUT_lobby.png, observes the 9 x 9 replayed game and saves its board as OUT_board.png.
#   live_smoke.sh BUILD_DIR OUT
# Needs xvfb-run, xdotool and import. The clicks are at fixed points of the window's layout on the
# 1600 x 1000 screen used here.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR OUT" >&2
  exit 2
fi
BUILD=$(readlink -f "$1")
OUT=$(readlink -f "$(dirname "$2")")/$(basename "$2")
BIN=$BUILD/src/sabrel
SERVER=$BUILD/tools/practice-server/practice-server
WRITE_SETTINGS=$BUILD/tests/e2e/write_settings
SRC=$(cd "$(dirname "$0")/../.." && pwd)
for f in "$BIN" "$SERVER" "$WRITE_SETTINGS"; do
  [ -x "$f" ] || { echo "live_smoke: $f is not built" >&2; exit 1; }
done
for t in xvfb-run xdotool import; do
  command -v "$t" >/dev/null || { echo "live_smoke: $t is missing (scripts/bootstrap installs it)" >&2; exit 1; }
done

WORK=$(mktemp -d)
SERVER_PID=""
cleanup() {
  if [ -n "$SERVER_PID" ]; then
    kill "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
cp "$SRC"/src/resources/sounds/*.wav "$WORK"/ 2>/dev/null || true
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share
mkdir -p "$HOME"

# The server names its port on its first line; its notes on standard error say who logged in.
"$SERVER" --port 0 --engine none >"$WORK/server.out" 2>"$WORK/server.log" &
SERVER_PID=$!
PORT=""
for _ in $(seq 1 50); do
  PORT=$(sed -n 's/^listening on //p' "$WORK/server.out")
  [ -n "$PORT" ] && break
  sleep 0.1
done
[ -n "$PORT" ] || { echo "live_smoke: the practice server did not start:" >&2; cat "$WORK/server.log" >&2; exit 1; }
"$WRITE_SETTINGS" 127.0.0.1 "$PORT" smoker "$WORK/live.dat"

export SMOKE_BIN=$BIN SMOKE_OUT=$OUT SMOKE_WORK=$WORK
unset QT_QPA_PLATFORM
set +e
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  set -u
  cd "$SMOKE_WORK"
  fail() { echo "live_smoke: $1" >&2; kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; exit 1; }
  # Waits up to 10 s for a line in the server notes.
  wait_note() {
    for _ in $(seq 1 50); do
      grep -q -- "$1" server.log && return 0
      sleep 0.2
    done
    return 1
  }
  "$SMOKE_BIN" "$SMOKE_WORK/live.dat" >client.log 2>&1 &
  pid=$!
  found=0
  for _ in $(seq 1 100); do
    xdotool search --name "さぶれる" >/dev/null 2>&1 && { found=1; break; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  [ "$found" = 1 ] || { cat client.log >&2; fail "no client window appeared"; }
  sleep 2
  # The login name and password edits, then Return to connect; the lobby comes up by itself.
  xdotool mousemove 135 54 click 1; sleep 0.3; xdotool type --delay 20 smoker
  xdotool mousemove 135 73 click 1; sleep 0.3; xdotool type --delay 20 pw; xdotool key Return
  wait_note "smoker logged in" || fail "the client did not log in"
  sleep 2
  import -window root "${SMOKE_OUT}_lobby.png"
  # The row of game 7 (the third) in the games list, then the observe button.
  xdotool mousemove 60 190 click 1; sleep 0.5
  xdotool mousemove 256 134 click 1
  sleep 5
  import -window root "${SMOKE_OUT}_board.png"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exit 0
'
rc=$?
set -e
[ $rc -eq 0 ] || exit $rc
echo "live_smoke: saved ${OUT}_lobby.png and ${OUT}_board.png"
