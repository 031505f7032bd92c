#!/usr/bin/env bash
# Cross-builds basemind.dll for 32-bit Windows and checks its exports: the
# five entry points of the thinking-routine contract, undecorated, stdcall,
# and nothing else; no C++ runtime DLL needed beside it; version 1.0.2.0.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="${VALDORA_BUILD_DIR:-$root/build/release}/../windows"
mkdir -p "$out"
out=$(cd "$out" && pwd)

prefix=i686-w64-mingw32
cxx=$prefix-g++
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "building $out/basemind.dll with $cxx"
objects=()
for source in "$root"/engine/basemind/*.cpp; do
  object="$out/$(basename "$source" .cpp).o"
  $cxx -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -fvisibility=hidden \
    -DOTH_BUILDING_ROUTINE -I"$root/engine/include" -I"$root/engine" -c "$source" -o "$object"
  objects+=("$object")
done
$prefix-windres "$root/engine/basemind/basemind.rc" -O coff -o "$out/basemind.res.o"
# The .def file names the exports undecorated; the fix-up binds each name to
# its stdcall symbol, and the C++ runtime is linked in statically.
$cxx -shared -o "$out/basemind.dll" "${objects[@]}" "$out/basemind.res.o" \
  "$root/engine/basemind/basemind.def" -static-libgcc -static-libstdc++ \
  -Wl,--enable-stdcall-fixup -Wl,--kill-at

# stdcall: the compiler decorates each entry point with its argument bytes,
# and the callee pops them (ret $N).
declare -A bytes=([othGameReset]=4 [othBoardRead]=8 [othBoardWrite]=12 [othBoardUndo]=4 [othCPUThink]=12)
symbols=$($prefix-nm "$out/EntryPoints.o")
disassembly=$($prefix-objdump -d --no-show-raw-insn "$out/EntryPoints.o")
for name in "${!bytes[@]}"; do
  n=${bytes[$name]}
  grep -q " T _${name}@${n}\$" <<<"$symbols" || fail "$name is not stdcall with $n argument bytes"
  body=$(awk -v f="<_${name}@${n}>:" '$2 == f {on = 1; next} /^[0-9a-f]+ <.*>:$/ {on = 0} on' \
    <<<"$disassembly")
  grep -Eq "ret +\\\$0x$(printf '%x' "$n")\$" <<<"$body" || fail "$name does not return with ret \$$n"
  echo "ok: _${name}@${n}, returns with ret \$$n"
done

# The export table: exactly the five names, none decorated.
exports=$($prefix-objdump -p "$out/basemind.dll" |
  awk '/^\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && NF == 0 {on = 0} on {print $NF}' | sort)
expected=$(printf '%s\n' othBoardRead othBoardUndo othBoardWrite othCPUThink othGameReset)
[ "$exports" = "$expected" ] || fail "exports are: $(echo $exports)"
echo "ok: exports exactly $(echo $exports)"

imports=$($prefix-objdump -p "$out/basemind.dll" | awk '/DLL Name:/ {print $3}' | sort | tr '\n' ' ')
grep -Eqi 'libstdc|libgcc|libwinpthread' <<<"$imports" && fail "needs runtime DLLs: $imports"
echo "ok: imports only $imports"

strings -el "$out/basemind.dll" | grep -qx '1.0.2.0' || fail "no version 1.0.2.0 resource"
echo "ok: version resource 1.0.2.0"
echo "windows exports: all checks passed"
