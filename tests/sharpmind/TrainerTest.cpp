// SPDX-License-Identifier: MIT
// The trainer's self-play and fit, on a few short games: the exact labels of
// a game must agree with each other move by move (the solver plays the move
// it values) and end in the true final result, a game must follow from its
// seed, the fit must lower the error of the evaluation on the exact labels
// by far, and give the same weights on several threads as on one.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "sharpmind-train/Fit.h"
#include "sharpmind-train/SelfPlay.h"
#include "sharpmind/Evaluation.h"
#include "sharpmind/Patterns.h"

namespace {

constexpr trainer::SelfPlayOptions kPlay{14, 10, 300};

using sharpmind::Board;
namespace bits = sharpmind::bits;
using trainer::MobilityOnlyWeights;

// The exact final disc difference for the side to move, by trying every
// line: a reference for the labels that shares no code with the solver.
int BruteForceValue(Board own, Board opponent, bool passed = false) {
  const Board moves = bits::LegalMoves(own, opponent);
  if (moves == 0) {
    if (passed) return sharpmind::FinalScore(own, opponent);  // neither side can move
    return -BruteForceValue(opponent, own, true);
  }
  int best = -65;
  for (Board rest = moves; rest != 0; rest &= rest - 1) {
    const int square = std::countr_zero(rest);
    const Board flips = bits::Flips(square, own, opponent);
    best = std::max(best, -BruteForceValue(opponent & ~flips, own | flips | bits::Bit(square)));
  }
  return best;
}

std::vector<std::vector<trainer::Sample>> PlayGames(int count) {
  const sharpmind::Evaluator evaluator(MobilityOnlyWeights());
  std::vector<std::vector<trainer::Sample>> games;
  for (int g = 0; g < count; ++g) games.push_back(trainer::PlayGame(evaluator, kPlay, 1000 + g));
  return games;
}

// The root-mean-square error of `weights` over the exactly labelled samples.
double ExactRmsError(const std::vector<std::vector<trainer::Sample>>& games,
                     const std::vector<float>& weights) {
  const sharpmind::Evaluator evaluator(weights);
  double squares = 0;
  int count = 0;
  for (const auto& game : games) {
    for (const trainer::Sample& s : game) {
      if (!s.exact) continue;
      const double error = s.label - evaluator.Evaluate(s.position) / double(sharpmind::kEvalScale);
      squares += error * error;
      ++count;
    }
  }
  return std::sqrt(squares / count);
}

TEST(SelfPlay, ExactLabelsAgreeAlongTheGameAndTheGameFollowsFromItsSeed) {
  const auto games = PlayGames(12);
  for (const auto& game : games) {
    ASSERT_FALSE(game.empty());
    int exactCount = 0;
    for (size_t i = 0; i < game.size(); ++i) {
      const trainer::Sample& s = game[i];
      EXPECT_EQ(s.exact, s.empties <= kPlay.exactEmpties) << "ply " << i;
      EXPECT_EQ(s.empties, s.position.Empties());
      if (!s.exact) continue;
      ++exactCount;
      if (i + 1 < game.size()) {
        // Best play keeps the value: the next position's label, seen from
        // this side, is this one's (after a pass the same side moves again).
        const trainer::Sample& next = game[i + 1];
        const float seenHere = next.blackToMove == s.blackToMove ? next.label : -next.label;
        EXPECT_EQ(seenHere, s.label) << "ply " << i;
      }
    }
    EXPECT_GT(exactCount, 5);
    // The chain of agreeing labels is anchored at the end of the game.
    const trainer::Sample& last = game.back();
    ASSERT_TRUE(last.exact);
    ASSERT_LE(last.empties, 8);
    EXPECT_EQ(last.label, BruteForceValue(last.position.own, last.position.opponent));
  }
  const auto again = PlayGames(2);
  for (size_t i = 0; i < games[1].size(); ++i) {
    ASSERT_LT(i, again[1].size());
    EXPECT_EQ(again[1][i].position, games[1][i].position);
  }
}

TEST(Fit, LowersTheErrorOnTheExactLabelsByFar) {
  const auto games = PlayGames(40);
  std::vector<float> weights = MobilityOnlyWeights();
  const double before = ExactRmsError(games, weights);
  trainer::FitAllStages(games, weights, {4, 1, false});
  const double after = ExactRmsError(games, weights);
  EXPECT_LT(after, 0.8 * before) << "before " << before << ", after " << after;
}

TEST(Fit, ThreadsShareEachPassWithoutChangingTheResult) {
  const auto games = PlayGames(60);
  const std::vector<float> start = MobilityOnlyWeights();
  std::vector<float> one = start;
  std::vector<float> four = start;
  trainer::FitAllStages(games, one, {4, 1, false});
  trainer::FitAllStages(games, four, {4, 4, false});
  ASSERT_EQ(one.size(), four.size());
  size_t moved = 0;
  for (size_t k = 0; k < one.size(); ++k) {
    // Only the order of the sums differs.
    ASSERT_NEAR(one[k], four[k], 1e-3) << "weight " << k;
    moved += one[k] != start[k];
  }
  EXPECT_GT(moved, 1000u);
}

}  // namespace
