// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The four numbers of the program's product version (major.minor.build.
// revision, each 16 bits), compiled into the program from the project's
// version: they are read from the program itself, never from a file.
struct ProductVersion {
  uint16_t major = 0;
  uint16_t minor = 0;
  uint16_t build = 0;
  uint16_t revision = 0;
};

// The version of this program, as the project's version in CMake gives it.
ProductVersion ReadProductVersion();
