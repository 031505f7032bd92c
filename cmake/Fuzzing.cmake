# SPDX-License-Identifier: MIT
# The libFuzzer build (VALDORA_BUILD_FUZZ): clang only, every target compiled
# with coverage for the fuzzer and with AddressSanitizer and
# UndefinedBehaviorSanitizer. Use a build directory of its own.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VALDORA_BUILD_FUZZ needs clang (configure with CMAKE_CXX_COMPILER=clang++)")
endif()
if(NOT VALDORA_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VALDORA_BUILD_FUZZ brings its own sanitizers: leave VALDORA_SANITIZE empty")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# A fuzz target: an executable whose main() comes from libFuzzer.
function(valdora_add_fuzz_target name)
  add_executable(${name} ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE valdora_warnings)
endfunction()
