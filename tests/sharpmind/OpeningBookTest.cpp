// SPDX-License-Identifier: MIT
// The opening book: the board's symmetries it folds positions by, the book
// built into the library (its moves legal and near its best, varied, its
// values those of the search it names), the choice by the deepest positions
// below a move, the trainer's builder and the levels that play from it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "sharpmind-train/BookBuilder.h"
#include "sharpmind/Evaluation.h"
#include "sharpmind/OpeningBook.h"
#include "sharpmind/Thinker.h"

namespace {

using sharpmind::Board;
using sharpmind::OpeningBook;
using sharpmind::Position;
namespace bits = sharpmind::bits;

int Cell(const char* name) {
  return (name[1] - '1') * 8 + (name[0] - 'a');
}

Position Play(const Position& p, int square) {
  return sharpmind::AfterMove(p, square, bits::Flips(square, p.own, p.opponent));
}

TEST(BookSymmetry, EachSymmetryMovesEveryCellWhereItShould) {
  // symmetry -> where cell (x, y) goes: bit 0 mirrors x, bit 1 mirrors y,
  // bit 2 then swaps x and y.
  for (int symmetry = 0; symmetry < 8; ++symmetry) {
    for (int square = 0; square < 64; ++square) {
      int x = square % 8, y = square / 8;
      if (symmetry & 1) x = 7 - x;
      if (symmetry & 2) y = 7 - y;
      if (symmetry & 4) std::swap(x, y);
      const Position image = sharpmind::Transformed({bits::Bit(square), 0}, symmetry);
      EXPECT_EQ(image.own, bits::Bit(8 * y + x)) << "symmetry " << symmetry << ", cell " << square;
      EXPECT_EQ(image.opponent, 0u);
    }
  }
}

TEST(BookSymmetry, AllImagesOfAPositionShareOneCanonicalForm) {
  std::mt19937 random(3);
  for (int game = 0; game < 20; ++game) {
    const Position p = sharpmind::PlayRandomlyTo(sharpmind::StartPosition(), 50, random);
    const Position canonical = sharpmind::Canonical(p);
    bool isAnImage = false;
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
      const Position image = sharpmind::Transformed(p, symmetry);
      EXPECT_EQ(sharpmind::Canonical(image), canonical) << "game " << game;
      isAnImage = isAnImage || image == canonical;
    }
    EXPECT_TRUE(isAnImage) << "game " << game;
  }
}

// Book positions are openings (the start and the positions of its first
// moves), no cell on both sides, each in its canonical orientation.
TEST(BuiltinBook, HoldsCanonicalOpeningPositionsWithValuesInRange) {
  const auto& entries = OpeningBook::Builtin().Entries();
  ASSERT_GT(entries.size(), 100u);
  for (const sharpmind::BookEntry& e : entries) {
    const Position p{e.own, e.opponent};
    EXPECT_EQ(e.own & e.opponent, 0u);
    EXPECT_EQ(sharpmind::Canonical(p), p);
    EXPECT_GE(64 - p.Empties(), 4);
    EXPECT_LE(64 - p.Empties(), 16);
    EXPECT_LT(std::abs(e.value), sharpmind::kEvalLimit);
  }
}

// Following the book from the start with different draws: every move is
// legal and within the margin of the best, the value is the best move's,
// the book carries a game several moves deep, and the games differ.
TEST(BuiltinBook, PlaysLegalNearBestMovesThatVaryFromGameToGame) {
  const OpeningBook& book = OpeningBook::Builtin();
  constexpr int kMargin = 1 * sharpmind::kEvalScale;
  std::set<std::string> lines;
  std::mt19937_64 random(8);
  int shortest = 60;
  for (int game = 0; game < 30; ++game) {
    Position p = sharpmind::StartPosition();
    std::string line;
    for (;;) {
      const OpeningBook::Move move = book.Choose(p, kMargin, random());
      if (move.square == sharpmind::kNoMove) break;
      ASSERT_TRUE(p.Moves() & bits::Bit(move.square)) << line;
      int best = -sharpmind::kEvalLimit;
      for (Board rest = p.Moves(); rest != 0; rest &= rest - 1) {
        int child;
        ASSERT_TRUE(book.FindLineValue(Play(p, std::countr_zero(rest)), child)) << line;
        best = std::max(best, -child);
      }
      int chosen;
      ASSERT_TRUE(book.FindLineValue(Play(p, move.square), chosen));
      EXPECT_EQ(move.value, best) << line;
      EXPECT_GE(-chosen, best - kMargin) << line;
      char name[3];
      sharpmind::SquareName(move.square, name);
      line += name;
      p = Play(p, move.square);
    }
    shortest = std::min<int>(shortest, static_cast<int>(line.size()) / 2);
    lines.insert(line);
  }
  EXPECT_GE(shortest, 6);
  EXPECT_GE(lines.size(), 5u);
}

