// SPDX-License-Identifier: MIT
// The trainer's files: weights in the form the library build embeds, and
// self-play games kept so that other fits can be made from the same games.
#pragma once

#include <string>
#include <vector>

#include "sharpmind-train/SelfPlay.h"

namespace trainer {

// Writes `weights` (disc units) as pairs of gap to the previous non-zero
// weight and value in 1/64 disc, under a comment naming `command`.
bool WriteWeights(const std::string& path, const std::vector<float>& weights,
                  const std::string& command, double seconds, size_t games);

// Reads a file that WriteWeights wrote (such as the built-in
// engine/sharpmind/data/TrainedWeights.inc) into kStageCount blocks of
// Layout().stageSize weights in disc units; false if the file cannot be read
// or is not such a file.
bool ReadWeights(const std::string& path, std::vector<float>& weights);

// Games in a binary file of their own (positions, labels and search values).
bool WriteGames(const std::string& path, const std::vector<std::vector<Sample>>& games);
// Appends the games of `path` to `games`; false if it cannot be read or is
// not such a file (then `games` is left as it was).
bool ReadGames(const std::string& path, std::vector<std::vector<Sample>>& games);

}  // namespace trainer
