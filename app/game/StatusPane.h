// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The four panes of the status bar, left to right.
enum class StatusPane : int32_t {
  Turn = 0,     // whose turn it is, or that the game is over
  Message = 1,  // short messages: a refused cell, thinking, the evaluation
  Counts = 2,   // the stone counts
  Match = 3,    // the match and its level
};

inline constexpr int32_t kStatusPaneCount = 4;
