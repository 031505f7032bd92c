#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command and checks its exit status and its output.
# usage: expect_check.sh EXIT_STATUS PATTERN... -- COMMAND [ARGS...]
# Every PATTERN (an extended regular expression) must match the combined
# standard output and error.
set -u
expected=$1
shift
patterns=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  patterns+=("$1")
  shift
done
shift
output=$("$@" 2>&1)
status=$?
ok=1
if [ "$status" -ne "$expected" ]; then
  echo "exit status $status, expected $expected"
  ok=0
fi
for pattern in "${patterns[@]}"; do
  if ! grep -Eq -- "$pattern" <<<"$output"; then
    echo "output does not match: $pattern"
    ok=0
  fi
done
if [ "$ok" -eq 0 ]; then
  echo "---- output of: $*"
  echo "$output"
  exit 1
fi
