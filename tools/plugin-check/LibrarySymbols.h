// SPDX-License-Identifier: MIT
// The names a shared library file defines, read from its ELF symbol tables,
// so that a missing entry point can be explained: a C++ name, a decorated
// one, or a function the library defines but keeps to itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plugin_check {

struct LibrarySymbol {
  std::string name;
  // In the dynamic symbol table with default or protected visibility: what
  // the loader finds. Otherwise the name is only in the full symbol table
  // (local, or hidden by -fvisibility=hidden or a version script).
  bool exported = false;
};

// Every function or object the file defines, exported ones first as they
// stand in the dynamic table, then those of the full symbol table that are
// not exported (none when the file is stripped). Nothing when the file
// cannot be read or is no ELF file of this machine's class.
std::optional<std::vector<LibrarySymbol>> ReadDefinedSymbols(const std::string& path);

}  // namespace plugin_check
