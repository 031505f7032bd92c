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
  // The labels of middle-game positions (see FitAllStages): the share of the
  // position's own search value beside the value six plies on, and of the
  // game's exact final result beside those two.
  float searchShare = 0;
  float resultShare = 0;
};

// Fits the weights of every stage, from the last stage to the first: exact
// labels where the game was solved, and before that the value, under the
// weights already fitted, of the position reached six plies later in the same
// game (or, by the options' shares, a mix of that value, the position's own
// search value and the game's exact final result). One weight is fitted per symmetry class
// (SymmetryClasses) and copied to every configuration of the class. `weights` holds kStageCount
// blocks of Layout().stageSize (disc units) and is updated in place.
void FitAllStages(const std::vector<std::vector<Sample>>& games, std::vector<float>& weights,
                  const FitOptions& options);

// The root-mean-square error of `weights`, per stage (kStageCount values, in
// discs), against each game's exact final result (under best play from its
// first solved position) over every position of the game up to that one,
// and the exact value after it. On games the weights were not fitted to, the
// result's noise is the same whatever the weights, so a lower error is a
// better evaluation of the games' positions.
std::vector<double> ResultErrors(const std::vector<std::vector<Sample>>& games,
                                 const std::vector<float>& weights);

}  // namespace trainer
