#!/usr/bin/env bash
# Sets up the machine, builds the board editor and starts it. A board file may
# follow; without one the editor opens the sample board that the build writes.
# Without a display (no DISPLAY), the editor runs on a virtual X display (Xvfb).
set -euo pipefail
board=${1:-}
if [ -n "$board" ] && [ -e "$board" ]; then
  board=$(cd "$(dirname "$board")" && pwd)/$(basename "$board")
fi
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"

kind=run
source scripts/configure.sh
cmake --build "$build" --target Brevan sample_board

program="$build/suite"
board=${board:-$program/Files/Sample.Brevan}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  number=99
  while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.05; done
  export DISPLAY=":$number"
  echo "run: no display; the editor runs on the virtual display $DISPLAY"
fi

"$program/Brevan" "$board"
