// SPDX-License-Identifier: MIT
// How many stones the move on the last empty cell turns, without finding
// them. How it works: docs/sharpmind.md.
#pragma once

#include <array>
#include <cstdint>

#include "sharpmind/Position.h"

namespace sharpmind {
namespace last {

// On a board full but for one cell every other cell is one side's or the
// other's, so a line through the empty cell is known from the mover's stones
// on it alone: kTurned.count[at][stones] is what a stone put on cell `at` of
// an eight-cell line turns when `stones` (one bit a cell) are the mover's
// and the rest the opponent's. A diagonal shorter than eight cells reads as
// eight whose missing cells are the opponent's: a run into them goes on to
// the edge and turns nothing, as on the board.
struct TurnedTable {
  uint8_t count[8][256];
};

constexpr TurnedTable BuildTurned() {
  TurnedTable t{};
  for (int at = 0; at < 8; ++at) {
    for (int stones = 0; stones < 256; ++stones) {
      int turned = 0;
      for (const int step : {-1, 1}) {
        int run = 0;
        int cell = at + step;
        while (cell >= 0 && cell < 8 && !((stones >> cell) & 1)) {
          ++run;
          cell += step;
        }
        if (cell >= 0 && cell < 8) turned += run;  // ended on one of the mover's stones
      }
      t.count[at][stones] = static_cast<uint8_t>(turned);
    }
  }
  return t;
}
inline constexpr TurnedTable kTurned = BuildTurned();

// The two diagonals through each cell (its row and column need no mask).
struct CellLines {
  Board diagonal;      // x - y constant
  Board antiDiagonal;  // x + y constant
};
constexpr std::array<CellLines, 64> BuildCellLines() {
  std::array<CellLines, 64> lines{};
  for (int square = 0; square < 64; ++square) {
    const int x = square % 8;
    const int y = square / 8;
    for (int cell = 0; cell < 64; ++cell) {
      const int cx = cell % 8;
      const int cy = cell / 8;
      if (cx - cy == x - y) lines[square].diagonal |= bits::Bit(cell);
      if (cx + cy == x + y) lines[square].antiDiagonal |= bits::Bit(cell);
    }
  }
  return lines;
}
inline constexpr std::array<CellLines, 64> kCellLines = BuildCellLines();

// The stones of `b` on a line with one cell in each column, one bit a column.
VALDORA_INLINE constexpr unsigned ByColumn(Board b, Board line) {
  return static_cast<unsigned>(((b & line) * 0x0101010101010101ULL) >> 56);
}

// The stones of `b` in column x, one bit a row.
VALDORA_INLINE constexpr unsigned ByRow(Board b, int x) {
  return static_cast<unsigned>((((b >> x) & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 56);
}

}  // namespace last

// The stones that `own` turns by playing `square`, the board's one empty
// cell (every other cell own or opponent's): the same as
// bits::Count(bits::Flips(square, own, ~own & ~bits::Bit(square))).
VALDORA_INLINE constexpr int LastMoveTurns(Board own, int square) {
  const int x = square % 8;
  const int y = square / 8;
  const last::CellLines& lines = last::kCellLines[square];
  return last::kTurned.count[x][(own >> (8 * y)) & 0xff] +
         last::kTurned.count[y][last::ByRow(own, x)] +
         last::kTurned.count[x][last::ByColumn(own, lines.diagonal)] +
         last::kTurned.count[x][last::ByColumn(own, lines.antiDiagonal)];
}

}  // namespace sharpmind
