// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

// Game records written by older Windows programs in Japan are Shift-JIS
// (Windows code page 932), not UTF-8. The text as UTF-8 when every byte of it
// is a Shift-JIS character; none when it is not Shift-JIS (a program, a
// picture, Latin-1 that happens not to decode), so such files are still
// refused as no game record.
std::optional<std::string> ShiftJisAsUtf8(const std::string& text);
