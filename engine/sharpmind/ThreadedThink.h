// SPDX-License-Identifier: MIT
// A think of sharpmind whose exact endgame runs on several threads and can be
// stopped: what the analysis of the game program asks for through
// sharpmindThinkOnThreads (SolverEntry.h). How it works: docs/sharpmind.md.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "sharpmind/Position.h"
#include "sharpmind/Thinker.h"
#include "sharpmind/TranspositionTable.h"

namespace sharpmind {

// The table of the threaded solves of one routine instance: made at the first
// solve, kept from one position of a game to the next (its entries are proven
// bounds of their own positions), emptied for a new game.
class ThreadedSolveTable {
 public:
  TranspositionTable& Get();
  void Clear();

 private:
  std::unique_ptr<TranspositionTable> table_;
};

// `thinker`'s choice for `p` at `settings`, except where the level solves the
// endgame exactly or `p` has at most `exactEmpties` empty cells: there an
// exact solve on `threads` threads (1 to 256) on `table`, without the level's
// node and time budget, while the calling thread asks `stopRequested` every
// two milliseconds; nothing when it said stop first. Elsewhere Thinker::Think
// on the calling thread, not stopped.
std::optional<Thinker::Choice> ThinkOnThreads(Thinker& thinker, ThreadedSolveTable& table,
                                              const Position& p, const LevelSettings& settings,
                                              uint64_t nodeCap, int threads, int exactEmpties,
                                              const std::function<bool()>& stopRequested);

}  // namespace sharpmind
