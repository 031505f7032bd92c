// SPDX-License-Identifier: MIT
// sharpmind's opening book: positions of the first moves of a game with the
// value a deep middle-game search gives each, made by `sharpmind-train
// --book` (docs/sharpmind.md) and built into the library. A position and its
// seven images under the board's symmetries share one entry.
#pragma once

#include <cstdint>
#include <vector>

#include "sharpmind/Position.h"
#include "sharpmind/TranspositionTable.h"

namespace sharpmind {

// The node budget of the search that valued each position of the built-in
// book (a fresh table, Multi-ProbCut as at the strong level, no time cap).
inline constexpr uint64_t kBookSearchNodes = 6'000'000;

struct BookEntry {
  Board own;
  Board opponent;
  int value;  // for the side to move, in evaluation units (1/64 disc)
};

// The image of `p` under the symmetry (0-7) of the board: bit 0 mirrors the
// columns, bit 1 the rows, bit 2 swaps columns and rows (after the mirrors).
Position Transformed(const Position& p, int symmetry);

// The one orientation of `p` that the book stores: the least of its eight
// images, comparing `own` first.
Position Canonical(const Position& p);

// The value the book gives `p` (side to move to play): the search of
// kBookSearchNodes nodes in the table given, which is cleared first, so the
// value depends on the position alone. A side without moves passes; a
// finished game has its final score.
int SearchBookValue(const Position& p, TranspositionTable& table,
                    uint64_t nodes = kBookSearchNodes);

class OpeningBook {
 public:
  struct Move {
    int square = kNoMove;  // kNoMove: the book does not cover the position
    int value = 0;         // the position's value under the book's best move
  };

  explicit OpeningBook(std::vector<BookEntry> entries);

  // The book built into the library.
  static const OpeningBook& Builtin();

  // The stored value of `p` (in any orientation); false when it is not in
  // the book.
  bool Find(const Position& p, int& value) const;

  // The value of `p` along the book's lines: where the book holds the
  // position after every legal move of `p`, the best of those moves by their
  // own line values (negamax over the book), else the stored value. A
  // position is thus valued by the deepest searches the book has below it,
  // not by its own shallower one. False when `p` is not in the book.
  bool FindLineValue(const Position& p, int& value) const;

  // A move of `p` when the book holds the position after every legal move:
  // one of those at most `margin` evaluation units worse than the best by
  // line value, picked by `randomBits`, so that games do not repeat.
  Move Choose(const Position& p, int margin, uint64_t randomBits) const;

  const std::vector<BookEntry>& Entries() const { return entries_; }

 private:
  // Index of `p`'s entry, or -1.
  int IndexOf(const Position& p) const;
  // The line values of the positions after each legal move of `p`, negated
  // for the side to move at `p`; false when the book lacks one of them.
  bool MoveValues(const Position& p, int* squares, int* values, int& count) const;

  std::vector<BookEntry> entries_;  // canonical positions, ascending
  std::vector<int> lineValues_;     // one for each entry
};

}  // namespace sharpmind
