#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a thinking-routine author does once Valdora is installed, with
# nothing but the install: the build is installed under $HOME/.local of a
# temporary home, and the shell commands of the README's section on writing
# a thinking routine run word for word in an empty folder outside the source
# tree (pkg-config and CMake, each checked by the installed checker). Then
# the same example compiled as C++ without any define must export the five
# plain names, and both kits must name the plug-in folder that holds
# basemind.so.
# usage: sdk_install_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
mkdir -p "$HOME"
prefix=$HOME/.local
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install failed"
  exit 1
fi
# Only what a user's environment has: no compiler flags or paths of the
# build, no CMake search path into the build tree.
unset CPATH C_INCLUDE_PATH CPLUS_INCLUDE_PATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH CFLAGS CXXFLAGS

# The README's shell blocks (```sh) of the section, in order.
awk '/^## Writing a thinking routine/ { in_section = 1; next }
     /^## / { in_section = 0 }
     in_section && /^```sh$/ { in_block = 1; next }
     in_block && /^```$/ { in_block = 0; next }
     in_block { print }' "$source/README.md" >"$work/readme-commands.sh"
grep -q 'pkg-config --cflags valdora-routine' "$work/readme-commands.sh" ||
  fail "the README's section holds no pkg-config build"
grep -q '^cmake -S' "$work/readme-commands.sh" || fail "the README's section holds no CMake build"
mkdir "$work/author"
if ! (cd "$work/author" && bash -ex "$work/readme-commands.sh") >"$work/readme.log" 2>&1; then
  fail "the README's commands failed outside the source tree:"
  cat "$work/readme.log"
fi
grep -q '^PASS' "$work/readme.log" || fail "the installed checker passed nothing in the README's commands"
for built in myroutine.so build/greedymind.so; do
  [ -f "$work/author/$built" ] || fail "the README's commands made no $built"
done

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig PATH=$prefix/bin:$PATH
examples=$(pkg-config --variable=examplesdir valdora-routine)

# C++ without OTH_BUILDING_ROUTINE: the header alone gives C linkage.
mkdir "$work/cxx"
sed '/#define OTH_BUILDING_ROUTINE/d' "$examples/greedymind/greedymind.c" >"$work/cxx/routine.cpp"
if c++ -std=c++20 -shared -fPIC -fvisibility=hidden $(pkg-config --cflags valdora-routine) \
  -o "$work/cxx/routine.so" "$work/cxx/routine.cpp" 2>"$work/cxx/build.log"; then
  exported=$(nm -D --defined-only "$work/cxx/routine.so" | awk '{ print $3 }' | sort | tr '\n' ' ')
  [ "$exported" = "othBoardRead othBoardUndo othBoardWrite othCPUThink othGameReset " ] ||
    fail "the C++ build exports '$exported', not the five plain names"
  output=$(valdora-plugin-check --games 20 "$work/cxx/routine.so" 2>&1) ||
    fail "the installed checker refused the C++ build: $output"
else
  fail "the example does not build as C++ against the installed header:"
  cat "$work/cxx/build.log"
fi

# Both kits name the folder where the installed basemind.so lies.
pc_plugins=$(realpath -m "$(pkg-config --variable=pluginsdir valdora-routine)")
mkdir "$work/probe"
cat >"$work/probe/CMakeLists.txt" <<'PROBE'
cmake_minimum_required(VERSION 3.25)
project(probe LANGUAGES C)
find_package(ValdoraRoutine 1 REQUIRED)
get_target_property(includes Valdora::Routine INTERFACE_INCLUDE_DIRECTORIES)
file(WRITE ${CMAKE_BINARY_DIR}/found.txt "${ValdoraRoutine_PLUGINS_DIR}\n${includes}\n")
PROBE
if cmake -S "$work/probe" -B "$work/probe/build" >"$work/probe.log" 2>&1; then
  cmake_plugins=$(realpath -m "$(sed -n 1p "$work/probe/build/found.txt")")
  cmake_includes=$(realpath -m "$(sed -n 2p "$work/probe/build/found.txt")")
  [ "$cmake_plugins" = "$pc_plugins" ] ||
    fail "CMake's plug-in folder $cmake_plugins differs from pkg-config's $pc_plugins"
  [ -f "$cmake_includes/valdora/thinking_routine.h" ] ||
    fail "Valdora::Routine's include folder $cmake_includes holds no valdora/thinking_routine.h"
else
  fail "find_package(ValdoraRoutine) failed:"
  cat "$work/probe.log"
fi
[ -f "$pc_plugins/basemind.so" ] || fail "pluginsdir $pc_plugins holds no basemind.so"

if [ $failures -ne 0 ]; then
  echo "$failures SDK check(s) failed"
  exit 1
fi
echo "the installed SDK builds and checks routines outside the source tree"
