#!/usr/bin/env bash
# Runs break_infinity.js on the operand pools of big_value_bench: the big-number anchor's bench.js (add, mul,
# cmp, str, suffix) and big_value_peer_ops.js (sub, div), both in a fresh temporary folder with the anchor's
# package.json installed. Prints one JSON object per line; the benchmark program reads them.
#   big_value_compare.sh [SCALE] [REPS]
# Exits 2 with a "skip: ..." line when node, npm or the anchor is missing.
set -euo pipefail
scale=${1:-0.2}
reps=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)

anchor=${GLOOPFALL_BIGNUM_ANCHOR:-}
if [[ -z "$anchor" ]]; then
  for candidate in "$here/../../shared/anchors/big-numbers" "$here/../../../shared/anchors/big-numbers" \
                   /work/shared/anchors/big-numbers; do
    if [[ -f "$candidate/bench.js" ]]; then anchor=$candidate; break; fi
  done
fi
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then echo "skip: node or npm is not installed"; exit 2; fi
if [[ -z "$anchor" || ! -f "$anchor/bench.js" ]]; then echo "skip: big-number anchor not found (set GLOOPFALL_BIGNUM_ANCHOR)"; exit 2; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$anchor/package.json" "$anchor/bench.js" "$here/big_value_peer_ops.js" "$work/"
chmod u+w "$work"/*
if ! (cd "$work" && npm install --no-audit --no-fund --silent >"$work/npm.log" 2>&1); then
  echo "skip: npm install failed: $(tail -n 1 "$work/npm.log")"
  exit 2
fi
cd "$work"
node bench.js --child=break_infinity.js --reps="$reps" --scale="$scale"
echo
node big_value_peer_ops.js --reps="$reps" --scale="$scale"
