#!/usr/bin/env bash
# Checks that the shared library exports every name of the list as a function.
set -u
lib=$1 list=$2
syms=$(nm -D --defined-only "$lib" | awk '$2 == "T" { print $3 }')
missing=0
while read -r name; do
  [ -z "$name" ] && continue
  if ! grep -qx -- "$name" <<<"$syms"; then echo "not exported: $name"; missing=$((missing + 1)); fi
done < "$list"
echo "$(wc -l < "$list") names listed, $missing missing"
[ "$missing" -eq 0 ]
