#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# valdora-match with its beginner player, as a user runs it: a short match
# against sharpmind's beatable level ends with every game counted and no
# illegal move, and the beginner opens with the first of the four equal
# moves (d3) when it has black from the start position. The games of each
# colour are counted apart (three each) and add up to the totals.
set -u
match=$1
sharpmind=$2
fail() {
  echo "FAIL: $*"
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$match" --pairs 3 --jobs 2 --opening 0 beginner "$sharpmind@0" >"$work/out" 2>"$work/err" ||
  fail "exit status $?: $(cat "$work/err")"
grep -q "^6 games" "$work/out" || fail "not 6 games: $(cat "$work/out")"
grep -q "illegal" "$work/out" && fail "illegal moves: $(cat "$work/out")"
grep -q "^A: beginner$" "$work/out" || fail "player A not named: $(cat "$work/out")"
grep -Eq "^game 1 \(opening 1, A black\): A [+-][0-9]+ d3" "$work/err" ||
  fail "the beginner's first move as black is not d3: $(grep '^game 1 ' "$work/err")"
read -r bw bl bd < <(sed -n 's/^A as black: \([0-9]*\)-\([0-9]*\)-\([0-9]*\), .*/\1 \2 \3/p' "$work/out")
read -r ww wl wd < <(sed -n 's/^A as white: \([0-9]*\)-\([0-9]*\)-\([0-9]*\), .*/\1 \2 \3/p' "$work/out")
[ "$((bw + bl + bd))" = 3 ] && [ "$((ww + wl + wd))" = 3 ] ||
  fail "not three games a colour: $(cat "$work/out")"
grep -q "^A wins $((bw + ww)), B wins $((bl + wl)), draws $((bd + wd)):" "$work/out" ||
  fail "the colours do not add up to the totals: $(cat "$work/out")"
echo "PASS"
