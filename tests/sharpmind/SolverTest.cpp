// SPDX-License-Identifier: MIT
// The exact endgame search: the test set's values, and agreement with a
// plain minimax over every move on random positions with few empties (where
// passes, the last-cells code and the cut-offs all come into play).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

#include "EndgamePositions.h"
#include "sharpmind/EndgameSolver.h"
#include "sharpmind/LastFlips.h"
#include "sharpmind/SolveLines.h"
#include "sharpmind/Stability.h"
#include "sharpmind/Thinker.h"

namespace {

using sharpmind::Board;
using sharpmind::Position;
namespace bits = valdora::bits;

TEST(Solver, FindsTheExactValueAndABestMoveOfTheTestPositions) {
  const auto positions = LoadEndgamePositions(SHARPMIND_ENDGAME_POSITIONS);
  sharpmind::TranspositionTable table(20);
  int solved = 0;
  for (const EndgamePosition& p : positions) {
    const int empties = p.position.Empties();
    if (empties > MaxEmpties() || empties < MinEmpties()) continue;
    const sharpmind::SolvedLine result = sharpmind::SolvePosition(p.position, table);
    char move[3];
    sharpmind::SquareName(result.move, move);
    EXPECT_EQ(result.score, p.value) << "position " << p.number;
    EXPECT_NE(("," + p.bestMoves + ",").find(std::string(",") + move + ","), std::string::npos)
        << "position " << p.number << ": " << move << " is not among " << p.bestMoves;
    ++solved;
  }
  EXPECT_GT(solved, 0) << "no test position within " << MinEmpties() << "-" << MaxEmpties();
}

// Minimax over every legal move, passes included, without any pruning.
int PlainValue(Board own, Board opponent, bool passed = false) {
  const Board moves = bits::LegalMoves(own, opponent);
  if (moves == 0) {
    if (passed) return sharpmind::FinalScore(own, opponent);
    return -PlainValue(opponent, own, true);
  }
  int best = -65;
  for (Board rest = moves; rest != 0; rest &= rest - 1) {
    const int square = std::countr_zero(rest);
    const Board flips = bits::Flips(square, own, opponent);
    best = std::max(best, -PlainValue(opponent & ~flips, own | flips | bits::Bit(square), false));
  }
  return best;
}

// Random play from the start to `empties` empty cells (the game may end
// sooner; such positions are kept too, they test the game-over scores).
Position RandomPosition(std::mt19937& random, int empties) {
  Position p = sharpmind::StartPosition();
  while (p.Empties() > empties) {
    Board moves = p.Moves();
    if (moves == 0) {
      if (sharpmind::AfterPass(p).Moves() == 0) break;
      p = sharpmind::AfterPass(p);
      continue;
    }
    const int square = sharpmind::RandomSquare(moves, random);
    p = sharpmind::AfterMove(p, square, bits::Flips(square, p.own, p.opponent));
  }
  return p;
}

// Both position files (the FFO set, and the harder self-play set that the
// solver benchmark reads) load, each line's board writes back as it was
// read, and the counts of empties agree with the boards.
TEST(Solver, PositionFilesReadAndWriteBack) {
  for (const char* path : {SHARPMIND_ENDGAME_POSITIONS, SHARPMIND_SELFPLAY_ENDGAMES}) {
    const auto positions = LoadEndgamePositions(path);
    EXPECT_FALSE(positions.empty()) << path;
    for (const EndgamePosition& p : positions) {
      const char side = p.line.back();
      EXPECT_EQ(sharpmind::FormatPositionLine({p.position, side}), p.line)
          << path << " #" << p.number;
      EXPECT_EQ(p.position.Empties(), p.empties) << path << " #" << p.number;
    }
  }
  for (const EndgamePosition& p : LoadEndgamePositions(SHARPMIND_SELFPLAY_ENDGAMES)) {
    EXPECT_GE(p.empties, 24) << "#" << p.number;
    EXPECT_LE(p.empties, 28) << "#" << p.number;
  }
}

TEST(Solver, AgreesWithPlainMinimaxInEveryWindow) {
  std::mt19937 random(11);
  sharpmind::TranspositionTable table(16);
  sharpmind::EndgameSolver solver(table);
  struct Window {
    int alpha;
    int beta;
  };
  const Window windows[] = {{-64, 64}, {-1, 1}, {0, 64}, {-64, 0}, {3, 9}, {-20, -10}};
  for (int game = 0; game < 120; ++game) {
    const Position p = RandomPosition(random, 1 + game % 11);
    const int value = PlainValue(p.own, p.opponent);
    for (const Window w : windows) {
      table.Clear();
      sharpmind::SearchControl control(~uint64_t{0}, 0);
      const auto result = solver.Solve(p, w.alpha, w.beta, control);
      ASSERT_TRUE(result.complete);
      const std::string where = "game " + std::to_string(game) + " window (" +
                                std::to_string(w.alpha) + "," + std::to_string(w.beta) + ")";
      if (value <= w.alpha) {
        EXPECT_LE(result.score, w.alpha) << where;
        EXPECT_GE(result.score, value) << where;
      } else if (value >= w.beta) {
        EXPECT_GE(result.score, w.beta) << where;
        EXPECT_LE(result.score, value) << where;
      } else {
        EXPECT_EQ(result.score, value) << where;
      }
      // The move reaches the value whenever the value is inside the window.
      if (value > w.alpha && value < w.beta && result.move != sharpmind::kNoMove) {
        const Board flips = bits::Flips(result.move, p.own, p.opponent);
        ASSERT_NE(flips, 0u) << where;
        const Position next = sharpmind::AfterMove(p, result.move, flips);
        EXPECT_EQ(-PlainValue(next.own, next.opponent), value) << where;
      }
    }
  }
}

// The solve without a win/loss/draw search first, from 18 empties up in a
// first window around a middle-game guess: the test set's values (won and
// lost ones, where the proof of the sign is what it leaves out) and a best
// move, also when the table already holds an earlier solve's bounds.
TEST(Solver, SolvesFromAGuessWithoutTheWinLossProof) {
  const auto positions = LoadEndgamePositions(SHARPMIND_ENDGAME_POSITIONS);
  sharpmind::TranspositionTable table(18);
  sharpmind::EndgameSolver solver(table);
  int solved = 0;
  for (const EndgamePosition& p : positions) {
    if (p.number != 23 && p.number != 27 && p.number != 29 && p.number != 31) continue;
    ASSERT_GE(p.empties, 18) << "position " << p.number;
    table.Clear();
    for (const char* run : {"fresh table", "table of the first run"}) {
      const std::string where = "position " + std::to_string(p.number) + ", " + run;
      sharpmind::SearchControl control(~uint64_t{0}, 0);
      const auto result = solver.SolveValue(p.position, control);
      ASSERT_TRUE(result.complete) << where;
      EXPECT_FALSE(result.signOnly) << where;
      EXPECT_EQ(result.score, p.value) << where;
      char move[3];
      sharpmind::SquareName(result.move, move);
      EXPECT_NE(("," + p.bestMoves + ",").find(std::string(",") + move + ","), std::string::npos)
          << where << ": " << move << " is not among " << p.bestMoves;
    }
    ++solved;
  }
  EXPECT_EQ(solved, 4);
}

TEST(Solver, StableStonesAreNeverTurned) {
  // Every stone called stable keeps its colour through random play to the end.
  std::mt19937 random(5);
  for (int game = 0; game < 200; ++game) {
    Position p = RandomPosition(random, 20 + game % 30);
    const Board stable = sharpmind::StableStones(p.own, p.opponent);
    bool ownToMove = true;
    for (;;) {
      Board moves = p.Moves();
      if (moves == 0) {
        if (sharpmind::AfterPass(p).Moves() == 0) break;
        p = sharpmind::AfterPass(p);
        ownToMove = !ownToMove;
        continue;
      }
      const int square = sharpmind::RandomSquare(moves, random);
      p = sharpmind::AfterMove(p, square, bits::Flips(square, p.own, p.opponent));
      ownToMove = !ownToMove;
    }
    const Board firstSide = ownToMove ? p.own : p.opponent;
    EXPECT_EQ(stable & firstSide, stable) << "game " << game;
  }
}

// The table count of the last move's stones equals the stones that move
// turns, on every cell (edges, corners and the short diagonals) and for
// boards of every mix of colours.
TEST(Solver, CountsTheLastMovesTurnedStonesLikeTheMoveItself) {
  std::mt19937_64 random(3);
  for (int square = 0; square < 64; ++square) {
    for (int trial = 0; trial < 400; ++trial) {
      // Sparse, dense and even mixes of the mover's stones.
      Board own = random();
      if (trial % 3 == 1) own &= random();
      if (trial % 3 == 2) own |= random();
      own &= ~bits::Bit(square);
      const Board opponent = ~own & ~bits::Bit(square);
      ASSERT_EQ(sharpmind::LastMoveTurns(own, square),
                bits::Count(bits::Flips(square, own, opponent)))
          << "cell " << square << " own " << std::hex << own;
    }
  }
}

TEST(Solver, StopsWhenItsNodeBudgetRunsOut) {
  const auto positions = LoadEndgamePositions(SHARPMIND_ENDGAME_POSITIONS);
  sharpmind::TranspositionTable table(16);
  sharpmind::EndgameSolver solver(table);
  sharpmind::SearchControl control(5000, 0);
  // Position 38 takes hundreds of millions of nodes.
  const auto hard = std::find_if(positions.begin(), positions.end(),
                                 [](const EndgamePosition& p) { return p.number == 38; });
  ASSERT_NE(hard, positions.end());
  const auto result = solver.SolveExact(hard->position, control);
  EXPECT_FALSE(result.complete);
  EXPECT_LE(control.Nodes(), 5000u + 100u);
}

// A budget that ends after the win/loss/draw proof but before the exact
// value leaves a proven move and only the sign of its score: the solver says
// so, and a think neither calls that score exact nor gives it as the value.
TEST(Solver, ABudgetEndingAfterTheWinLossProofGivesNoExactValue) {
  constexpr int kTableLog2 = 19;  // as the think's own tables
  const auto positions = LoadEndgamePositions(SHARPMIND_ENDGAME_POSITIONS);
  bool checked = false;
  for (const EndgamePosition& p : positions) {
    const int empties = p.position.Empties();
    if (empties > MaxEmpties() || empties < std::max(MinEmpties(), 14) || std::abs(p.value) < 4)
      continue;
    const auto nodesOf = [&](bool exact) {
      sharpmind::TranspositionTable table(kTableLog2);
      sharpmind::EndgameSolver solver(table);
      sharpmind::SearchControl control(~uint64_t{0}, 0);
      if (exact) {
        EXPECT_EQ(solver.SolveExact(p.position, control).score, p.value);
      } else {
        solver.Solve(p.position, -1, 1, control);
      }
      return control.Nodes();
    };
    const uint64_t proofNodes = nodesOf(false);
    const uint64_t exactNodes = nodesOf(true);
    if (exactNodes < proofNodes + 2000) continue;
    const uint64_t budget = proofNodes + (exactNodes - proofNodes) / 2;

    sharpmind::TranspositionTable table(kTableLog2);
    sharpmind::EndgameSolver solver(table);
    sharpmind::SearchControl control(budget, 0);
    const auto proof = solver.SolveExact(p.position, control);
    EXPECT_TRUE(proof.complete) << "position " << p.number;
    EXPECT_TRUE(proof.signOnly) << "position " << p.number;
    EXPECT_EQ(proof.score > 0, p.value > 0) << "position " << p.number;

    sharpmind::Thinker thinker;
    const auto choice = thinker.Think(p.position, sharpmind::SettingsForLevel(2), budget);
    EXPECT_FALSE(choice.exact) << "position " << p.number;
    EXPECT_EQ(choice.move, proof.move) << "position " << p.number;
    EXPECT_EQ(choice.value > 0, p.value > 0) << "position " << p.number;
    EXPECT_GE(std::abs(choice.value), 2) << "position " << p.number << ": the proof's bound";
    checked = true;
    break;
  }
  EXPECT_TRUE(checked) << "no test position within " << MinEmpties() << "-" << MaxEmpties();
}

}  // namespace
