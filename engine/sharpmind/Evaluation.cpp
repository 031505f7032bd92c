// SPDX-License-Identifier: MIT
// The pattern evaluation.
// How it works: docs/sharpmind.md.
// Sources:
// - M. Buro, "Experiments with Multi-ProbCut and a New High-Quality
//   Evaluation Function for Othello", NECI technical report, 1997, also in Games
//   in AI Research (Multi-ProbCut, stage-wise pattern evaluation
//   fitted by least squares).
// - M. Buro, "From Simple Features to Sophisticated Evaluation Functions",
//   Computers and Games (CG'98), LNCS 1558, 1999 (pattern evaluation).
// - P. S. Rosenbloom, "A World-Championship-Level Othello Program",
//   Artificial Intelligence 19(3), 1982 (mobility and stability).
#include "sharpmind/Evaluation.h"

#include <algorithm>
#include <cmath>

#include "sharpmind/Patterns.h"

namespace sharpmind {
namespace {

// The trained weights as pairs (gap to the previous non-zero index, value in
// 1/64 disc); every weight not listed is 0. Written by sharpmind-train.
constexpr int32_t kTrainedWeights[] = {
#include "sharpmind/data/TrainedWeights.inc"
    0, 0};

int16_t ToFixed(float discs) {
  const float scaled = std::round(discs * kEvalScale);
  return static_cast<int16_t>(std::clamp(scaled, -32000.0f, 32000.0f));
}

}  // namespace

const Evaluator& Evaluator::Trained() {
  static const Evaluator trained = [] {
    Evaluator e;
    e.weights_.assign(static_cast<size_t>(kStageCount) * Layout().stageSize, 0);
    size_t index = 0;
    constexpr size_t kPairs = sizeof kTrainedWeights / sizeof kTrainedWeights[0] / 2;
    for (size_t i = 0; i + 1 < kPairs; ++i) {
      index += static_cast<size_t>(kTrainedWeights[2 * i]);
      if (index < e.weights_.size()) {
        e.weights_[index] = static_cast<int16_t>(kTrainedWeights[2 * i + 1]);
      }
    }
    return e;
  }();
  return trained;
}

Evaluator::Evaluator(const std::vector<float>& weights) {
  weights_.resize(weights.size());
  std::transform(weights.begin(), weights.end(), weights_.begin(), ToFixed);
  weights_.resize(static_cast<size_t>(kStageCount) * Layout().stageSize, 0);
}

int Evaluator::Evaluate(const Position& p) const {
  return Clamp(WeightedFeatureSum(p, weights_.data()));
}

}  // namespace sharpmind
