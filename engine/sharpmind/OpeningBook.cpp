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
  // Children hold one stone more than their parent, so valuing the entries
  // with the most stones first finds every child's line value ready.
  std::vector<int> order(entries_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  const auto stones = [this](int i) { return bits::Count(entries_[i].own | entries_[i].opponent); };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return stones(a) > stones(b); });
  lineValues_.assign(entries_.size(), 0);
  for (const int i : order) {
    const Position p{entries_[i].own, entries_[i].opponent};
    int squares[32];
    int values[32];
    int count = 0;
    lineValues_[i] = entries_[i].value;
    if (MoveValues(p, squares, values, count) && count > 0) {
      lineValues_[i] = *std::max_element(values, values + count);
    }
  }
}

const OpeningBook& OpeningBook::Builtin() {
  static const OpeningBook book(BuiltinEntries());
  return book;
}

int OpeningBook::IndexOf(const Position& p) const {
  const Position canonical = Canonical(p);
  const BookEntry key{canonical.own, canonical.opponent, 0};
  const auto found = std::lower_bound(entries_.begin(), entries_.end(), key, Before);
  if (found == entries_.end() || found->own != key.own || found->opponent != key.opponent) {
    return -1;
  }
  return static_cast<int>(found - entries_.begin());
}

bool OpeningBook::Find(const Position& p, int& value) const {
  const int i = IndexOf(p);
  if (i < 0) return false;
  value = entries_[i].value;
  return true;
}

bool OpeningBook::FindLineValue(const Position& p, int& value) const {
  const int i = IndexOf(p);
  if (i < 0) return false;
  value = lineValues_[i];
  return true;
}

bool OpeningBook::MoveValues(const Position& p, int* squares, int* values, int& count) const {
  count = 0;
  for (Board rest = p.Moves(); rest != 0; rest &= rest - 1) {
    const int square = std::countr_zero(rest);
    // A move the book has not valued might be the best: then the book
    // cannot choose.
    const int child = IndexOf(AfterMove(p, square, bits::Flips(square, p.own, p.opponent)));
    if (child < 0) return false;
    squares[count] = square;
    values[count] = -lineValues_[child];
    ++count;
  }
  return true;
}

OpeningBook::Move OpeningBook::Choose(const Position& p, int margin, uint64_t randomBits) const {
  int squares[32];
  int values[32];
  int count = 0;
  if (!MoveValues(p, squares, values, count) || count == 0) return {};
  const int best = *std::max_element(values, values + count);
  int near[32];
  int nearCount = 0;
  for (int i = 0; i < count; ++i) {
    if (values[i] >= best - margin) near[nearCount++] = squares[i];
  }
  return {near[randomBits % static_cast<uint64_t>(nearCount)], best};
}

}  // namespace sharpmind
