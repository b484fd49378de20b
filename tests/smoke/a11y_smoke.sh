#!/usr/bin/env bash
# Starts the client on a virtual X screen with a private session bus and the accessibility bus,
# and reads it through AT-SPI as a screen reader would (tests/smoke/a11y_read.py): the names of
# its edits, lists and panes, the text a server writes into its output pane, and the who list
# cell by cell.
#   a11y_smoke.sh BINARY|BUILD_DIR
# Needs xvfb-run, dbus-run-session, at-spi2-core and python3-pyatspi. The server the client talks to
# is the reader's own, on a free local port. Exits non-zero, saying why, on any failure.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BINARY|BUILD_DIR" >&2
  exit 2
fi
BIN=$1
[ -d "$BIN" ] && BIN=$BIN/src/sabrel
BIN=$(readlink -f "$BIN")
HERE=$(cd "$(dirname "$0")" && pwd)

for tool in xvfb-run dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "a11y_smoke: $tool is missing (scripts/bootstrap installs it)" >&2; exit 1; }
done
# The distribution's Python, which the python3-pyatspi package extends (not one a user put first).
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=$(command -v python3)
"$PYTHON" -c 'import pyatspi' 2>/dev/null ||
  { echo "a11y_smoke: python3-pyatspi is missing (scripts/bootstrap installs it)" >&2; exit 1; }
LAUNCHER=
for f in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$f" ] && LAUNCHER=$f && break
done
[ -n "$LAUNCHER" ] || { echo "a11y_smoke: at-spi-bus-launcher not found (at-spi2-core)" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export A11Y_PYTHON=$PYTHON A11Y_BIN=$BIN A11Y_WORK=$WORK A11Y_READER=$HERE/a11y_read.py A11Y_LAUNCHER=$LAUNCHER
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0

timeout 150 xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- bash -c '
  set -u
  cd "$A11Y_WORK"
  "$A11Y_LAUNCHER" --launch-immediately >"$A11Y_WORK/launcher.log" 2>&1 &
  launcher=$!
  rc=0
  timeout 120 "$A11Y_PYTHON" "$A11Y_READER" "$A11Y_BIN" "$A11Y_WORK" || rc=$?
  [ "$rc" = 124 ] && echo "a11y_smoke: the reader did not finish in 120 s" >&2
  kill "$launcher" 2>/dev/null
  wait "$launcher" 2>/dev/null
  if [ "$rc" != 0 ]; then
    echo "a11y_smoke: client output:" >&2
    cat "$A11Y_WORK/client.log" >&2 2>/dev/null
    echo "a11y_smoke: accessibility bus launcher output:" >&2
    cat "$A11Y_WORK/launcher.log" >&2
  fi
  exit "$rc"
'
