// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// What a cell of the board holds, and the colour of a side: the same codes
// the thinking routine uses (0 empty, 1 black, 2 white). The program speaks
// of cells and sides through this type; the integer codes appear only where
// the thinking routine is called and where the board view draws them.
enum class Cell : int32_t { Empty = 0, Black = 1, White = 2 };

// The other side; an empty cell stays empty.
constexpr Cell Opponent(Cell side) {
  switch (side) {
    case Cell::Black:
      return Cell::White;
    case Cell::White:
      return Cell::Black;
    case Cell::Empty:
      break;
  }
  return Cell::Empty;
}

// The thinking routine's code of a cell or side.
constexpr int32_t CellCode(Cell cell) {
  return static_cast<int32_t>(cell);
}

// A code read from the thinking routine (always 0, 1 or 2 once the binding
// has checked it).
constexpr Cell CellFromCode(int32_t code) {
  return code == 1 ? Cell::Black : code == 2 ? Cell::White : Cell::Empty;
}
