#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# sharpmind-train --endgames as a user runs it: one position a game in
# sharpmind-solve's input format, of 24 + game % 5 empties (or one fewer after
# a pass), the same file again for the same seed, and no second mode at once;
# and the training options' answers to bad input.
set -u
train=$1
fail() {
  echo "FAIL: $*"
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$train" --endgames "$work/a.txt" --games 5 --seed 3 || fail "exit status $?"
"$train" --endgames "$work/b.txt" --games 5 --seed 3 || fail "exit status $? (second run)"
cmp -s "$work/a.txt" "$work/b.txt" || fail "two runs with one seed differ"
[ "$(wc -l <"$work/a.txt")" -eq 5 ] || fail "expected 5 positions: $(cat "$work/a.txt")"
game=0
while read -r line; do
  [[ "$line" =~ ^[XO-]{64}\ [XO]$ ]] || fail "not a position line: $line"
  cells=${line%% *}
  empties=$(tr -cd '-' <<<"$cells" | wc -c)
  target=$((24 + game % 5))
  [ "$empties" -le "$target" ] && [ "$empties" -ge $((target - 1)) ] ||
    fail "game $game: $empties empties, expected $target"
  game=$((game + 1))
done <"$work/a.txt"
"$train" --endgames "$work/c.txt" --out "$work/w.inc" 2>/dev/null
[ $? -eq 2 ] || fail "--endgames with --out was accepted"

# Bad input to the training options: a usage error or a message naming the file.
"$train" --out "$work/w.inc" --result-share 1.5 2>/dev/null
[ $? -eq 2 ] || fail "--result-share 1.5 was accepted"
echo "not weights" >"$work/bad.inc"
for option in --from --fit-games --held-out; do
  message=$("$train" --out "$work/w.inc" $option "$work/bad.inc" 2>&1)
  [ $? -eq 1 ] && [[ "$message" == *bad.inc* ]] || fail "$option with a bad file: $message"
done
[ ! -e "$work/w.inc" ] || fail "weights written after bad input"
echo "PASS"
