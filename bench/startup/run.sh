#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up benchmark of the real game program under Xvfb.
#
# For each run, in a fresh empty working directory: the time from starting
# the program to its main window being shown (polled with xdotool), the
# resident memory 3 s later (VmRSS), and the CPU time the program uses in
# 5 s while the game waits for the player's move (utime + stime). Prints
# every run and the median of each figure against its target.
#
# Usage: bench/startup/run.sh [runs]   (default 7)
# The program is taken from $VALDORA_BUILD_DIR/bin (default build/release),
# built first if it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALDORA_BUILD_DIR:-$root/build/release}
runs=${1:-7}
program=$build/bin/valdora

if [ ! -x "$program" ] || [ ! -e "$build/bin/basemind.so" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target valdora basemind >/dev/null
fi

# A display of our own.
display=""
for n in $(seq 91 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
work=$(mktemp -d)
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
calc() { awk "BEGIN {print $1}"; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

: >"$work/shown" ; : >"$work/rss" ; : >"$work/cpu"
printf '%-4s %10s %10s %12s\n' run shown_s rss_mb idle_cpu_s
for run in $(seq "$runs"); do
  dir="$work/run$run"
  mkdir -p "$dir"
  cd "$dir"
  start=$(date +%s.%N)
  "$program" >/dev/null 2>&1 &
  app_pid=$!
  until xdotool search --onlyvisible --name '^Valdora$' >/dev/null 2>&1; do
    kill -0 "$app_pid" 2>/dev/null || { echo "valdora ended early" >&2; exit 1; }
    sleep 0.005
  done
  shown=$(calc "$(date +%s.%N) - $start")
  sleep 3
  rss_kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
  # Start the game from the new-game dialog; the program then waits for the
  # player's first move.
  xdotool key Return
  sleep 1
  before=$(cpu_ticks "$app_pid")
  sleep 5
  after=$(cpu_ticks "$app_pid")
  idle=$(calc "($after - $before) / $ticks")
  # Leave through the menu, as a player does: ゲーム(G), 終了(X).
  xdotool key alt+g
  sleep 0.3
  xdotool key x
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  if kill "$app_pid" 2>/dev/null; then echo "run $run: 終了 did not end the program" >&2; fi
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  printf '%-4s %10.3f %10.1f %12.2f\n' "$run" "$shown" "$(calc "$rss_kb / 1024")" "$idle"
  echo "$shown" >>"$work/shown"
  calc "$rss_kb / 1024" >>"$work/rss"
  echo "$idle" >>"$work/cpu"
done

shown_median=$(median <"$work/shown")
rss_median=$(median <"$work/rss")
cpu_median=$(median <"$work/cpu")
verdict() { if [ "$(calc "$1")" = 1 ]; then echo "within target"; else echo "OVER TARGET"; fi; }
echo
printf 'median time to shown window: %.3f s (target < 0.3 s: %s)\n' "$shown_median" \
  "$(verdict "$shown_median < 0.3")"
printf 'median resident memory:      %.1f MB (target < 60 MB: %s)\n' "$rss_median" \
  "$(verdict "$rss_median < 60")"
printf 'median CPU in 5 s idle:      %.2f s (target 0: %s)\n' "$cpu_median" \
  "$(verdict "$cpu_median < 0.02")"
