#!/usr/bin/env bash
# Sets up the machine, builds an editor and starts it.
#   ./run.sh [board file]           the board editor (the default)
#   ./run.sh toldan [sheet file]    the schematic editor
# Without a file the editor opens the sample board or sample sheet that the build
# writes. The first-start library of each (the default footprint or symbol library
# that its Library pane lists) is built with it. Without a display (no DISPLAY), the editor runs on a virtual X display
# (Xvfb).
set -euo pipefail
program_name=Brevan
targets=(Brevan sample_board sample_library)
sample=Files/Sample.Brevan
if [ "${1:-}" = toldan ]; then
  shift
  program_name=Toldan
  targets=(Toldan sample_sheet symvar_sample_library)
  sample=Files/Sample.Toldan
fi
document=${1:-}
if [ -n "$document" ] && [ -e "$document" ]; then
  document=$(cd "$(dirname "$document")" && pwd)/$(basename "$document")
fi
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"

kind=run
source scripts/configure.sh
cmake --build "$build" --target "${targets[@]}"

program="$build/suite"
document=${document:-$program/$sample}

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

"$program/$program_name" ${document:+"$document"}
