#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes the settings reader (valdora.xml) for a bounded time with libFuzzer,
# ASan and UBSan: configures a clang build of its own with VALDORA_BUILD_FUZZ,
# builds the settings_reader_fuzz target and runs it. Fails on any crash,
# leak, undefined behaviour or settings lost across a save.
#   FUZZ_SECONDS   run time (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build/fuzz-settings"
seconds=${FUZZ_SECONDS:-60}

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DVALDORA_BUILD_FUZZ=ON -DVALDORA_BUILD_TESTS=OFF -DVALDORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$out" --target settings_reader_fuzz

mkdir -p "$out/corpus"
cp -n "$root/fuzz/corpus/settings/"* "$out/corpus/" 2>/dev/null || true
cd "$out"
# The target writes its valdora.xml under TMPDIR; start each run clean.
rm -rf "$out/tmp" && mkdir -p "$out/tmp"
TMPDIR="$out/tmp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ./fuzz/settings_reader_fuzz \
  -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -dict="$root/fuzz/settings.dict" -print_final_stats=1 corpus
echo "fuzz-settings: no fault in ${seconds} s"
