#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
kind=test
source scripts/configure.sh

cmake --build "$build" -- -k 0
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
