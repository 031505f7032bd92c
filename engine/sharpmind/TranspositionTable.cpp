// SPDX-License-Identifier: MIT
// The transposition table.
// How it works: docs/sharpmind.md.
// Sources:
// - A. L. Zobrist, "A New Hashing Method with Application for Game
//   Playing", Technical Report 88, University of Wisconsin, 1970.
// - D. M. Breuker, J. W. H. M. Uiterwijk and H. J. van den Herik,
//   "Replacement Schemes for Transposition Tables", ICCA Journal 17(4), 1994.
#include "sharpmind/TranspositionTable.h"

#include <algorithm>
#include <atomic>

namespace sharpmind {

TranspositionTable::TranspositionTable(int log2Entries)
    : entries_(size_t{1} << log2Entries), mask_((uint64_t{1} << (log2Entries - 1)) - 1) {
  static_assert(sizeof(Entry) == 24);
}

void TranspositionTable::Clear() {
  std::fill(entries_.begin(), entries_.end(), Entry{});
}

namespace {

// Tells the processor that this is a spin loop: the other thread on its
// core, and the lock's owner, run faster meanwhile.
inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

// Holds the lock of a bucket while it lives; spins while another thread
// holds it (a probe or store takes a few nanoseconds).
class TranspositionTable::BucketLock {
 public:
  explicit BucketLock(const Entry* bucket)
      : lock_(const_cast<Entry*>(bucket)->lock) {  // the lock only, never the data
    while (lock_.exchange(1, std::memory_order_acquire) != 0) {
      while (lock_.load(std::memory_order_relaxed) != 0) Pause();
    }
  }
  ~BucketLock() { lock_.store(0, std::memory_order_release); }
  BucketLock(const BucketLock&) = delete;
  BucketLock& operator=(const BucketLock&) = delete;

 private:
  std::atomic_ref<uint8_t> lock_;
};

bool TranspositionTable::ProbeLocked(const Position& p, Entry& out) const {
  const Entry* bucket = &entries_[2 * (Hash(p) & mask_)];
  BucketLock lock(bucket);
  for (int i = 0; i < 2; ++i) {
    const Entry& entry = bucket[i];
    if (entry.depth >= 0 && entry.own == p.own && entry.opponent == p.opponent) {
      // Field by field: the lock byte is the other threads' to touch.
      out.own = entry.own;
      out.opponent = entry.opponent;
      out.lower = entry.lower;
      out.upper = entry.upper;
      out.depth = entry.depth;
      out.move = entry.move;
      return true;
    }
  }
  return false;
}

const TranspositionTable::Entry* TranspositionTable::Find(const Position& p) const {
  const Entry* bucket = &entries_[2 * (Hash(p) & mask_)];
  for (int i = 0; i < 2; ++i) {
    if (bucket[i].depth >= 0 && bucket[i].own == p.own && bucket[i].opponent == p.opponent) {
      return &bucket[i];
    }
  }
  return nullptr;
}

void TranspositionTable::Store(const Position& p, int depth, int alpha, int beta, int value,
                               int move) {
  const uint64_t bucket = Hash(p) & mask_;
  if (!shared_) {
    StoreInBucket(&entries_[2 * bucket], p, depth, alpha, beta, value, move);
    return;
  }
  BucketLock lock(&entries_[2 * bucket]);
  StoreInBucket(&entries_[2 * bucket], p, depth, alpha, beta, value, move);
}

void TranspositionTable::StoreInBucket(Entry* bucket, const Position& p, int depth, int alpha,
                                       int beta, int value, int move) {
  Entry* slot = nullptr;
  for (int i = 0; i < 2 && slot == nullptr; ++i) {
    if (bucket[i].depth >= 0 && bucket[i].own == p.own && bucket[i].opponent == p.opponent) {
      slot = &bucket[i];
    }
  }
  const bool same = slot != nullptr;
  if (!same) {
    const bool oldFirst = bucket[0].age != age_;
    const bool oldSecond = bucket[1].age != age_;
    if (oldFirst != oldSecond) {
      slot = oldFirst ? &bucket[0] : &bucket[1];
    } else {
      slot = bucket[0].depth <= bucket[1].depth ? &bucket[0] : &bucket[1];
    }
  }
  if (same && slot->depth > depth) {  // keep the deeper result, still in use
    slot->age = age_;
    return;
  }
  if (!same || slot->depth < depth) {
    slot->lower = -32767;
    slot->upper = 32767;
  }
  slot->own = p.own;
  slot->opponent = p.opponent;
  slot->depth = static_cast<int8_t>(depth);
  slot->age = age_;
  if (value > alpha) slot->lower = static_cast<int16_t>(std::max<int>(slot->lower, value));
  if (value < beta) slot->upper = static_cast<int16_t>(std::min<int>(slot->upper, value));
  if (slot->lower > slot->upper) {
    // Results of different windows that disagree (possible after an aborted
    // search): keep the latest one.
    slot->lower = static_cast<int16_t>(value > alpha ? value : -32767);
    slot->upper = static_cast<int16_t>(value < beta ? value : 32767);
  }
  if (move != kNoMove) slot->move = static_cast<int8_t>(move);
}

}  // namespace sharpmind
