// SPDX-License-Identifier: MIT
// The values kept with the moves of the game: they hold for the moves they
// were given for, through take back and replay, and go with another move.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "record/MoveRecord.h"

namespace {

using Values = std::vector<std::optional<double>>;

const std::vector<RecordedMove> kOpening = {
    {Cell::Black, 5, 4}, {Cell::White, 3, 5}, {Cell::Black, 2, 2}, {Cell::White, 3, 2}};

TEST(MoveRecordEvaluations, HoldWhileTheRecordBeginsWithTheirMoves) {
  MoveRecord record;
  record.Assign(kOpening);
  EXPECT_EQ(record.Evaluations(), Values(4)) << "none before any is given";
  record.SetEvaluations(kOpening, {1.0, -2.0, std::nullopt, 4.0});
  EXPECT_EQ(record.Evaluations(), (Values{1.0, -2.0, std::nullopt, 4.0}));

  // Taken back and played again, they come back with their moves.
  ASSERT_TRUE(record.TakeBackLastMoveOf(Cell::Black));
  EXPECT_EQ(record.Evaluations(), (Values{1.0, -2.0}));
  record.ReplayTurnOf(Cell::Black);
  EXPECT_EQ(record.Evaluations(), (Values{1.0, -2.0, std::nullopt, 4.0}));

  // A move the values were not given for: they end before it.
  ASSERT_TRUE(record.TakeBackLastMoveOf(Cell::Black));
  record.Append({Cell::Black, 4, 5});
  record.Append({Cell::White, 3, 2});
  EXPECT_EQ(record.Evaluations(), (Values{1.0, -2.0, std::nullopt, std::nullopt}));
  // A move beyond them has none.
  record.Append({Cell::Black, 2, 3});
  EXPECT_EQ(record.Evaluations().size(), 5u);

  record.Clear();
  record.Assign(kOpening);
  EXPECT_EQ(record.Evaluations(), Values(4)) << "a new game has none";
}

TEST(MoveRecordEvaluations, FewerValuesThanMovesLeaveTheRestWithout) {
  MoveRecord record;
  record.Assign(kOpening);
  record.SetEvaluations(kOpening, {3.0});
  EXPECT_EQ(record.Evaluations(), (Values{3.0, std::nullopt, std::nullopt, std::nullopt}));
}

}  // namespace
