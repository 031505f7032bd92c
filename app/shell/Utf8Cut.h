#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The program keeps byte limits on texts (a name of 16 bytes, a path of 254)
// but stores UTF-8, so a cut at the limit steps back to the start of the
// character it would otherwise split.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);
