#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The parallel solve of one position: each test position solved with one
# thread and with N threads (sharpmind-solve --threads N), one position at a
# time, each value checked; per position the seconds and nodes of both and
# the speed-up, then the totals. The machine's load (from /proc/loadavg) is
# shown before and after, since other work on the cores slows the threads,
# and so are both runs' processor time: the threads' extra work, which does
# not depend on the load.
# usage: bench/sharpmind/SolveThreadsBench.sh [BUILD_DIR [POSITIONS [N]]]
#   BUILD_DIR default build/release; POSITIONS default the self-play set of
#   24-28 empties (tests/sharpmind/data/selfplay-endgames.txt); N default 8.
# The one-thread run is pinned to core CORE, the N threads to cores CORE to
# CORE+N-1 (CORE from the environment, default 2).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
positions=${2:-$root/tests/sharpmind/data/selfplay-endgames.txt}
threads=${3:-8}
core=${CORE:-2}
[ -x "$build/bin/sharpmind-solve" ] || { echo "no $build/bin/sharpmind-solve: build first" >&2; exit 2; }
[ -r "$positions" ] || { echo "cannot read $positions" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

grep -v '^#' "$positions" | awk '{ print $2 " " $3 }' >"$work/in"
grep -v '^#' "$positions" | awk '{ print $1, $4, $NF }' >"$work/expected"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
TIMEFORMAT='%U'
{ time taskset -c "$core" "$build/bin/sharpmind-solve" <"$work/in" >"$work/one"; } 2>"$work/one.cpu"
{ time taskset -c "$core-$((core + threads - 1))" "$build/bin/sharpmind-solve" --threads "$threads" \
  <"$work/in" >"$work/many"; } 2>"$work/many.cpu"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
paste -d' ' "$work/expected" "$work/one" "$work/many" | awk -v threads="$threads" \
  -v cpu="$(cat "$work/one.cpu")" -v manycpu="$(cat "$work/many.cpu")" '
  { number = $1; value = $2; empties = $3
    ok = ($5 + 0 == value + 0 && $9 + 0 == value + 0) ? "ok" : "WRONG"
    printf "%2d  %2d empties  %+3d  1 thread %11d nodes %8.3f s  |  %d threads %11d nodes %8.3f s  %5.2fx  %s\n", number, empties, $5, $6, $7, threads, $10, $11, $7 / ($11 > 0 ? $11 : 1e-9), ok
    one += $7; many += $11; oneNodes += $6; manyNodes += $10
    if (ok != "ok") wrong++ }
  END {
    printf "\nin all: 1 thread %.2f s (%.0f nodes), %d threads %.2f s (%.0f nodes): %.2f times as fast, %.2f times the nodes\n", one, oneNodes, threads, many, manyNodes, one / many, manyNodes / oneNodes
    # The threads together spend more processor time than one thread: more
    # nodes, and slower ones where they share the table. On cores of their
    # own the speed-up would be at most threads times one over that share.
    printf "processor time: 1 thread %.2f s, %d threads %.2f s (%.2f times); on %d idle cores at most about %.1f times as fast\n", cpu, threads, manycpu, manycpu / cpu, threads, threads * cpu / manycpu
    if (wrong) { printf "%d WRONG values\n", wrong; exit 1 }
  }'
