# SPDX-License-Identifier: MIT
# Cross-compiling toolchain for 32-bit Windows with MinGW-w64 (Debian's
# gcc-mingw-w64-i686), used to build basemind.dll and check its exports:
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW32.cmake \
#     -DVALDORA_BUILD_APP=OFF -DVALDORA_BUILD_TESTS=OFF -DVALDORA_BUILD_BENCH=OFF
#   cmake --build build/windows --target basemind
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(mingw_prefix i686-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A thinking-routine DLL is loaded by a program that ships no MinGW runtime,
# so the C and C++ runtimes are linked in. Its .def file names the stdcall
# entry points undecorated; the fix-up binds each name to its decorated
# symbol, and --kill-at drops the @N suffix from the export table.
set(dll_link_flags "-static-libgcc -static-libstdc++ -Wl,--enable-stdcall-fixup -Wl,--kill-at")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${dll_link_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${dll_link_flags}")
