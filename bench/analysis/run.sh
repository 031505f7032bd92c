#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The speed of the 検討 menu in one run: the review of the test games with
# basemind and sharpmind at 普通 and the candidate values of middle-game
# positions, on one core and on four (the candidates also on two), the
# perfect line of endgame positions on one thread and on several, and the
# main window's longest gap between paints (and wait for the 検討 menu)
# while the real program values candidates and reviews a game.
#
# Usage: bench/analysis/run.sh [first-core]   (default 1: cores 1 and 1-4)
# The programs are taken from $VALDORA_BUILD_DIR (default build/release),
# built first if they are missing. On a shared machine run it while little
# else runs: the figures are wall-clock times.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALDORA_BUILD_DIR:-$root/build/release}
core=${1:-1}
bench=$build/bench/analysis

if [ ! -x "$bench/bench_analysis" ] || [ ! -x "$bench/bench_analysis_window" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target bench_analysis bench_analysis_window >/dev/null
fi
routines=("$build/bin/basemind.so" "$build/bin/sharpmind.so")
games=$root/tests/analysis/data/games.txt

last=$((core + 3))
for cores in "$core" "$core-$last"; do
  echo "== review and candidates on cores $cores (taskset -c $cores)"
  taskset -c "$cores" "$bench/bench_analysis" "${routines[@]}" "$games"
done
# Two cores review as one does (one is left to the game).
echo "== candidates on cores $core-$((core + 1))"
taskset -c "$core-$((core + 1))" "$bench/bench_analysis" "${routines[@]}" "$games" candidates
# The perfect line through othCPUThink, and through sharpmind's threaded
# think on one thread and on the cores but one (LINE_CORES, default the four).
lines=${LINE_CORES:-$core-$last}
echo "== perfect line on cores $lines (taskset -c $lines)"
taskset -c "$lines" "$bench/bench_analysis" "${routines[@]}" "$games" line
echo "== the main window while analysing (taskset -c $core-$last)"
QT_QPA_PLATFORM=offscreen taskset -c "$core-$last" "$bench/bench_analysis_window" \
  "$build/bin/sharpmind.so" 2>/dev/null
