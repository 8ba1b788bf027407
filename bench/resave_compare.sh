#!/bin/sh
# Saved files must not change with a change to opening or drawing: the three
# synthetic boards are made once, opened by the frame, drawn and saved again; the
# first run with "base" keeps those files, later runs with "check" compare theirs
# byte for byte.
#   bench/resave_compare.sh BUILD_DIR WORK_DIR base|check
set -eu
build=$1
work=$2
mode=$3
tool="$build/bench/frame_open_tool"
mkdir -p "$work"
status=0
for size in "1000 1" "10000 6" "25000 9"; do
  set -- $size
  board="$work/synth$1.Brevan"
  [ -f "$board" ] || "$tool" make "$1" "$2" "$board"
  if [ "$mode" = base ]; then
    "$tool" resave "$board" "$work/base$1.Brevan"
  else
    "$tool" resave "$board" "$work/check$1.Brevan"
    if cmp "$work/base$1.Brevan" "$work/check$1.Brevan"; then
      echo "synth$1: same bytes"
    else
      status=1
    fi
  fi
done
exit $status