// A book whose stored values favour one of white's three replies to the
// first move, while the book's deeper positions below that reply show it
// bad: the choice and its margin follow the deeper positions, and the line
// values carry them up to the start; replies without positions below them
// keep their stored values.
TEST(BookLines, ChooseByTheDeepestPositionsBelowAMove) {
  constexpr int kDisc = sharpmind::kEvalScale;
  const Position start = sharpmind::StartPosition();
  const Position first = Play(start, Cell("f5"));
  const Position perpendicular = Play(first, Cell("d6"));
  const Position parallel = Play(first, Cell("f4"));
  const Position diagonal = Play(first, Cell("f6"));
  // Values for the side to move: black after the replies, white below.
  std::vector<sharpmind::BookEntry> entries{{start.own, start.opponent, 0},
                                            {first.own, first.opponent, 0},
                                            {perpendicular.own, perpendicular.opponent, -3 * kDisc},
                                            {parallel.own, parallel.opponent, -1 * kDisc},
                                            {diagonal.own, diagonal.opponent, 1 * kDisc}};
  const OpeningBook shallow(entries);
  EXPECT_EQ(shallow.Choose(first, 0, 0).square, Cell("d6"));

  for (Board rest = perpendicular.Moves(); rest != 0; rest &= rest - 1) {
    const Position below = Play(perpendicular, std::countr_zero(rest));
    entries.push_back({below.own, below.opponent, -4 * kDisc});
  }
  const OpeningBook deep(entries);
  const OpeningBook::Move reply = deep.Choose(first, 0, 0);
  EXPECT_EQ(reply.square, Cell("f4"));
  EXPECT_EQ(reply.value, 1 * kDisc);
  const struct {
    Position p;
    int stored, line;
  } cases[] = {{perpendicular, -3 * kDisc, 4 * kDisc},
               {parallel, -1 * kDisc, -1 * kDisc},
               {diagonal, 1 * kDisc, 1 * kDisc},
               {first, 0, 1 * kDisc},
               {start, 0, -1 * kDisc}};
  for (const auto& c : cases) {
    int stored = 99, line = 99;
    ASSERT_TRUE(deep.Find(c.p, stored));
    ASSERT_TRUE(deep.FindLineValue(c.p, line));
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(line, c.line);
  }
  // Within 2.5 discs of the best line: the two replies without the one that
  // looked best before the deeper positions.
  std::set<int> replies;
  for (uint64_t draw = 0; draw < 12; ++draw) {
    replies.insert(deep.Choose(first, 5 * kDisc / 2, draw).square);
  }
  EXPECT_EQ(replies, (std::set<int>{Cell("f4"), Cell("f6")}));
}

// The values are those of the search the book names (slow: a full-budget
// search each, so only a few entries, and not in the sanitizer builds).
TEST(BuiltinBookValues, AreWhatTheSearchGives) {
  const auto& entries = OpeningBook::Builtin().Entries();
  sharpmind::TranspositionTable table(19);
  for (size_t i : {size_t{0}, entries.size() / 2, entries.size() - 1}) {
    const Position p{entries[i].own, entries[i].opponent};
    EXPECT_EQ(sharpmind::SearchBookValue(p, table), entries[i].value) << "entry " << i;
  }
}

TEST(BookBuilder, ValuesEveryPositionBySearchAndCoversTheExpandedOnes) {
  const trainer::BookOptions options{.plies = 2, .marginDiscs = 3, .threads = 3, .nodes = 20'000};
  const auto entries = trainer::BuildBook(options);
  const OpeningBook book(entries);
  sharpmind::TranspositionTable table(16);
  for (const sharpmind::BookEntry& e : entries) {
    EXPECT_EQ(sharpmind::SearchBookValue({e.own, e.opponent}, table, options.nodes), e.value);
  }
  // The start and its one canonical reply are expanded, so the book chooses
  // there; past the plies it does not.
  const Position start = sharpmind::StartPosition();
  EXPECT_NE(book.Choose(start, 0, 0).square, sharpmind::kNoMove);
  const Position second = Play(start, book.Choose(start, 0, 0).square);
  const int reply = book.Choose(second, 0, 0).square;
  ASSERT_NE(reply, sharpmind::kNoMove);
  EXPECT_EQ(book.Choose(Play(second, reply), 0, 0).square, sharpmind::kNoMove);
  // The same book whatever the number of threads.
  trainer::BookOptions oneThread = options;
  oneThread.threads = 1;
  const auto again = trainer::BuildBook(oneThread);
  ASSERT_EQ(again.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(again[i].own, entries[i].own);
    EXPECT_EQ(again[i].value, entries[i].value);
  }
}

TEST(BookLevels, OnlyTheLevelsAboveTheBeatableOnePlayFromTheBook) {
  sharpmind::Thinker thinker;
  const Position start = sharpmind::StartPosition();
  EXPECT_FALSE(thinker.Think(start, sharpmind::SettingsForLevel(0)).fromBook);
  for (int level : {1, 2}) {
    const auto choice = thinker.Think(start, sharpmind::SettingsForLevel(level));
    EXPECT_TRUE(choice.fromBook) << "level " << level;
    EXPECT_TRUE(start.Moves() & bits::Bit(choice.move));
    EXPECT_EQ(choice.nodes, 0u);
  }
  // A position no book holds is searched.
  std::mt19937 random(11);
  const Position late = sharpmind::PlayRandomlyTo(start, 40, random);
  sharpmind::LevelSettings settings = sharpmind::SettingsForLevel(1);
  const auto searched = thinker.Think(late, settings, 5000);
  EXPECT_FALSE(searched.fromBook);
  EXPECT_GT(searched.nodes, 0u);
}

}  // namespace
