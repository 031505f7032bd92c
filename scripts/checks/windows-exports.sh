#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds basemind.dll for 32-bit Windows and checks its exports: the
# five entry points of the thinking-routine contract, undecorated, stdcall,
# and nothing else; no C++ runtime DLL needed beside it; version 1.0.2.0.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="${VALDORA_BUILD_DIR:-$root/build/release}/../windows"
mkdir -p "$out"
out=$(cd "$out" && pwd)

prefix=i686-w64-mingw32
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The Windows tree is configured with the project's MinGW toolchain file and
# builds basemind alone, from the same CMake description as the Linux build.
echo "building basemind.dll in $out"
launchers=()
if command -v ccache >/dev/null; then
  launchers=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW32.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVALDORA_WERROR=ON -DVALDORA_BUILD_APP=OFF \
  -DVALDORA_BUILD_TESTS=OFF -DVALDORA_BUILD_BENCH=OFF "${launchers[@]}" >/dev/null
cmake --build "$out" --target basemind
dll=$(find "$out" -name basemind.dll -print -quit)
[ -n "$dll" ] || fail "the build made no basemind.dll"
# The object that defines the entry points, whatever its source is called.
entry_object=
for object in $(find "$out" -path '*basemind.dir*' -name '*.obj'); do
  if $prefix-nm "$object" | grep -q ' T _othGameReset@'; then entry_object=$object; fi
done
[ -n "$entry_object" ] || fail "no object of basemind defines othGameReset"

# stdcall: the compiler decorates each entry point with its argument bytes,
# and the callee pops them (ret $N).
declare -A bytes=([othGameReset]=4 [othBoardRead]=8 [othBoardWrite]=12 [othBoardUndo]=4 [othCPUThink]=12)
symbols=$($prefix-nm "$entry_object")
disassembly=$($prefix-objdump -d --no-show-raw-insn "$entry_object")
for name in "${!bytes[@]}"; do
  n=${bytes[$name]}
  grep -q " T _${name}@${n}\$" <<<"$symbols" || fail "$name is not stdcall with $n argument bytes"
  body=$(awk -v f="<_${name}@${n}>:" '$2 == f {on = 1; next} /^[0-9a-f]+ <.*>:$/ {on = 0} on' \
    <<<"$disassembly")
  grep -Eq "ret +\\\$0x$(printf '%x' "$n")\$" <<<"$body" || fail "$name does not return with ret \$$n"
  echo "ok: _${name}@${n}, returns with ret \$$n"
done

# The export table: exactly the five names, none decorated.
exports=$($prefix-objdump -p "$dll" |
  awk '/^\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && NF == 0 {on = 0} on {print $NF}' | sort)
expected=$(printf '%s\n' othBoardRead othBoardUndo othBoardWrite othCPUThink othGameReset)
[ "$exports" = "$expected" ] || fail "exports are: $(echo $exports)"
echo "ok: exports exactly $(echo $exports)"

imports=$($prefix-objdump -p "$dll" | awk '/DLL Name:/ {print $3}' | sort | tr '\n' ' ')
grep -Eqi 'libstdc|libgcc|libwinpthread' <<<"$imports" && fail "needs runtime DLLs: $imports"
echo "ok: imports only $imports"

strings -el "$dll" | grep -qx '1.0.2.0' || fail "no version 1.0.2.0 resource"
echo "ok: version resource 1.0.2.0"
echo "windows exports: all checks passed"
