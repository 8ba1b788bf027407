#!/usr/bin/env bash
# Fuzzes every harness (or those named) for a given time, a few at a time, and keeps
# what it finds: the grown corpus under the build folder, and each input that
# crashed, hung (over 5 s), leaked or set off a sanitizer under fuzz/findings/.
#
#   fuzz/run.sh [seconds per harness, 300] [harnesses at once, 3] [harness ...]
#   fuzz/run.sh seeds    writes the seed maker's folders of fuzz/corpus/ anew
#
# It runs the harnesses that ./test.sh built (build/fuzzers/); BUILD_DIR
# names another build folder. A finding is replayed with `<harness> <file>`; mend
# it, add a test row that shows it, and keep the input among the seeds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

if [ "${1:-}" = seeds ]; then
  # Only the seed maker's folders are made anew; the hand-written ones stay.
  made=$(mktemp -d)
  trap 'rm -rf "$made"' EXIT
  "$build/tests/fuzz_seed_maker" "$made"
  for folder in "$made"/*/; do
    name=$(basename "$folder")
    rm -rf "$root/fuzz/corpus/$name"
    cp -r "$folder" "$root/fuzz/corpus/$name"
  done
  exit 0
fi

seconds=${1:-300}
jobs=${2:-3}
shift $(( $# < 2 ? $# : 2 ))
bin=$build/fuzzers
work=$build/fuzz/run
findings=$root/fuzz/findings
[ -d "$bin" ] || { echo "run.sh: no harnesses in $bin; run ./test.sh first" >&2; exit 1; }
if [ $# -gt 0 ]; then harnesses=("$@"); else mapfile -t harnesses < <(ls "$root/fuzz/corpus"); fi

fuzz_one() {
  local name=$1
  mkdir -p "$work/$name/corpus" "$findings/$name"
  cp -n "$root/fuzz/corpus/$name"/* "$work/$name/corpus/" 2>/dev/null || true
  "$bin/fuzz_$name" "$work/$name/corpus" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/$name/" >"$work/$name/log" 2>&1 || true
}

for name in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$name" &
done
wait

status=0
printf '%-24s %14s %8s %8s %s\n' harness executions cov ft findings
for name in "${harnesses[@]}"; do
  log=$work/$name/log
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo 0)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo 0)
  found=$(find "$findings/$name" -type f 2>/dev/null | wc -l)
  [ "$found" -eq 0 ] && rmdir "$findings/$name" 2>/dev/null || status=1
  printf '%-24s %14s %8s %8s %s\n' "$name" "$runs" "$cov" "$ft" "$found"
done
rmdir "$findings" 2>/dev/null || true
exit $status
