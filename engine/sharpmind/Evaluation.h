// SPDX-License-Identifier: MIT
// The pattern evaluation, one set of weights per game stage.
// How it works: docs/sharpmind.md.
// Sources:
// - M. Buro, "Experiments with Multi-ProbCut and a New High-Quality
//   Evaluation Function for Othello", NECI technical report, 1997, also in Games
//   in AI Research (Multi-ProbCut, stage-wise pattern evaluation
//   fitted by least squares).
// - M. Buro, "From Simple Features to Sophisticated Evaluation Functions",
//   Computers and Games (CG'98), LNCS 1558, 1999 (pattern evaluation).
// - M. Buro, "Statistical Feature Combination for the Evaluation of Game
//   Positions", Journal of Artificial Intelligence Research 3, 1995.
// - P. S. Rosenbloom, "A World-Championship-Level Othello Program",
//   Artificial Intelligence 19(3), 1982 (mobility and stability).
// - K.-F. Lee and S. Mahajan, "The Development of a World Class Othello
//   Program", Artificial Intelligence 43(1), 1990.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "sharpmind/Patterns.h"
#include "sharpmind/Position.h"

namespace sharpmind {

// Evaluation values are in 1/64 of a disc: an estimate of the final disc
// difference for the side to move, times kEvalScale.
inline constexpr int kEvalScale = 64;
inline constexpr int kEvalLimit = 64 * kEvalScale;

// The pattern evaluation with one set of weights per game stage.
class Evaluator {
 public:
  // The weights trained for the program (built into the library).
  static const Evaluator& Trained();

  // Weights in disc units, kStageCount blocks of Layout().stageSize each, as
  // the trainer holds them.
  explicit Evaluator(const std::vector<float>& weights);

  int Evaluate(const Position& p) const;
  // The same value from the indices of `p` kept by a search and its legal
  // moves `moves`.
  int Evaluate(const Position& p, const PatternIndices& indices, Board moves) const {
    return Evaluate(p, indices.view[0], moves);
  }
  // The same from the side to move's view alone (PatternIndices::view[0]).
  int Evaluate(const Position& p, const uint16_t* view, Board moves) const {
    return Clamp(WeightedIndexSum(p, view, moves, weights_.data()));
  }

 private:
  Evaluator() = default;
  static int Clamp(int sum) { return std::clamp(sum, -kEvalLimit + 1, kEvalLimit - 1); }
  std::vector<int16_t> weights_;
};

}  // namespace sharpmind
