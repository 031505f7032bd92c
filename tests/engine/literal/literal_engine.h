#pragma once

#include <cstdint>

// A deliberately plain second implementation of the thinking routine: the
// board, the placement and the search written step by step from the rules,
// with no shortcut of any kind. It serves as the reference that basemind is
// compared against, move by move, and as the baseline of its benchmark. It
// shares no code with basemind.
class LiteralEngine {
 public:
  static constexpr int32_t kIllegal = -2000000000;

  LiteralEngine();

  int32_t Reset(int32_t level);              // levels 0, 1, 2
  int32_t Read(int32_t x, int32_t y) const;  // x, y in 0-7
  int32_t Write(int32_t colour, int32_t x, int32_t y);
  int32_t Undo();
  int32_t Think(int32_t colour, int32_t* x, int32_t* y);

  // The undo copy, 64 playing cells at 8 * y + x.
  int32_t UndoCell(int32_t x, int32_t y) const;

 private:
  int32_t PlaceStone(int32_t colour, int32_t X, int32_t Y);
  bool WalkLine(int32_t colour, int32_t X, int32_t Y, int32_t dx, int32_t dy);
  int32_t SearchMoves(int32_t ply, int32_t mover, int32_t root);
  void LoadWeights(int32_t level);

  int32_t board_[100];
  int32_t undoBoard_[100];
  int32_t weights_[100];
  int32_t searchDepth_;
  int32_t flipWeight_;
  int32_t level_;
  int32_t thinkCount_;
  int32_t flipTotal_;
  int32_t bestColumn_;
  int32_t bestRow_;
};
