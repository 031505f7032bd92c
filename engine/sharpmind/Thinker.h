// SPDX-License-Identifier: MIT
// One move of sharpmind: the levels and the searches they run.
// How it works: docs/sharpmind.md.
// Sources:
// - A. Reinefeld, "An Improvement to the Scout Tree Search Algorithm",
//   ICCA Journal 6(4), 1983 (NegaScout).
// - M. Buro, "Experiments with Multi-ProbCut and a New High-Quality
//   Evaluation Function for Othello", NECI technical report, 1997, also in Games
//   in AI Research (Multi-ProbCut, stage-wise pattern evaluation
//   fitted by least squares).
#pragma once

#include <cstdint>
#include <random>

#include "sharpmind/EndgameSolver.h"
#include "sharpmind/Evaluation.h"
#include "sharpmind/MidgameSearch.h"
#include "sharpmind/Position.h"
#include "sharpmind/TranspositionTable.h"

namespace sharpmind {

// What a level may spend on one move. The node budgets decide the result
// (so it is reproducible); the wall-clock cap only keeps a slow machine from
// waiting long.
struct LevelSettings {
  int midgameDepth;       // deepest iteration of the middle-game search
  uint64_t midgameNodes;  // node budget of the middle-game search
  int winLossEmpties;     // win/loss/draw search from this many empties down
  int exactEmpties;       // exact search from this many empties down
  uint64_t endgameNodes;  // node budget of the endgame searches
  double maxSeconds;      // wall-clock cap of the whole move
  double probCut;         // selectivity of the middle-game search (0: none)
  // Positions the opening book covers are played from it, varied among the
  // moves at most this many evaluation units (1/64 disc) worse than its best
  // (negative: no book).
  int bookMargin = -1;
  // Non-zero: no middle-game search, one ply of the evaluation with a fixed
  // noise of up to this many discs (the beatable level, see LooseMove.h).
  int noiseDiscs = 0;
  // The share of what is left of maxSeconds that the middle-game search may
  // take; the rest stays for the win/loss/draw search after it.
  double midgameShare = 0.5;
};

// Levels 0 (beatable by a beginner), 1 (about 0.2 s a move) and 2 (about 1 s, never more
// than 3 s); any other value plays as level 2.
LevelSettings SettingsForLevel(int32_t level);

// The move choice of one routine instance: the searches and their tables.
// The transposition tables hold 2 x 2^19 entries of 24 bytes (24 MiB).
class Thinker {
 public:
  struct Choice {
    int move = kNoMove;  // kNoMove only when the side has no legal move
    int value = 0;       // expected final disc difference for the side
    uint64_t nodes = 0;  // nodes searched, both searches together
    bool exact = false;  // the value is the exact endgame result
    bool fromBook = false;
  };

  Thinker();

  // Forgets what earlier searches learnt (a new game), so that a game's moves
  // depend only on its own positions.
  void Clear();

  // `nodeCap`, when non-zero, lowers every node budget of the level to it.
  Choice Think(const Position& p, const LevelSettings& settings, uint64_t nodeCap = 0);

 private:
  TranspositionTable midgameTable_;
  TranspositionTable endgameTable_;
  // Varies the book's moves from game to game.
  std::mt19937_64 bookRandom_{std::random_device{}()};
};

}  // namespace sharpmind
