// SPDX-License-Identifier: MIT
// Analysis through sharpmind's threaded think: the values of an endgame
// position and of each of its moves are the exact values that one thread of
// the solver gives, a stop ends a solve in the middle and leaves the copy
// able to go on, and a routine without the entry answers through the five
// contract entries as before.
#include <gtest/gtest.h>

#include <atomic>

#include "AnalysisFixture.h"
#include "analysis/Analyst.h"
#include "analysis/GameReview.h"
#include "analysis/RoutineCopy.h"
#include "sharpmind/SolveLines.h"

namespace {

using analysistest::CellsAfter;
using analysistest::RecordedGames;

constexpr int32_t kStrong = 2;  // sharpmind solves exactly from 22 empties
constexpr int32_t kThreads = 4;
const auto kNever = [] { return false; };

// One thread of sharpmind's own solver on the cells, `side` to move.
int32_t SolvedOnOneThread(const std::array<int32_t, 64>& cells, Cell side) {
  sharpmind::Position p;
  for (int i = 0; i < 64; ++i) {
    if (cells[i] == CellCode(side)) p.own |= sharpmind::Board{1} << i;
    if (cells[i] == CellCode(Opponent(side))) p.opponent |= sharpmind::Board{1} << i;
  }
  static sharpmind::TranspositionTable table(20);
  return sharpmind::SolvePosition(p, table, 1).score;
}

TEST(ThreadedThink, SharpmindsValuesAreThoseOfOneThreadOfItsSolver) {
  RoutineCopy copy = OpenRoutineCopy(SHARPMIND_PATH);
  ASSERT_TRUE(copy.engine) << copy.failure;
  ASSERT_TRUE(copy.engine->HasThreadedThink());
  PositionAnalysis analysis(*copy.engine);
  analysis.UseThreads(kThreads, kNever);
  for (const std::vector<RecordedMove>& game : RecordedGames()) {
    const std::vector<RecordedMove> start = MovesUntilEmpties(game, THREADED_THINK_EMPTIES);
    SCOPED_TRACE(testing::Message() << "after " << start.size() << " moves");
    ASSERT_TRUE(analysis.SetUp(kStrong, start));
    const std::array<int32_t, 64> cells = analysis.Cells();
    const Cell side = analysis.SideToMove();
    const std::optional<MoveValue> best = analysis.BestMove();
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->value, SolvedOnOneThread(cells, side));
    const std::vector<MoveValue> legal = analysis.LegalMoves();
    ASSERT_FALSE(legal.empty());
    for (const MoveValue& move : legal) {
      std::vector<RecordedMove> after = start;
      after.push_back({side, move.x, move.y});
      const std::optional<int32_t> value = analysis.ValueOf(move.x, move.y);
      ASSERT_TRUE(value.has_value());
      EXPECT_EQ(*value, -SolvedOnOneThread(CellsAfter(after), Opponent(side)))
          << SquareName(move.x, move.y);
      if (move.x == best->x && move.y == best->y) {
        EXPECT_EQ(*value, best->value);
      }
      EXPECT_EQ(analysis.Cells(), cells);
    }
  }
}

TEST(ThreadedThink, ThePerfectLineIsExactBeyondTheLevelsOwnHorizon) {
  // In the release build past the 22 empties from which 強い solves by
  // itself, so only the analysis's horizon makes it exact.
  const std::vector<RecordedMove> start =
      MovesUntilEmpties(RecordedGames()[2], THREADED_LINE_EMPTIES);
  RoutineCopy copy = OpenRoutineCopy(SHARPMIND_PATH);
  ASSERT_TRUE(copy.engine) << copy.failure;
  PositionAnalysis analysis(*copy.engine);
  analysis.UseThreads(kThreads, kNever, Analyst::kThreadedLineEmpties);
  const std::optional<std::vector<ReviewedMove>> line = BestLine(analysis, kStrong, start, kNever);
  ASSERT_TRUE(line.has_value());
  ASSERT_FALSE(line->empty());
  const Cell first = line->front().move.colour;
  const int32_t exact = SolvedOnOneThread(CellsAfter(start), first);
  EXPECT_EQ(line->front().best.value, exact);
  // Every move of the line keeps the value, so played out it ends with the
  // margin it promised.
  std::vector<RecordedMove> whole = start;
  for (const ReviewedMove& step : *line) {
    if (step.valued) {
      EXPECT_EQ(step.best.value, step.move.colour == first ? exact : -exact)
          << "move " << whole.size() + 1;
    }
    whole.push_back(step.move);
  }
  EXPECT_EQ(analysistest::ExactValue(CellsAfter(whole), first), exact);
}

TEST(ThreadedThink, AStopEndsTheSolveInTheMiddleAndTheCopyGoesOn) {
  const std::vector<RecordedMove> start =
      MovesUntilEmpties(RecordedGames()[0], THREADED_THINK_EMPTIES + 3);
  RoutineCopy copy = OpenRoutineCopy(SHARPMIND_PATH);
  ASSERT_TRUE(copy.engine) << copy.failure;
  PositionAnalysis analysis(*copy.engine);
  // The routine asks first after two milliseconds, far less than the solve
  // takes: a think that answers did not stop.
  std::atomic<int> asked = 0;
  analysis.UseThreads(kThreads, [&asked] {
    ++asked;
    return true;
  });
  ASSERT_TRUE(analysis.SetUp(kStrong, start));
  const std::array<int32_t, 64> cells = analysis.Cells();
  EXPECT_FALSE(analysis.BestMove().has_value());
  EXPECT_GE(asked.load(), 1);
  const MoveValue first = analysis.LegalMoves().front();
  EXPECT_FALSE(analysis.ValueOf(first.x, first.y).has_value());
  EXPECT_EQ(analysis.Cells(), cells);

  // The same copy, no longer stopped, solves the position.
  analysis.UseThreads(kThreads, kNever);
  const std::optional<MoveValue> best = analysis.BestMove();
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->value, SolvedOnOneThread(cells, analysis.SideToMove()));
}

TEST(ThreadedThink, ARoutineWithoutTheEntryAnswersThroughTheContract) {
  const std::vector<RecordedMove> start = MovesUntilEmpties(RecordedGames()[1], 20);
  RoutineCopy threaded = OpenRoutineCopy(BASEMIND_PATH);
  RoutineCopy plain = OpenRoutineCopy(BASEMIND_PATH);
  ASSERT_TRUE(threaded.engine && plain.engine);
  EXPECT_FALSE(threaded.engine->HasThreadedThink());
  PositionAnalysis viaThreads(*threaded.engine);
  viaThreads.UseThreads(kThreads, [] { return true; });  // nothing to stop
  PositionAnalysis viaContract(*plain.engine);
  ASSERT_TRUE(viaThreads.SetUp(kStrong, start));
  ASSERT_TRUE(viaContract.SetUp(kStrong, start));
  const std::optional<MoveValue> best = viaThreads.BestMove();
  const std::optional<MoveValue> expected = viaContract.BestMove();
  ASSERT_TRUE(best && expected);
  EXPECT_EQ(best->x, expected->x);
  EXPECT_EQ(best->y, expected->y);
  EXPECT_EQ(best->value, expected->value);
  for (const MoveValue& move : viaContract.LegalMoves()) {
    EXPECT_EQ(viaThreads.ValueOf(move.x, move.y), viaContract.ValueOf(move.x, move.y))
        << SquareName(move.x, move.y);
  }
}

}  // namespace
