// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "valdora/thinking_routine.h"

namespace basemind {

// The board is 10x10 with a border of empty cells around the 8x8 playing
// area, so every line walk stops at the border without a bounds check.
inline constexpr int kPaddedWidth = 10;
inline constexpr int kPaddedCells = kPaddedWidth * kPaddedWidth;

inline constexpr int32_t kEmpty = 0;
inline constexpr int32_t kBlack = 1;
inline constexpr int32_t kWhite = 2;

inline constexpr int PaddedIndex(int paddedColumn, int paddedRow) {
  return paddedRow * kPaddedWidth + paddedColumn;
}

inline constexpr int32_t Opponent(int32_t colour) {
  return colour == kBlack ? kWhite : kBlack;
}

inline constexpr bool IsColour(int32_t colour) {
  return colour == kBlack || colour == kWhite;
}

inline constexpr bool IsOnBoard(int32_t x, int32_t y) {
  return x >= 0 && x < 8 && y >= 0 && y < 8;
}

// The one position of the process and the settings of its level.
struct EngineState {
  int32_t board[kPaddedCells];
  int32_t undoBoard[kPaddedCells];  // board as it stood when the latest placement began
  int32_t weights[kPaddedCells];    // square weights of the level, border entries 0
  int32_t searchDepth;
  int32_t flipWeight;  // added to a move's value per flipped stone
  int32_t level;
  int32_t thinkCount;  // othCPUThink calls since the last othGameReset
};

// Process-wide scratch values that belong to no state record: the flip sum
// of the placement in progress and the padded cell chosen by the latest
// search (0, 0 when it found no move).
struct EngineScratch {
  int32_t flipTotal;
  int32_t bestColumn;
  int32_t bestRow;
};

EngineState& State();
EngineScratch& Scratch();

// Fills `weights` with the table of `level` and sets the depth and flip
// weight that go with it. Levels 0 and 1 are their own; level 2 and every
// value outside the contract (3, 4, negative, huge) play as level 2, so no
// level can leave the search depth unset or index outside a table.
void ApplyLevel(EngineState& state, int32_t level);

// Puts the start position on `board` (all 100 cells written).
void SetStartPosition(EngineState& state);

}  // namespace basemind
