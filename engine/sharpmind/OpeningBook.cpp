// SPDX-License-Identifier: MIT
#include "sharpmind/OpeningBook.h"

#include <algorithm>
#include <utility>

#include "sharpmind/BoardSymmetry.h"
#include "sharpmind/Evaluation.h"
#include "sharpmind/MidgameSearch.h"
#include "sharpmind/SearchControl.h"

namespace sharpmind {
namespace {

Board Transform(Board b, int symmetry) {
  if (symmetry & 1) b = Mirrored(b);
  if (symmetry & 2) b = Flipped(b);
  if (symmetry & 4) b = Transposed(b);
  return b;
}

bool Before(const BookEntry& a, const BookEntry& b) {
  return std::pair(a.own, a.opponent) < std::pair(b.own, b.opponent);
}

std::vector<BookEntry> BuiltinEntries() {
  return {
#include "sharpmind/data/OpeningBook.inc"
  };
}

}  // namespace

Position Transformed(const Position& p, int symmetry) {
  return {Transform(p.own, symmetry), Transform(p.opponent, symmetry)};
}

Position Canonical(const Position& p) {
  Position best = p;
  for (int symmetry = 1; symmetry < 8; ++symmetry) {
    const Position image = Transformed(p, symmetry);
    if (std::pair(image.own, image.opponent) < std::pair(best.own, best.opponent)) best = image;
  }
  return best;
}

int SearchBookValue(const Position& p, TranspositionTable& table, uint64_t nodes) {
  if (p.Moves() == 0) {
    const Position passed = AfterPass(p);
    if (passed.Moves() == 0) return FinalScore(p.own, p.opponent) * kEvalScale;
    return -SearchBookValue(passed, table, nodes);
  }
  table.Clear();
  SearchControl control(nodes, 0);
  MidgameSearch search(Evaluator::Trained(), table, 1.5);
  return search.Search(p, 60, control).score;
}

OpeningBook::OpeningBook(std::vector<BookEntry> entries) : entries_(std::move(entries)) {
  for (BookEntry& entry : entries_) {
    const Position canonical = Canonical({entry.own, entry.opponent});
    entry.own = canonical.own;
    entry.opponent = canonical.opponent;
  }
  std::sort(entries_.begin(), entries_.end(), Before);
}

const OpeningBook& OpeningBook::Builtin() {
  static const OpeningBook book(BuiltinEntries());
  return book;
}

bool OpeningBook::Find(const Position& p, int& value) const {
  const Position canonical = Canonical(p);
  const BookEntry key{canonical.own, canonical.opponent, 0};
  const auto found = std::lower_bound(entries_.begin(), entries_.end(), key, Before);
  if (found == entries_.end() || found->own != key.own || found->opponent != key.opponent) {
    return false;
  }
  value = found->value;
  return true;
}

OpeningBook::Move OpeningBook::Choose(const Position& p, int margin, uint64_t randomBits) const {
  int squares[32];
  int values[32];
  int count = 0;
  int best = -kEvalLimit - 1;
  for (Board rest = p.Moves(); rest != 0; rest &= rest - 1) {
    const int square = std::countr_zero(rest);
    int childValue;
    // A move the book has not valued might be the best: then the book
    // cannot choose.
    if (!Find(AfterMove(p, square, bits::Flips(square, p.own, p.opponent)), childValue)) return {};
    squares[count] = square;
    values[count] = -childValue;
    best = std::max(best, values[count]);
    ++count;
  }
  if (count == 0) return {};
  int near[32];
  int nearCount = 0;
  for (int i = 0; i < count; ++i) {
    if (values[i] >= best - margin) near[nearCount++] = squares[i];
  }
  return {near[randomBits % static_cast<uint64_t>(nearCount)], best};
}

}  // namespace sharpmind
