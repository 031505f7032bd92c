// SPDX-License-Identifier: MIT
// What a full bucket of the table gives up for a new position: within one
// search the shallower result, but after NewSearch a result of an earlier
// search first, however deep, since the moves of a game leave deep results
// behind that the next moves never reach again.
#include <gtest/gtest.h>

#include "sharpmind/TranspositionTable.h"

namespace {

using sharpmind::Position;
using sharpmind::TranspositionTable;

// Three different positions; a table of two entries has one bucket, so they
// all meet there.
const Position kA{0x0000000810000000ULL, 0x0000001008000000ULL};
const Position kB{0x0000000818000000ULL, 0x0000001000000000ULL};
const Position kC{0x0000000010000000ULL, 0x0000001c08000000ULL};

void StoreExact(TranspositionTable& table, const Position& p, int depth) {
  table.Store(p, depth, -100, 100, 0, 19);
}

TEST(TranspositionTable, AFullBucketKeepsTheDeeperResultWithinASearch) {
  TranspositionTable table(1);
  StoreExact(table, kA, 12);
  StoreExact(table, kB, 3);
  StoreExact(table, kC, 5);
  EXPECT_NE(table.Find(kA), nullptr);
  EXPECT_EQ(table.Find(kB), nullptr);
  ASSERT_NE(table.Find(kC), nullptr);
  EXPECT_EQ(table.Find(kC)->depth, 5);
}

TEST(TranspositionTable, AFullBucketGivesUpAnEarlierSearchsResultFirst) {
  TranspositionTable table(1);
  StoreExact(table, kA, 12);
  table.NewSearch();
  StoreExact(table, kB, 3);
  StoreExact(table, kC, 5);
  EXPECT_EQ(table.Find(kA), nullptr);
  EXPECT_NE(table.Find(kB), nullptr);
  EXPECT_NE(table.Find(kC), nullptr);
}

TEST(TranspositionTable, AResultFoundAgainCountsAsTheCurrentSearchs) {
  // A is stored again in the new search at a lower depth: its deeper result
  // stays and is now the current search's, so B, the old one, goes although
  // it is deeper still.
  TranspositionTable table(1);
  StoreExact(table, kA, 10);
  StoreExact(table, kB, 12);
  table.NewSearch();
  StoreExact(table, kA, 4);
  StoreExact(table, kC, 5);
  ASSERT_NE(table.Find(kA), nullptr);
  EXPECT_EQ(table.Find(kA)->depth, 10);
  EXPECT_EQ(table.Find(kB), nullptr);
  EXPECT_NE(table.Find(kC), nullptr);
}

}  // namespace
