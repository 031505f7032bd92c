// SPDX-License-Identifier: MIT
// A position solved by several threads together on one table: the same exact
// value as one thread, and a best move that reaches it, on the test set's
// positions (which pass through the shared table, the threads' bucket locks
// and the moves put off because another thread is on them); and the think of
// the game's analysis built on it, which can be stopped in the middle.
#include <gtest/gtest.h>

#include <atomic>

#include "EndgamePositions.h"
#include "sharpmind/SolveLines.h"
#include "sharpmind/ThreadedThink.h"

namespace {

using sharpmind::Board;
using sharpmind::Position;
namespace bits = valdora::bits;

TEST(ParallelSolve, GivesTheValuesOfOneThreadAndMovesThatReachThem) {
  const auto positions = LoadEndgamePositions(SHARPMIND_ENDGAME_POSITIONS);
  sharpmind::TranspositionTable shared(18);
  sharpmind::TranspositionTable single(18);
  int solved = 0;
  for (const EndgamePosition& p : positions) {
    if (p.empties > MaxEmpties()) continue;
    const std::string where = "position " + std::to_string(p.number);
    for (const int threads : {2, 4}) {
      const sharpmind::SolvedLine together = sharpmind::SolvePosition(p.position, shared, threads);
      EXPECT_EQ(together.score, p.value) << where << " on " << threads << " threads";
      ASSERT_NE(together.move, sharpmind::kNoMove) << where;
      const Board flips = bits::Flips(together.move, p.position.own, p.position.opponent);
      ASSERT_NE(flips, 0u) << where << ": the move is not legal";
      // Its value, solved alone on one thread, is the position's.
      const Position next = sharpmind::AfterMove(p.position, together.move, flips);
      EXPECT_EQ(-sharpmind::SolvePosition(next, single).score, p.value)
          << where << " on " << threads << " threads: the move falls short";
    }
    ++solved;
  }
  EXPECT_GT(solved, 0);
}

// The positions around the search itself: a side that must pass, a finished
// game, and one move for eight threads.
TEST(ParallelSolve, PassesAndFinishedGamesAsOnOneThread) {
  sharpmind::TranspositionTable table(16);
  const Board all = ~Board{0};
  struct Case {
    const char* what;
    Position position;
  };
  const Case cases[] = {
      // White to move on g8 alone cannot play; black takes f8 and all 64.
      {"pass", {bits::Bit(62), all & ~bits::Bit(61) & ~bits::Bit(62)}},
      {"game over", {all & ~bits::Bit(0), 0}},
      {"one empty", {all & ~bits::Bit(0) & ~bits::Bit(1), bits::Bit(1)}},
  };
  for (const Case& c : cases) {
    const sharpmind::SolvedLine alone = sharpmind::SolvePosition(c.position, table, 1);
    const sharpmind::SolvedLine together = sharpmind::SolvePosition(c.position, table, 8);
    EXPECT_EQ(together.score, alone.score) << c.what;
    EXPECT_EQ(together.move, alone.move) << c.what;
    EXPECT_EQ(together.passes, alone.passes) << c.what;
  }
}

// The analysis's think: the test set's exact values at 強い, where it solves
// by itself, and at 弱い, which solves only because the caller asks for it.
TEST(ThreadedThink, GivesTheExactValuesWhereTheLevelOrTheCallerSolves) {
  const auto positions = LoadEndgamePositions(SHARPMIND_ENDGAME_POSITIONS);
  sharpmind::Thinker thinker;
  sharpmind::ThreadedSolveTable table;
  const auto never = [] { return false; };
  int solved = 0;
  for (const EndgamePosition& p : positions) {
    if (p.empties > MaxEmpties()) continue;
    const std::string where = "position " + std::to_string(p.number);
    struct Way {
      int level;
      int exactEmpties;
    };
    for (const Way way : {Way{2, 0}, Way{0, 64}}) {
      const auto choice = sharpmind::ThinkOnThreads(thinker, table, p.position,
                                                    sharpmind::SettingsForLevel(way.level), 0, 4,
                                                    way.exactEmpties, never);
      ASSERT_TRUE(choice.has_value()) << where;
      EXPECT_TRUE(choice->exact) << where << " at level " << way.level;
      EXPECT_EQ(choice->value, p.value) << where << " at level " << way.level;
      EXPECT_NE(bits::Flips(choice->move, p.position.own, p.position.opponent), 0u) << where;
    }
    ++solved;
  }
  EXPECT_GT(solved, 0);
}

TEST(ThreadedThink, AStopEndsAHardSolveAndTheTableStaysSound) {
  // 24 empties: seconds of work for four threads, asked to stop at the first
  // question, two milliseconds in.
  const EndgamePosition hard = LoadEndgamePositions(SHARPMIND_SELFPLAY_ENDGAMES).front();
  sharpmind::Thinker thinker;
  sharpmind::ThreadedSolveTable table;
  std::atomic<int> asked = 0;
  const auto stopped = sharpmind::ThinkOnThreads(thinker, table, hard.position,
                                                 sharpmind::SettingsForLevel(2), 0, 4, 64, [&] {
                                                   ++asked;
                                                   return true;
                                                 });
  EXPECT_FALSE(stopped.has_value());
  EXPECT_GE(asked.load(), 1);
  // What the stopped threads left in the table are proven bounds only.
  for (const EndgamePosition& p : LoadEndgamePositions(SHARPMIND_ENDGAME_POSITIONS)) {
    if (p.empties > 14) continue;
    const auto choice = sharpmind::ThinkOnThreads(
        thinker, table, p.position, sharpmind::SettingsForLevel(2), 0, 4, 0, [] { return false; });
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->value, p.value) << "position " << p.number;
  }
}

}  // namespace
