// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "sharpmind-train/SelfPlay.h"

namespace trainer {

// The weights before any training: mobility alone, one disc a move, in
// every stage.
std::vector<float> MobilityOnlyWeights();

struct FitOptions {
  int epochs = 40;       // gradient passes per stage
  int threads = 1;       // threads that share each pass over the rows
  bool verbose = false;  // the error of each stage's first and last pass on stderr
};

// Fits the weights of every stage, from the last stage to the first: exact
// labels where the game was solved, and before that the value, under the
// weights already fitted, of the position reached six plies later in the same
// game. One weight is fitted per symmetry class (SymmetryClasses) and copied
// to every configuration of the class. `weights` holds kStageCount blocks of
// Layout().stageSize (disc units) and is updated in place.
void FitAllStages(const std::vector<std::vector<Sample>>& games, std::vector<float>& weights,
                  const FitOptions& options);

}  // namespace trainer
