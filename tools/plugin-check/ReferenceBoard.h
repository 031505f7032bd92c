// The checker's own Reversi rules. They are kept apart from any thinking
// routine on purpose: a library whose write accepts an illegal move would
// also pass a probe made with its own write, so legality is judged twice.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plugin_check {

constexpr int kBoardSize = 8;
constexpr int32_t kEmpty = 0;
constexpr int32_t kBlack = 1;
constexpr int32_t kWhite = 2;

struct Cell {
  int x;
  int y;
  bool operator==(const Cell&) const = default;
};

// Cells indexed 8*y + x, codes 0/1/2 (any other value only when read back
// from a faulty library).
using Cells = std::array<int32_t, kBoardSize * kBoardSize>;

class ReferenceBoard {
 public:
  static ReferenceBoard StartPosition();

  int32_t At(int x, int y) const { return cells_[Index(x, y)]; }
  const Cells& cells() const { return cells_; }

  // Stones a stone of `colour` at (x, y) would turn over; 0 when the move
  // may not be played (occupied cell, or nothing bracketed).
  int CountFlips(int32_t colour, int x, int y) const;
  std::vector<Cell> LegalMoves(int32_t colour) const;
  // Plays a legal move; returns false (board unchanged) for an illegal one.
  bool Play(int32_t colour, int x, int y);

  static int Index(int x, int y) { return kBoardSize * y + x; }

 private:
  int FlipsInDirection(int32_t colour, int x, int y, int dx, int dy) const;
  Cells cells_{};
};

// "D3" for (3, 2): column letter A-H, row number 1-8, as the game shows them.
std::string CellName(int x, int y);
std::string ColourName(int32_t code);
// An 8x8 diagram with labels, X for black, O for white, '.' for empty and
// '?' for a code that is not a cell code; every line starts with `indent`.
std::string Diagram(const Cells& cells, const std::string& indent);
// "D3 expected empty, got black; ..." for every cell that differs.
std::string Differences(const Cells& expected, const Cells& actual);

}  // namespace plugin_check
