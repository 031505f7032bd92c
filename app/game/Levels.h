#pragma once

#include <cstdint>

// The computer's three levels (0-2), as the new-game dialog lists them and
// the status bar names the match.
inline constexpr int32_t kLevelCount = 3;
inline constexpr const char* kLevelNames[kLevelCount] = {"弱い", "普通", "強い"};

// The name of `level`; empty for a level outside 0-2.
constexpr const char* LevelName(int32_t level) {
  return level >= 0 && level < kLevelCount ? kLevelNames[level] : "";
}
