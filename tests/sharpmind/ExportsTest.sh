#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The dynamic symbol table of sharpmind.so: the contract's five entry points,
# the node-budget switch for tests, the solver entry of sharpmind-solve and
# the analysis's threaded think, nothing else.
set -u
nm=$1
library=$2
exports=$("$nm" -D --defined-only "$library" | awk 'NF == 3 {print $3}' | sort | tr '\n' ' ')
expected="othBoardRead othBoardUndo othBoardWrite othCPUThink othGameReset sharpmindLimitNodes sharpmindSolveLineOnThreads sharpmindThinkOnThreads "
if [ "$exports" != "$expected" ]; then
  echo "FAIL: exports are: $exports"
  exit 1
fi
echo "ok: exports exactly $exports"
