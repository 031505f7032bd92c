// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "sharpmind/Evaluation.h"
#include "sharpmind/Position.h"

namespace trainer {

// One position of a self-play game, from the side to move.
struct Sample {
  sharpmind::Position position;
  int8_t empties;
  bool blackToMove;
  bool exact;             // `label` is the exact endgame value
  float label;            // final disc difference for the side to move
  bool searched = false;  // `search` holds the middle-game search's value
  float search = 0.0f;    // that value in discs for the side to move
};

struct SelfPlayOptions {
  int randomPlies;        // the opening: this many random moves (at most)
  int exactEmpties;       // from here on, positions are solved exactly
  uint64_t nodesPerMove;  // budget of the middle-game search
};

// Plays one game from a random opening: the middle game by a short search
// with `evaluator`, whose value each such position keeps, the end by exact
// solves, which label those positions. Every position of the game is
// returned in order of play.
std::vector<Sample> PlayGame(const sharpmind::Evaluator& evaluator, const SelfPlayOptions& options,
                             uint64_t seed);

}  // namespace trainer
