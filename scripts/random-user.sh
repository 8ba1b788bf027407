#!/usr/bin/env bash
# The random user on one editor for as long as asked:
#   scripts/random-user.sh EDITOR MINUTES [SEED]
# EDITOR is board, schematic, footprint or symbol. It builds that editor's
# random-user program in the sanitized test build (build/, as ./test.sh does),
# then explores from SEED (default 1) over the editor's documents, the large one
# included, printing a progress line a minute. A run that ends in a crash or a
# sanitizer report is kept as a finding and the exploring goes on from the next
# seed; so does a step that runs longer than RANDOM_USER_STEP_SECONDS (600), a
# frozen window. Findings (cut down to their shortest failing steps), the table of what was
# reached and the slowest steps are written under build/random-user/EDITOR/, or under
# RANDOM_USER_OUT when it is set (so that runs of one editor can go side by side).
# RANDOM_USER_DOCUMENT keeps a run on one of the editor's documents (sample, large...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
editor=${1:-}
minutes=${2:-}
seed=${3:-1}
case "$editor" in
  board) suite=BoardRandomUser ;;
  schematic) suite=SheetRandomUser ;;
  footprint) suite=FootprintRandomUser ;;
  symbol) suite=SymbolRandomUser ;;
  *) echo "usage: scripts/random-user.sh board|schematic|footprint|symbol MINUTES [SEED]" >&2; exit 2 ;;
esac
if ! [[ "$minutes" =~ ^[0-9]+([.][0-9]+)?$ ]] || ! [[ "$seed" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/random-user.sh $editor MINUTES [SEED] (MINUTES and SEED are numbers)" >&2
  exit 2
fi
program=${editor}_random_user_tests
kind=test
source "$root/scripts/configure.sh"
cmake --build "$build" --target "$program" >/dev/null
out=${RANDOM_USER_OUT:-$build/random-user/$editor}
mkdir -p "$out"
end=$(( $(date +%s) + ${minutes%.*} * 60 ))
segment=0
# The sanitizers' options and a runtime folder of its own, as CTest gives each test.
session="$out/session"
mkdir -p "$session" && chmod 700 "$session"
export QT_QPA_PLATFORM=offscreen RANDOM_USER_OUT="$out" XDG_RUNTIME_DIR="$session" SUITE_SANITIZED=1 \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_string_checks=0 \
  LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
while :; do
  left=$(( end - $(date +%s) ))
  (( left > 10 )) || break
  segment=$((segment + 1))
  echo "[random user $editor] exploring from seed $seed for $(( left / 60 )) min $(( left % 60 )) s"
  rc=0
  RANDOM_USER_MINUTES=$(awk "BEGIN { print $left / 60 }") RANDOM_USER_SEED=$seed \
    "$build/tests/$program" --gtest_filter="$suite.Explore" --gtest_brief=1 >"$out/explore-$segment.log" 2>&1 || rc=$?
  [[ -f "$out/report-$editor.txt" ]] && mv "$out/report-$editor.txt" "$out/report-$editor-$segment.txt"
  if (( rc == 0 )); then
    break
  fi
  # The process died: its live script holds the steps up to the one it died in.
  live="$out/live-$editor.script"
  if [[ ! -f "$live" ]]; then
    echo "[random user $editor] the program stopped (exit $rc) before a run began: $out/explore-$segment.log" >&2
    exit 1
  fi
  crashed=$(awk '/^seed /{ print $2; exit }' "$live")
  how=crash
  grep -q '^random user: the step ran for more than' "$out/explore-$segment.log" && how=hang
  finding="$out/finding-$editor-$crashed-$how.script"
  { sed -n '1,/^seed /p' "$live"; echo "finding $how"
    { grep -E '^(SUMMARY|==[0-9]+==ERROR|.*runtime error|random user: the step|C\+\+ exception)' \
        "$out/explore-$segment.log" || true; } | head -3 | sed 's/^/#| /'
    sed '1,/^seed /d' "$live"; } >"$finding"
  echo "[random user $editor] seed $crashed ended in a $how (exit $rc): $finding; cutting it down"
  RANDOM_USER_KIND=$how RANDOM_USER_SHRINK="$finding" "$build/tests/$program" --gtest_filter="$suite.Explore" --gtest_brief=1 \
    >"$out/shrink-$crashed.log" 2>&1 || true
  seed=$((crashed + 1))
done
echo "[random user $editor] done: findings and reports in $out"
ls "$out" | grep -E '^(finding|report)' || true
