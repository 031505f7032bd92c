# SPDX-License-Identifier: MIT
# Warning and sanitizer settings shared by every target of the project.
add_library(valdora_warnings INTERFACE)
target_compile_options(valdora_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(VALDORA_WERROR)
  target_compile_options(valdora_warnings INTERFACE -Werror)
endif()

set(VALDORA_SANITIZE "" CACHE STRING "Sanitizer build: empty, 'address' (ASan+UBSan) or 'thread' (TSan)")
if(VALDORA_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(VALDORA_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT VALDORA_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VALDORA_SANITIZE must be empty, 'address' or 'thread'")
endif()
