#!/usr/bin/env bash
# The endgame solver on all 39 test positions, one thread, one position at a
# time: each position's time and nodes, whether the value is right, the total,
# the slowest, the total of positions 20-39 and the nodes per second.
# usage: bench/sharpmind/SolveBench.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
solve=$build/bin/sharpmind-solve
positions=$root/tests/sharpmind/data/endgame-positions.txt
[ -x "$solve" ] || { echo "no $solve: build first" >&2; exit 2; }

grep -v '^#' "$positions" | while read -r number board side value moves empties; do
  result=$(echo "$board $side" | "$solve")
  read -r move score nodes seconds <<<"$result"
  ok=ok
  [ "$((score))" -eq "$((value))" ] || ok=WRONG
  printf '%2d %2s empties  %-3s %+3d  %11d nodes  %7.3f s  %s\n' \
    "$number" "$empties" "$move" "$score" "$nodes" "$seconds" "$ok"
done | tee /dev/stderr | awk '
  { n++; nodes += $6; secs += $8; if ($8 > slow) { slow = $8; slowest = $1 }
    if ($1 >= 20) late += $8; if ($9 != "ok") wrong++ }
  END {
    printf "\n%d positions: %.2f s in all, slowest #%d %.2f s, positions 20-39 %.2f s\n",
           n, secs, slowest, slow, late
    printf "%.0f nodes in all, %.1f million nodes per second\n", nodes, nodes / secs / 1e6
    if (wrong) { printf "%d WRONG values\n", wrong; exit 1 }
  }'
