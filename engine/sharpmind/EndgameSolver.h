// SPDX-License-Identifier: MIT
// The exact endgame search.
// How it works: docs/sharpmind.md.
// Sources:
// - A. Reinefeld, "An Improvement to the Scout Tree Search Algorithm",
//   ICCA Journal 6(4), 1983 (NegaScout).
// - A. Plaat, J. Schaeffer, W. Pijls and A. de Bruin, "Exploiting Graph
//   Properties of Game Trees", AAAI 1996 (enhanced transposition cut-off).
// - P. S. Rosenbloom, "A World-Championship-Level Othello Program",
//   Artificial Intelligence 19(3), 1982 (mobility and stability).
#pragma once

#include <cstdint>

#include "sharpmind/BusyPositions.h"
#include "sharpmind/Position.h"
#include "sharpmind/SearchControl.h"
#include "sharpmind/TranspositionTable.h"

namespace sharpmind {

// The exact endgame search: the final disc difference for the side to move
// with best play by both sides (empty cells counted for the winner), or, in a
// narrow window, whether it wins, draws or loses.
class EndgameSolver {
 public:
  struct Result {
    int score = 0;          // exact within (alpha, beta); a bound outside it
    int move = kNoMove;     // the best move, kNoMove when the side must pass
    bool complete = false;  // false when the budget ran out
    // SolveExact only: the budget ran out after the win/loss/draw proof, so
    // the move is proven to keep that result but the score is only its sign.
    bool signOnly = false;
  };

  explicit EndgameSolver(TranspositionTable& table) : table_(table) {}

  // One of several threads that solve the same position on a shared table:
  // moves that another thread is searching are put off (see BusyPositions).
  void SearchAlongside(BusyPositions& busy) { busy_ = &busy; }

  // Searches `p` in the window (alpha, beta), -64 <= alpha < beta <= 64.
  // A side that must pass is searched for the opponent's reply: the move is
  // then kNoMove and the score still the side to move's.
  Result Solve(const Position& p, int alpha, int beta, SearchControl& control);

  // The exact value: a win/loss/draw search first, then windows around an
  // estimate within the half it proved. When the budget ends between the two
  // the proof is returned, complete and marked signOnly.
  Result SolveExact(const Position& p, SearchControl& control);

  // The exact value for a caller that waits for it however long it takes
  // (no budget, or only a stop): no win/loss/draw search first, and from
  // kGuessedEmpties up the first window lies around a middle-game search's
  // value. A stop leaves the result incomplete, never signOnly.
  Result SolveValue(const Position& p, SearchControl& control);

 private:
  // Windows around `guess` within [lowest, highest], `width` discs either
  // side at first and doubled on each miss, until the value is inside one.
  Result SolveAround(const Position& p, int guess, int width, int lowest, int highest,
                     SearchControl& control);
  int Search(Board own, Board opponent, int alpha, int beta, bool passed, int* bestMove);
  // `moves`: the side's legal moves when the caller already has them (it
  // generated them to order its own moves), else kMovesUnknown.
  static constexpr Board kMovesUnknown = ~Board{0};
  int SearchShallow(Board own, Board opponent, int alpha, int beta, bool passed,
                    Board moves = kMovesUnknown);
  int Estimate(Board own, Board opponent, int depth, int alpha, int beta);
  int SearchParity(Board own, Board opponent, int alpha, int beta, bool passed, Board empty);
  int FiveLeft(Board own, Board opponent, int alpha, int beta, Board empty);
  int SearchListed(Board own, Board opponent, int alpha, int beta, bool passed, Board empty);
  // `squares`: the empty cells in the order they are tried.
  int LastFour(Board own, Board opponent, int alpha, int beta, const int* squares, bool passed);
  int LastThree(Board own, Board opponent, int alpha, int beta, const int* squares, bool passed);
  int ThreeLeft(Board own, Board opponent, int alpha, int beta, const int* squares, bool passed);
  int LastTwo(Board own, Board opponent, int alpha, int beta, int first, int second, bool passed);
  int TwoLeft(Board own, Board opponent, int alpha, int beta, int first, int second, bool passed);
  int LastEmpty(Board own, Board opponent, int square);

  TranspositionTable& table_;
  SearchControl* control_ = nullptr;
  BusyPositions* busy_ = nullptr;
};

}  // namespace sharpmind
