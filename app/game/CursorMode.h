// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Where the board shows the cursor under the pointer (the `cursor` setting).
enum class CursorMode : int32_t {
  Hidden = 0,          // never
  EmptyCells = 1,      // on every empty cell
  PlaceableCells = 2,  // on the cells where the human can place a stone
  DarkenedBoard = 3,   // as 2, and the other empty cells are darkened
};

// The mode a stored `cursor` value stands for. The value comes from a file
// the player may have edited and is kept as it was read; below 0 it counts as
// mode 1, above 3 as mode 2.
constexpr CursorMode CursorModeFromSetting(int32_t stored) {
  if (stored < 0) return CursorMode::EmptyCells;
  if (stored > 3) return CursorMode::PlaceableCells;
  return static_cast<CursorMode>(stored);
}
