#!/usr/bin/env bash
# make_sample_board given a bare file name writes the board into the folder it
# runs in.
set -u
tool=$1 description=$2
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
name=bare-name-sample.Brevan
(cd "$work" && "$tool" "$description" "$name") || { echo "make_sample_board failed on the bare name $name"; exit 1; }
if [ ! -s "$work/$name" ]; then
  echo "make_sample_board did not write $name into the folder it ran in"
  exit 1
fi
