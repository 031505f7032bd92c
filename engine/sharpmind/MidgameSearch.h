// SPDX-License-Identifier: MIT
// The middle-game search.
// How it works: docs/sharpmind.md.
// Sources:
// - A. Reinefeld, "An Improvement to the Scout Tree Search Algorithm",
//   ICCA Journal 6(4), 1983 (NegaScout).
// - D. J. Slate and L. R. Atkin, "CHESS 4.5 - The Northwestern University
//   Chess Program", in Chess Skill in Man and Machine, 1977 (iterative deepening).
// - M. Buro, "ProbCut: An Effective Selective Extension of the Alpha-Beta
//   Algorithm", ICCA Journal 18(2), 1995.
// - M. Buro, "Experiments with Multi-ProbCut and a New High-Quality
//   Evaluation Function for Othello", NECI technical report, 1997, also in Games
//   in AI Research (Multi-ProbCut, stage-wise pattern evaluation
//   fitted by least squares).
#pragma once

#include <cstdint>

#include "sharpmind/Evaluation.h"
#include "sharpmind/Position.h"
#include "sharpmind/SearchControl.h"
#include "sharpmind/TranspositionTable.h"

namespace sharpmind {

// The middle-game search: iterative deepening over a principal-variation
// (NegaScout) search with aspiration windows, in 1/64 disc.
class MidgameSearch {
 public:
  struct Result {
    int score = 0;       // in evaluation units, for the side to move
    int move = kNoMove;  // always a legal move when the side has one
    int depth = 0;       // deepest iteration completed
  };

  // `probCut`: how many standard deviations a shallow search must clear the
  // window by for a null-window node to be cut (0: full-width search).
  MidgameSearch(const Evaluator& evaluator, TranspositionTable& table, double probCut = 0)
      : evaluator_(evaluator), table_(table), probCut_(probCut) {}

  // Deepens up to `maxDepth` plies while the budget lasts; the score is that
  // of the deepest completed iteration (a first guess when none completed),
  // the move that of the unfinished one after it when that one already
  // proved a move better. `p` must have a legal move.
  Result Search(const Position& p, int maxDepth, SearchControl& control);

 private:
  // `moves`: the legal moves of the node's position (own, opponent), which
  // the parent has found for its ordering; `indices`: its pattern indices.
  int Node(Board own, Board opponent, Board moves, const PatternIndices& indices, int depth,
           int alpha, int beta, bool passed);
  int SearchLeaves(Board own, Board opponent, const PatternIndices& indices, Board moves, int alpha,
                   int beta, int& move);
  int Root(const Position& p, int depth, int alpha, int beta, int* bestMove);
  int OrderKey(Board nextOwn, Board nextOpponent, Board replies, const PatternIndices& indices,
               int square, Board flips, int depth, int alpha, int beta);
  bool ProbCut(Board own, Board opponent, Board moves, const PatternIndices& indices, int depth,
               int alpha, int beta, int& cut);

  const Evaluator& evaluator_;
  TranspositionTable& table_;
  double probCut_;
  SearchControl* control_ = nullptr;
  int rootOrder_[32] = {};
  int rootCount_ = 0;
};

}  // namespace sharpmind
