#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# sharpmind-solve as a user runs it: solutions on standard output in input
# order, an error on standard error for a line that is not a position (and
# the lines after it still solved), a side that must pass, --threads and
# --jobs, and the solver found in the sharpmind.so beside the program or not
# at all.
set -u
solve=$1
fail() {
  echo "FAIL: $*"
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Test positions 1 and 2 (+18 g8, +10 a4), a bad line between them, a
# position where white must pass (black replies), and two finished games.
positions=$2
line_of() { awk -v n="$1" '$1 == n {print $2 " " $3}' "$positions"; }
x61=$(printf 'X%.0s' $(seq 61))
x62=${x61}X
{
  line_of 1
  echo "not a position"
  echo "${x61}-OX O"
  line_of 2
  echo "${x62}XO X"
  echo "${x62}X- O"
} >"$work/in"
"$solve" <"$work/in" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "exit status $status with a bad line, expected 1"
mapfile -t out <"$work/out"
[ "${#out[@]}" -eq 5 ] || fail "expected 5 solutions, got: $(cat "$work/out")"
[[ "${out[0]}" =~ ^g8\ \+18\ [0-9]+\ [0-9]+\.[0-9]{3}$ ]] || fail "line 1: ${out[0]}"
# White to move, must pass; black takes the last empty cell f8 and wins 64-0.
[[ "${out[1]}" =~ ^pass\ -64\ [0-9]+\ [0-9.]+\ \(O\ passes,\ X\ replies\ f8\)$ ]] ||
  fail "pass line: ${out[1]}"
[[ "${out[2]}" =~ ^a4\ \+10\  ]] || fail "line 4: ${out[2]}"
[[ "${out[3]}" =~ ^none\ \+62\ .*game\ over ]] || fail "finished game: ${out[3]}"
[[ "${out[4]}" =~ ^none\ -64\ .*game\ over ]] || fail "finished game with one empty: ${out[4]}"
grep -q "^sharpmind-solve: line 2: expected 64 cells" "$work/err" || fail "no error for line 2: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "unexpected errors: $(cat "$work/err")"

# A bad cell is named.
echo "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-Z X" |
  "$solve" 2>&1 >/dev/null | grep -q "cell h8 is 'Z'" || fail "bad cell not named"

# Each position on several threads, several positions at a time, and both:
# the same values in input order (the moves too: these have one best move).
cut -d' ' -f1,2 "$work/out" >"$work/one"
for options in "--threads 3" "--jobs 3" "--jobs 2 --threads 2"; do
  # shellcheck disable=SC2086  # the options are words
  "$solve" $options <"$work/in" >"$work/many" 2>/dev/null
  cut -d' ' -f1,2 "$work/many" | cmp -s "$work/one" - || fail "$options differs: $(cat "$work/many")"
done

# Bad arguments: status 2 and the usage.
for options in "--threads 0" "--jobs 0" "--jobs 257" "--threads" "--jobs x"; do
  # shellcheck disable=SC2086
  "$solve" $options </dev/null >/dev/null 2>"$work/usage"
  [ $? -eq 2 ] || fail "$options accepted"
  grep -q "^sharpmind-solve: ${options%% *} needs a number from 1 to 256" "$work/usage" ||
    fail "$options: $(cat "$work/usage")"
done
"$solve" --frobnicate </dev/null 2>&1 | grep -q "usage: sharpmind-solve" || fail "no usage"
# The solver and its weights are sharpmind.so's: a copy of the program with
# no routine beside it or in a plug-in folder says so and solves nothing.
mkdir -p "$work/alone/bin"
cp "$solve" "$work/alone/bin/"
line_of 1 | XDG_DATA_HOME="$work/alone/data" "$work/alone/bin/sharpmind-solve" >"$work/alone/out" \
  2>"$work/alone/err"
[ $? -eq 3 ] || fail "without sharpmind.so the status is not 3"
grep -q "^sharpmind-solve: no sharpmind.so in $work/alone/bin .*$work/alone/data/valdora/routines" \
  "$work/alone/err" ||
  fail "without sharpmind.so: $(cat "$work/alone/err")"
[ ! -s "$work/alone/out" ] || fail "without sharpmind.so something was solved"
echo "sharpmind-solve: all checks passed"
