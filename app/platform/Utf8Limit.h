// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

// Byte limits on UTF-8 text: the longest prefix of `text` of at most
// `maxBytes` bytes that does not end inside a character.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes);

// Copies that prefix into a fixed field of `size` bytes (at most size - 1
// bytes of text and the terminator). `size` must be at least 1.
void CopyUtf8Bounded(char* out, std::size_t size, std::string_view text);
