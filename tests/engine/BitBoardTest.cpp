// SPDX-License-Identifier: MIT
// The shared bit-board core against the reference rules: in positions of
// random games (every stage, passes included) the legal moves and, for each
// of them, the stones turned over must be those the rules give; the
// processor-specific forms must give the plain forms' results.
#include <gtest/gtest.h>

#include <random>

#include "core/BitBoard.h"
#include "reference/ReferenceBoard.h"

namespace {

namespace bits = valdora::bits;

bits::Board StonesOf(const reference::ReferenceBoard& board, int32_t colour) {
  bits::Board stones = 0;
  for (int square = 0; square < 64; ++square) {
    if (board.At(square % 8, square / 8) == colour) stones |= bits::Bit(square);
  }
  return stones;
}

TEST(BitBoard, MovesAndFlipsFollowTheRulesThroughRandomGames) {
  std::mt19937 random(20261218);
  int positions = 0;
  for (int game = 0; game < 400; ++game) {
    auto board = reference::ReferenceBoard::StartPosition();
    int32_t colour = reference::kBlack;
    for (int passes = 0; passes < 2;) {
      const bits::Board own = StonesOf(board, colour);
      const bits::Board opponent = StonesOf(board, reference::Opponent(colour));
      const auto expected = board.LegalMoves(colour);
      bits::Board expectedMoves = 0;
      for (const auto& cell : expected) expectedMoves |= bits::Bit(8 * cell.y + cell.x);
      ASSERT_EQ(bits::LegalMoves(own, opponent), expectedMoves) << "game " << game;
      for (const auto& cell : expected) {
        auto after = board;
        after.Play(colour, cell.x, cell.y);
        const bits::Board turned = StonesOf(after, colour) & opponent;
        ASSERT_EQ(bits::Flips(8 * cell.y + cell.x, own, opponent), turned)
            << "game " << game << " move " << cell.x << "," << cell.y;
      }
      // Empty cells that are not moves turn nothing.
      const bits::Board empty = ~(own | opponent);
      for (bits::Board rest = empty & ~expectedMoves; rest != 0; rest &= rest - 1) {
        ASSERT_EQ(bits::Flips(std::countr_zero(rest), own, opponent), 0u);
      }
      EXPECT_EQ(bits::Count(own | opponent), 64 - bits::Count(empty));
      ++positions;
      if (expected.empty()) {
        ++passes;
      } else {
        passes = 0;
        const auto& move = expected[random() % expected.size()];
        board.Play(colour, move.x, move.y);
      }
      colour = reference::Opponent(colour);
    }
  }
  EXPECT_GT(positions, 400 * 55);
}

// The four-lane forms that the processors with AVX2 run against the plain
// ones, on random boards of every density (sparse ones have long empty
// lines, dense ones long runs of one colour up to the edges) and on every
// empty cell, not only the legal ones.
TEST(BitBoard, FourLaneMovesAndFlipsAreThePlainFormsOnRandomBoards) {
#if defined(VALDORA_VECTOR_BITS)
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "this processor has no AVX2";
  std::mt19937_64 random(26);
  for (int trial = 0; trial < 200000; ++trial) {
    bits::Board occupied = random();
    if (trial % 4 == 1) occupied |= random();
    if (trial % 4 == 2) occupied |= random() | random();
    if (trial % 4 == 3) occupied &= random();
    bits::Board own = occupied & random();
    if (trial % 5 == 4) own &= random();  // few own stones: long opponent runs
    const bits::Board opponent = occupied & ~own;
    ASSERT_EQ(bits::detail::LegalMovesAvx2(own, opponent), bits::LegalMovesByLines(own, opponent))
        << std::hex << "own " << own << " opponent " << opponent;
    for (bits::Board rest = ~occupied; rest != 0; rest &= rest - 1) {
      const int square = std::countr_zero(rest);
      ASSERT_EQ(bits::detail::FlipsAvx2(square, own, opponent),
                bits::FlipsByDirection(square, own, opponent))
          << std::hex << "own " << own << " opponent " << opponent << std::dec << " cell "
          << square;
    }
  }
#else
  GTEST_SKIP() << "no four-lane forms in this build";
#endif
}

TEST(BitBoard, CountMatchesTheNumberOfStones) {
  const bits::Board cases[] = {0,
                               1,
                               bits::Bit(63),
                               ~bits::Board{0},
                               0x8100000000000081ULL,
                               0x5555555555555555ULL,
                               0x0123456789abcdefULL};
  const int counts[] = {0, 1, 1, 64, 4, 32, 32};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(bits::Count(cases[i]), counts[i]) << i;
}

}  // namespace
