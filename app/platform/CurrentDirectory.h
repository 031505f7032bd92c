// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The process's current working directory as an absolute UTF-8 path without a
// trailing separator ("/" stays "/"), or nothing when it cannot be read.
std::optional<std::string> CurrentDirectory();

// Copies the current directory into a fixed field of `size` bytes (with the
// terminator). A directory that cannot be read or does not fit whole is
// written as "." instead: a relative name still means the working directory,
// where a cut path would name some other folder.
void CopyCurrentDirectory(char* out, std::size_t size);
