#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The endgame solver on all 39 test positions, one thread, one position at a
# time (the table cleared before each): each position's time and nodes,
# whether the value is right, the total, the slowest, the total of positions
# 20-39, the nodes per second, and the processor time of the whole run (on a
# busy machine the wall-clock seconds overstate the solver's own time).
# usage: bench/sharpmind/SolveBench.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
solve=$build/bin/sharpmind-solve
positions=$root/tests/sharpmind/data/endgame-positions.txt
[ -x "$solve" ] || { echo "no $solve: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

grep -v '^#' "$positions" | awk '{ print $2 " " $3 }' >"$work/in"
grep -v '^#' "$positions" | awk '{ print $1, $4, $6 }' >"$work/expected"
start=$(date +%s.%N)
TIMEFORMAT='%U'
{ time "$solve" <"$work/in" >"$work/out"; } 2>"$work/cpu"
paste -d' ' "$work/expected" "$work/out" | awk -v cpu="$(cat "$work/cpu")" '
  { number = $1; value = $2; empties = $3; move = $4; score = $5; nodes = $6; secs = $7
    ok = (score + 0 == value + 0) ? "ok" : "WRONG"
    printf "%2d  %2d empties  %-3s %+3d  %11d nodes  %7.3f s  %s\n", number, empties, move, score, nodes, secs, ok
    n++; total += nodes; wall += secs
    if (secs > slow) { slow = secs; slowest = number }
    if (number >= 20) late += secs
    if (ok != "ok") wrong++ }
  END {
    printf "\n%d positions: %.2f s in all, slowest #%d %.2f s, positions 20-39 %.2f s\n", n, wall, slowest, slow, late
    printf "%.0f nodes, %.1f million nodes per second; processor time of the run %.2f s (%.1f million nodes per processor second)\n", total, total / wall / 1e6, cpu, total / cpu / 1e6
    if (wrong) { printf "%d WRONG values\n", wrong; exit 1 }
  }'
