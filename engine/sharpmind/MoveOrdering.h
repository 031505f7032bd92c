// SPDX-License-Identifier: MIT
// Move lists ordered by a key.
// How it works: docs/sharpmind.md.
// Sources:
// - A. Reinefeld, "An Improvement to the Scout Tree Search Algorithm",
//   ICCA Journal 6(4), 1983 (NegaScout).
#pragma once

#include "sharpmind/Position.h"

namespace sharpmind {

// A move with its flips and the key the searches order it by; `replies`,
// where a search fills it in, the opponent's moves after it. No member has a
// default: a search's list of 32 moves is then not cleared at every node,
// which cost the solver's shallow nodes about 8 % of their time.
struct OrderedMove {
  int square;
  Board flips;
  int key;
  Board replies;
};

// Insertion sort, largest key first: move lists are short.
inline void SortMoves(OrderedMove* moves, int count) {
  for (int i = 1; i < count; ++i) {
    const OrderedMove m = moves[i];
    int j = i;
    while (j > 0 && moves[j - 1].key < m.key) {
      moves[j] = moves[j - 1];
      --j;
    }
    moves[j] = m;
  }
}

}  // namespace sharpmind
