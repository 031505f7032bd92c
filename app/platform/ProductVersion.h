#pragma once

#include <cstdint>
#include <optional>

// The four numbers of the program's product version (major.minor.build.
// revision, each 16 bits), compiled into the program from the project's
// version: they are read from the program itself, never from a file.
struct ProductVersion {
  uint16_t major = 0;
  uint16_t minor = 0;
  uint16_t build = 0;
  uint16_t revision = 0;
};

// The version of this program (1.1.1.0 for this release). Nothing on this
// platform can make it fail; the optional keeps the call shape of a source
// that can (tests use one).
std::optional<ProductVersion> ReadProductVersion();
