// SPDX-License-Identifier: MIT
#include "sharpmind/ThreadedThink.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "sharpmind/SolveLines.h"

namespace sharpmind {
namespace {

// 2^20 entries of 24 bytes (24 MiB): the solves it serves start at about 24
// empties or fewer.
constexpr int kSolveTableLog2 = 20;

// How often the caller is asked whether to stop: a cancel ends the solve
// before a player could notice.
constexpr std::chrono::milliseconds kStopPoll{2};

}  // namespace

TranspositionTable& ThreadedSolveTable::Get() {
  if (!table_) table_ = std::make_unique<TranspositionTable>(kSolveTableLog2);
  return *table_;
}

void ThreadedSolveTable::Clear() {
  if (table_) table_->Clear();
}

std::optional<Thinker::Choice> ThinkOnThreads(Thinker& thinker, ThreadedSolveTable& table,
                                              const Position& p, const LevelSettings& settings,
                                              uint64_t nodeCap, int threads, int exactEmpties,
                                              const std::function<bool()>& stopRequested) {
  // The opening book answers far from the end, so below the level's exact
  // horizon its think is the exact solve.
  const int horizon = std::max(settings.exactEmpties, exactEmpties);
  if (p.Moves() == 0 || p.Empties() > horizon) {
    return thinker.Think(p, settings, nodeCap);
  }
  TranspositionTable& shared = table.Get();
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;  // guarded by mutex
  SolvedLine solved;
  std::thread solver([&] {
    solved = SolveOnTable(p, shared, std::clamp(threads, 1, 256), &stop);
    const std::lock_guard lock(mutex);
    done = true;
    finished.notify_one();
  });
  {
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, kStopPoll, [&] { return done; })) {
      if (stopRequested && stopRequested()) stop.store(true, std::memory_order_relaxed);
    }
  }
  solver.join();
  if (!solved.complete) return std::nullopt;
  Thinker::Choice choice;
  choice.move = solved.move;
  choice.value = solved.score;
  choice.nodes = solved.nodes;
  choice.exact = true;
  return choice;
}

}  // namespace sharpmind
