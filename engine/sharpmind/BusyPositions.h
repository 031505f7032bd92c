// SPDX-License-Identifier: MIT
// The positions that the threads of a parallel search are searching now.
// How it works: docs/sharpmind.md.
// Sources:
// - J.-C. Weill, "The ABDADA Distributed Minimax Search Algorithm",
//   ICCA Journal 19(1), 1996 (deferring the moves another thread searches).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace sharpmind {

// A small table of the positions that some thread of a parallel search is
// searching now, keyed by their hash. A thread that comes to a move whose
// position another thread is already searching puts it off until its other
// moves are done: by then the other thread's result is in the shared
// transposition table. A collision only makes a thread put off a move it
// need not have, never changes a result.
class BusyPositions {
 public:
  BusyPositions() : slots_(std::make_unique<std::atomic<uint64_t>[]>(kSlots)) {}

  bool Searched(uint64_t hash) const {
    return Slot(hash).load(std::memory_order_relaxed) == Key(hash);
  }
  void Enter(uint64_t hash) { Slot(hash).store(Key(hash), std::memory_order_relaxed); }
  void Leave(uint64_t hash) {
    uint64_t key = Key(hash);
    Slot(hash).compare_exchange_strong(key, 0, std::memory_order_relaxed);
  }

 private:
  static constexpr uint64_t kSlots = uint64_t{1} << 15;
  static uint64_t Key(uint64_t hash) { return hash | 1; }  // never 0, the free slot
  std::atomic<uint64_t>& Slot(uint64_t hash) const { return slots_[(hash >> 17) & (kSlots - 1)]; }

  std::unique_ptr<std::atomic<uint64_t>[]> slots_;
};

}  // namespace sharpmind
