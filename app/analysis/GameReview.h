// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/PositionAnalysis.h"
#include "record/GameNotation.h"

class PositionAnalysis;

// Losses from which a move counts as a mistake, and as a blunder.
inline constexpr int32_t kMistakeLoss = 4;
inline constexpr int32_t kBlunderLoss = 10;

// One move of a reviewed game, the values from its player's point of view.
struct ReviewedMove {
  RecordedMove move;
  bool valued = false;  // false for a pass (and moves never analysed)
  int32_t playedValue = 0;
  MoveValue best;  // othCPUThink's choice and its value
  // False for a value read from a game file, which holds the played move's
  // value only: no best move and no loss then.
  bool bestKnown = true;
  bool BestKnown() const { return valued && bestKnown; }
  int32_t Loss() const { return BestKnown() ? std::max(0, best.value - playedValue) : 0; }
  bool IsMistake() const { return Loss() >= kMistakeLoss; }
  bool IsBlunder() const { return Loss() >= kBlunderLoss; }
};

// The sums over one player's valued moves whose best move is known.
struct ReviewTotals {
  int32_t moves = 0;
  int32_t totalLoss = 0;
  int32_t mistakes = 0;  // blunders included
  int32_t blunders = 0;
  int32_t bestMoves = 0;  // moves that lost nothing
  // Share of the moves that lost nothing, in percent (100 with no move).
  int32_t AccuracyPercent() const { return moves == 0 ? 100 : 100 * bestMoves / moves; }
};
ReviewTotals TotalsOf(const std::vector<ReviewedMove>& review, Cell player);

// Called as the review goes on with the steps done and the steps there are:
// two per position, so that a position that costs two thinks (its best move
// was not played) reports between them, and the progress moves at least once
// per think.
using ReviewProgress = std::function<void(int32_t done, int32_t total)>;

// Values the moves of `moves` (from the start position at `level`) from
// index `first` on: the best move of the position before each and its value,
// and the value of the move played (the same when it is the best one); the
// moves before `first` stay unvalued. Checks `cancelled` between moves; none
// when cancelled or when the routine refuses a move.
std::optional<std::vector<ReviewedMove>> ReviewGame(PositionAnalysis& analysis, int32_t level,
                                                    const std::vector<RecordedMove>& moves,
                                                    std::size_t first,
                                                    const ReviewProgress& progress,
                                                    const std::function<bool()>& cancelled);

// The review of the whole game as ReviewGame gives it from index 0, shared
// among the routine copies of `copies` (one thread each, the first on the
// calling thread): the game is cut into runs of consecutive positions with
// about the same work each (middle-game thinks cost the most), and each copy
// reviews one run. A run's last move is valued by its own copy, which costs
// one think more per run. With a routine that learns from its thinks
// (sharpmind keeps tables) the middle-game values depend a little on how the
// game was cut, as they depend on the thinks before them; the cut depends only
// on the game and the number of copies. `progress` and `cancelled` are called
// from every copy's thread, `progress` one call at a time.
std::optional<std::vector<ReviewedMove>> ReviewGameInParts(
    const std::vector<PositionAnalysis*>& copies, int32_t level,
    const std::vector<RecordedMove>& moves, const ReviewProgress& progress,
    const std::function<bool()>& cancelled);

// The line that othCPUThink chooses for both sides from the position after
// `moves` to the end of the game, passes included, each move with its
// value. With a routine that solves exactly this is the perfect line.
std::optional<std::vector<ReviewedMove>> BestLine(PositionAnalysis& analysis, int32_t level,
                                                  const std::vector<RecordedMove>& moves,
                                                  const std::function<bool()>& cancelled);
