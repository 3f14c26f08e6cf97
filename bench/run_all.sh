#!/usr/bin/env bash
# Runs every benchmark program in BUILD_DIR (optionally only those whose name contains FILTER) and keeps the
# results per machine as CSV under bench/results/.
set -euo pipefail
build_dir=${1:?usage: run_all.sh BUILD_DIR [FILTER]}
filter=${2:-}
results="$(dirname "$0")/results/$(hostname)"
mkdir -p "$results"
for program in "$build_dir"/bench/*_bench; do
  name=$(basename "$program")
  [[ -n "$filter" && "$name" != *"$filter"* ]] && continue
  echo "== $name"
  "$program" --benchmark_out="$results/$name.csv" --benchmark_out_format=csv
done
