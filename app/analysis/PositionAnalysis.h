// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/Cell.h"
#include "record/GameNotation.h"

class EngineBinding;

// A move with its value: the disc difference at the end that the routine
// expects for the side that plays it (for basemind, its evaluation scale).
struct MoveValue {
  int32_t x = -1;
  int32_t y = -1;
  int32_t value = 0;
};

// The contract computations of analysis on a routine instance of its own
// (see RoutineCopy.h), through the five entry points only:
// - a position's best move is othCPUThink's answer for the side to move;
// - the value of a legal move m is othBoardWrite(m), then othCPUThink for the
//   opponent, negated. When the opponent must pass, the same side moves
//   again and its othCPUThink counts as it is; when neither side can move,
//   the value is the final disc difference, empty cells to the winner.
// The contract makes othBoardUndo meaningful only directly after a write,
// and a think may leave the undo snapshot at a position of its search
// (basemind does). So after each value the position is checked cell by cell
// and, if the undo did not bring it back, rebuilt from the start position by
// replaying the moves.
//
// With UseThreads, a routine that has sharpmind's threaded think
// (EngineBinding::ThinkOnThreads) answers each othCPUThink through it: the
// same answer where it solves exactly, on several threads, and stopped at
// once on request.
class PositionAnalysis {
 public:
  explicit PositionAnalysis(EngineBinding& engine);

  // Thinks on `threads` threads where the routine can, and stops a think
  // once `stopped` returns true: BestMove and ValueOf then answer nothing.
  // With `exactEmpties`, such a routine also solves exactly from that many
  // empty cells on, whatever its level's own horizon.
  void UseThreads(int32_t threads, std::function<bool()> stopped, int32_t exactEmpties = 0);

  // The position after `moves` (passes included) from the start at `level`.
  // False when the routine refuses one of the moves.
  bool SetUp(int32_t level, const std::vector<RecordedMove>& moves);
  // Plays `move` onto the position (a pass changes the side only).
  bool Advance(const RecordedMove& move);

  Cell SideToMove() const { return side_; }
  int32_t Empties() const;
  const std::array<int32_t, 64>& Cells() const { return cells_; }

  // The legal moves of the side to move, row by row.
  std::vector<MoveValue> LegalMoves();
  // othCPUThink's choice for the side to move; none when it must pass (or
  // the think was stopped).
  std::optional<MoveValue> BestMove();
  // The value of (x, y) for the side to move; none when it is not legal (or
  // a think was stopped). The position is as before afterwards.
  std::optional<int32_t> ValueOf(int32_t x, int32_t y);

 private:
  std::array<int32_t, 64> ReadCells();
  // othCPUThink for `side`, through the threaded think when it is used;
  // none when stopped.
  std::optional<int32_t> Think(Cell side, int32_t* x, int32_t* y);
  int32_t FinalMargin(Cell side);
  void Restore();

  EngineBinding& engine_;
  int32_t level_ = 1;
  std::vector<RecordedMove> moves_;
  std::array<int32_t, 64> cells_{};
  Cell side_ = Cell::Black;
  int32_t threads_ = 0;  // 0: the contract's othCPUThink
  int32_t exactEmpties_ = 0;
  std::function<bool()> stopped_;
};
