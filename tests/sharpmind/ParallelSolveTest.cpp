// SPDX-License-Identifier: MIT
// A position solved by several threads together on one table: the same exact
// value as one thread, and a best move that reaches it, on the test set's
// positions (which pass through the shared table, the threads' bucket locks
// and the moves put off because another thread is on them).
#include <gtest/gtest.h>

#include "EndgamePositions.h"
#include "sharpmind/SolveLines.h"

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

}  // namespace
