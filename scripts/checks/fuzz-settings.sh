#!/usr/bin/env bash
# Fuzzes the settings reader (valdora.xml) for a bounded time with libFuzzer,
# ASan and UBSan. Builds the target itself with clang; fails on any crash,
# leak, undefined behaviour or settings lost across a save.
#   FUZZ_SECONDS   run time (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build/fuzz-settings"
seconds=${FUZZ_SECONDS:-60}
mkdir -p "$out/generated" "$out/corpus"

# The product version compiled in, from the project's version as CMake has it.
version=$(sed -n 's/^project(Valdora VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
IFS=. read -r major minor patch tweak <<<"$version"
sed -e "s/@PROJECT_VERSION_MAJOR@/$major/" -e "s/@PROJECT_VERSION_MINOR@/$minor/" \
    -e "s/@PROJECT_VERSION_PATCH@/$patch/" -e "s/@PROJECT_VERSION_TWEAK@/${tweak:-0}/" \
    "$root/app/platform/ProductVersionNumbers.h.in" >"$out/generated/ProductVersionNumbers.h"

clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/app/shell/config" -I"$root/app/game" -I"$root/app/binding" -I"$root/app/platform" \
  -I"$root/engine/include" -I"$out/generated" $(xml2-config --cflags 2>/dev/null || echo -I/usr/include/libxml2) \
  "$root/fuzz/settings_reader_fuzz.cpp" \
  "$root/app/shell/config/CConfig.cpp" "$root/app/shell/config/XmlDocument.cpp" \
  "$root/app/binding/EngineBinding.cpp" "$root/app/game/CGameRecord.cpp" \
  "$root/app/platform/SharedLibrary.cpp" "$root/app/platform/CurrentDirectory.cpp" \
  "$root/app/platform/ProductVersion.cpp" "$root/app/platform/Utf8Limit.cpp" \
  -lxml2 -ldl -o "$out/settings_reader_fuzz"

cp -n "$root/fuzz/corpus/settings/"* "$out/corpus/" 2>/dev/null || true
cd "$out"
# The target writes its valdora.xml under TMPDIR; start each run clean.
rm -rf "$out/tmp" && mkdir -p "$out/tmp"
TMPDIR="$out/tmp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ./settings_reader_fuzz \
  -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -dict="$root/fuzz/settings.dict" -print_final_stats=1 corpus
echo "fuzz-settings: no fault in ${seconds} s"
