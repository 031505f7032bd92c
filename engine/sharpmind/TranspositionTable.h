// SPDX-License-Identifier: MIT
// The transposition table. It hashes the two bit boards themselves, not
// with Zobrist's random keys, which the first source below introduced.
// How it works: docs/sharpmind.md.
// Sources:
// - A. L. Zobrist, "A New Hashing Method with Application for Game
//   Playing", Technical Report 88, University of Wisconsin, 1970.
// - D. M. Breuker, J. W. H. M. Uiterwijk and H. J. van den Herik,
//   "Replacement Schemes for Transposition Tables", ICCA Journal 17(4), 1994.
// - D. E. Knuth, The Art of Computer Programming, Vol. 3: Sorting and
//   Searching, 1973 (multiplicative hashing by the golden ratio).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sharpmind/LargePages.h"
#include "sharpmind/Position.h"

namespace sharpmind {

// A fixed-size table of search results keyed by the position: the bounds of
// the value found at a given depth and the best move. Two entries per bucket:
// a position replaces one stored before the last NewSearch if there is one,
// else the shallower one of the two. 24 bytes an entry, so
// 2^k entries take 24 * 2^k bytes.
class TranspositionTable {
 public:
  struct Entry {
    Board own = 0;
    Board opponent = 0;
    int16_t lower = 0;
    int16_t upper = 0;
    int8_t depth = -1;  // -1: unused
    int8_t move = kNoMove;
    // In a bucket's first entry, when the table is shared between threads:
    // set while a thread reads or writes the bucket. It lies in the bucket's
    // own cache line, which the access loads anyway.
    uint8_t lock = 0;
    // The search that stored it (see NewSearch).
    uint8_t age = 0;

    // Applies the stored bounds to a search of the window (alpha, beta):
    // true, with the value in `cut`, when they already decide it; otherwise
    // the window is narrowed to them.
    bool Decides(int& alpha, int& beta, int& cut) const {
      if (lower >= beta || lower == upper) {
        cut = lower;
        return true;
      }
      if (upper <= alpha) {
        cut = upper;
        return true;
      }
      if (lower > alpha) alpha = lower;
      if (upper < beta) beta = upper;
      return false;
    }
  };

  explicit TranspositionTable(int log2Entries);

  size_t Bytes() const { return entries_.size() * sizeof(Entry); }
  void Clear();

  // Marks what is stored from here on as the next search's. Where both
  // entries of a bucket are taken, a position replaces one that an earlier
  // search stored before the shallower of this search's: the moves of a
  // game leave deep results behind that the next moves never reach again,
  // and without this they would hold half the table. The results stay
  // valid and are found as long as they are kept.
  void NewSearch() { age_ = static_cast<uint8_t>(age_ + 1); }

  // The entry of `p`, or nullptr. Only for a table that one thread uses.
  const Entry* Find(const Position& p) const;

  // Several threads may probe and store at once from here on (a parallel
  // solve of one position): each access then holds its bucket's lock.
  void ShareBetweenThreads(bool shared) { shared_ = shared; }

  // A copy of the entry of `p` into `out`: true when there is one. Safe
  // while other threads store, when the table is shared.
  bool Probe(const Position& p, Entry& out) const {
    if (!shared_) {
      const Entry* entry = Find(p);
      if (entry != nullptr) out = *entry;
      return entry != nullptr;
    }
    return ProbeLocked(p, out);
  }

  // Starts loading the bucket of `p` into the cache, for a Find soon after:
  // most of a probe's time is the first load of its bucket.
  void Prefetch(const Position& p) const {
    const Entry* bucket = &entries_[2 * (Hash(p) & mask_)];
    __builtin_prefetch(bucket);
    __builtin_prefetch(reinterpret_cast<const char*>(bucket + 2) - 1);
  }

  // Records the result of a search of `p` to `depth` in the window
  // (alpha, beta) that returned `value` with best move `move`.
  void Store(const Position& p, int depth, int alpha, int beta, int value, int move);

  // The hash the table places `p` by: also the key of other per-position
  // tables of the searches.
  static uint64_t Hash(const Position& p) {
    uint64_t h = p.own * 0x9E3779B97F4A7C15ULL ^
                 (p.opponent + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
    return h ^ (h >> 31);
  }

 private:
  class BucketLock;
  bool ProbeLocked(const Position& p, Entry& out) const;
  void StoreInBucket(Entry* bucket, const Position& p, int depth, int alpha, int beta, int value,
                     int move);

  std::vector<Entry, LargePageAllocator<Entry>> entries_;
  uint64_t mask_;  // bucket mask (bucket = 2 entries)
  uint8_t age_ = 0;
  bool shared_ = false;
};

}  // namespace sharpmind
