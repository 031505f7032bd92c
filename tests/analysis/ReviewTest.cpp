// SPDX-License-Identifier: MIT
// The review of recorded games: near the end sharpmind is exact, so its
// review must give exactly what a search to the end of the test's own gives,
// and a move that throws the game away must be flagged with its true loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "AnalysisFixture.h"
#include "analysis/GameReview.h"
#include "analysis/RoutineCopy.h"

namespace {

using analysistest::CellsAfter;
using analysistest::ExactValue;
using analysistest::ExactValueAfterMove;
using analysistest::RecordedGames;

constexpr int32_t kNormal = 1;
constexpr std::size_t kLastMoves = 14;

std::vector<RecordedMove> Prefix(const std::vector<RecordedMove>& moves, std::size_t length) {
  return {moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(length)};
}

const auto kNever = [] { return false; };

TEST(Review, SharpmindsValuesInTheLastFourteenMovesAreExact) {
  RoutineCopy copy = OpenRoutineCopy(SHARPMIND_PATH);
  ASSERT_TRUE(copy.engine) << copy.failure;
  PositionAnalysis analysis(*copy.engine);
  for (const std::vector<RecordedMove>& game : RecordedGames()) {
    std::optional<std::vector<ReviewedMove>> review =
        ReviewGame(analysis, kNormal, game, game.size() - kLastMoves, nullptr, kNever);
    ASSERT_TRUE(review.has_value());
    ASSERT_EQ(review->size(), game.size());
    EXPECT_FALSE((*review)[game.size() - kLastMoves - 1].valued) << "not asked for";
    int32_t checked = 0;
    for (std::size_t i = game.size() - kLastMoves; i < game.size(); ++i) {
      const ReviewedMove& reviewed = (*review)[i];
      if (game[i].IsPass()) {
        EXPECT_FALSE(reviewed.valued);
        continue;
      }
      SCOPED_TRACE(testing::Message()
                   << "move " << i + 1 << " " << SquareName(game[i].x, game[i].y));
      const Cell mover = game[i].colour;
      ASSERT_TRUE(reviewed.valued);
      EXPECT_EQ(reviewed.move.colour, mover);
      EXPECT_EQ(reviewed.best.value, ExactValue(CellsAfter(Prefix(game, i)), mover));
      EXPECT_EQ(reviewed.playedValue, ExactValueAfterMove(CellsAfter(Prefix(game, i + 1)), mover));
      ++checked;
    }
    EXPECT_GE(checked, 12);
  }
}

TEST(Review, AThrownAwayEndgameIsFlaggedAsABlunderWithItsExactLoss) {
  // A recorded game up to 14 empties, then the move that loses the most by
  // the exact search, then best play to the end.
  const std::vector<RecordedMove> recorded = RecordedGames()[0];
  std::vector<RecordedMove> game = Prefix(recorded, recorded.size() - kLastMoves);
  ASSERT_FALSE(game.back().IsPass());
  const Cell mover = Opponent(game.back().colour);
  std::array<int32_t, 64> cells = CellsAfter(game);
  const int32_t bestValue = ExactValue(cells, mover);
  RecordedMove worst;
  int32_t worstValue = 65;
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      std::vector<RecordedMove> tried = game;
      tried.push_back({mover, x, y});
      const std::array<int32_t, 64> after = CellsAfter(tried);
      if (cells[8 * y + x] != 0 || after == cells) continue;  // not legal
      const int32_t value = ExactValueAfterMove(after, mover);
      if (value < worstValue) {
        worstValue = value;
        worst = {mover, x, y};
      }
    }
  }
  ASSERT_GE(bestValue - worstValue, kBlunderLoss) << "the position gives a blunder to find";
  const std::size_t blunderAt = game.size();
  game.push_back(worst);

  // Then best play to the end: sharpmind at 普通 solves these exactly.
  RoutineCopy copy = OpenRoutineCopy(SHARPMIND_PATH);
  ASSERT_TRUE(copy.engine) << copy.failure;
  PositionAnalysis analysis(*copy.engine);
  std::optional<std::vector<ReviewedMove>> line = BestLine(analysis, kNormal, game, kNever);
  ASSERT_TRUE(line.has_value());
  for (const ReviewedMove& step : *line) game.push_back(step.move);

  std::optional<std::vector<ReviewedMove>> review =
      ReviewGame(analysis, kNormal, game, blunderAt, nullptr, kNever);
  ASSERT_TRUE(review.has_value());
  const ReviewedMove& blunder = (*review)[blunderAt];
  EXPECT_TRUE(blunder.IsBlunder());
  EXPECT_EQ(blunder.Loss(), bestValue - worstValue);
  EXPECT_EQ(blunder.move, worst);
  // Nothing after it loses anything: the line is best play.
  for (std::size_t i = blunderAt + 1; i < review->size(); ++i) {
    EXPECT_EQ((*review)[i].Loss(), 0) << "move " << i + 1;
  }
  const ReviewTotals totals = TotalsOf(*review, mover);
  EXPECT_GE(totals.blunders, 1);
  EXPECT_GE(totals.totalLoss, bestValue - worstValue);
}

TEST(Review, TheBestLineEndsTheGameWithTheExactValue) {
  const std::vector<RecordedMove> recorded = RecordedGames()[2];
  const std::vector<RecordedMove> start = Prefix(recorded, recorded.size() - kLastMoves);
  RoutineCopy copy = OpenRoutineCopy(SHARPMIND_PATH);
  ASSERT_TRUE(copy.engine) << copy.failure;
  PositionAnalysis analysis(*copy.engine);
  std::optional<std::vector<ReviewedMove>> line = BestLine(analysis, kNormal, start, kNever);
  ASSERT_TRUE(line.has_value());
  ASSERT_FALSE(line->empty());
  const Cell first = line->front().move.colour;
  const int32_t exact = ExactValue(CellsAfter(start), first);
  EXPECT_EQ(line->front().best.value, exact);
  std::vector<RecordedMove> whole = start;
  for (const ReviewedMove& step : *line) whole.push_back(step.move);
  // Played out, the line ends with the margin it promised.
  const std::array<int32_t, 64> end = CellsAfter(whole);
  EXPECT_EQ(ExactValue(end, first), exact);
}

TEST(Review, BothValuesOfEveryMoveAreTheContractValueOfAMove) {
  // basemind's think has no memory, so each value can be asked afresh.
  const std::vector<RecordedMove> game = Prefix(RecordedGames()[1], 24);
  RoutineCopy copy = OpenRoutineCopy(BASEMIND_PATH);
  ASSERT_TRUE(copy.engine) << copy.failure;
  PositionAnalysis reviewer(*copy.engine);
  std::vector<std::pair<int32_t, int32_t>> steps;
  const std::optional<std::vector<ReviewedMove>> review = ReviewGame(
      reviewer, kNormal, game, 0,
      [&](int32_t done, int32_t total) { steps.emplace_back(done, total); }, kNever);
  ASSERT_TRUE(review.has_value());

  // The progress rises to its end, and a position whose best move was not
  // played (two thinks) reports between them.
  ASSERT_FALSE(steps.empty());
  const auto total = static_cast<int32_t>(2 * game.size());
  EXPECT_EQ(steps.back(), std::make_pair(total, total));
  for (std::size_t i = 1; i < steps.size(); ++i) {
    EXPECT_GT(steps[i].first, steps[i - 1].first);
    EXPECT_EQ(steps[i].second, total);
  }
  int32_t twoThinks = 0;
  for (std::size_t i = 0; i < game.size(); ++i) {
    const ReviewedMove& reviewed = (*review)[i];
    if (!reviewed.valued || (reviewed.best.x == game[i].x && reviewed.best.y == game[i].y))
      continue;
    ++twoThinks;
    const auto between = std::make_pair(static_cast<int32_t>(2 * i + 1), total);
    EXPECT_NE(std::find(steps.begin(), steps.end(), between), steps.end()) << "move " << i + 1;
  }
  EXPECT_GT(twoThinks, 0) << "random moves are seldom the best";
  RoutineCopy other = OpenRoutineCopy(BASEMIND_PATH);
  ASSERT_TRUE(other.engine);
  PositionAnalysis position(*other.engine);
  int32_t losses = 0;
  for (std::size_t i = 0; i < game.size(); ++i) {
    const ReviewedMove& reviewed = (*review)[i];
    ASSERT_EQ(reviewed.valued, !game[i].IsPass()) << "move " << i + 1;
    if (!reviewed.valued) continue;
    ASSERT_TRUE(position.SetUp(kNormal, Prefix(game, i)));
    const std::optional<MoveValue> best = position.BestMove();
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(reviewed.best.x, best->x);
    EXPECT_EQ(reviewed.best.y, best->y);
    EXPECT_EQ(reviewed.best.value, position.ValueOf(best->x, best->y)) << "move " << i + 1;
    EXPECT_EQ(reviewed.playedValue, position.ValueOf(game[i].x, game[i].y)) << "move " << i + 1;
    losses += reviewed.Loss();
  }
  EXPECT_GT(losses, 0) << "random moves lose something";
}

TEST(Review, AGameSharedAmongCopiesGivesTheReviewOfOneCopy) {
  // basemind's think has no memory, so how the game is cut cannot change a
  // value: any difference is a run's edge handled wrongly.
  struct Case {
    std::size_t game;
    std::size_t length;  // 0: the whole game, passes included
    std::size_t copies;
  };
  const std::vector<std::vector<RecordedMove>> games = RecordedGames();
  for (const Case& c :
       {Case{0, 0, 2}, Case{1, 0, 3}, Case{2, 0, 4}, Case{1, 3, 4}, Case{0, 30, 1}}) {
    SCOPED_TRACE(testing::Message()
                 << "game " << c.game << ", " << c.length << " moves, " << c.copies << " copies");
    const std::vector<RecordedMove> game =
        c.length == 0 ? games[c.game] : Prefix(games[c.game], c.length);
    RoutineCopy one = OpenRoutineCopy(BASEMIND_PATH);
    ASSERT_TRUE(one.engine) << one.failure;
    PositionAnalysis reviewer(*one.engine);
    const std::optional<std::vector<ReviewedMove>> expected =
        ReviewGame(reviewer, kNormal, game, 0, nullptr, kNever);
    ASSERT_TRUE(expected.has_value());

    std::vector<RoutineCopy> opened;
    std::vector<PositionAnalysis> analyses;
    for (std::size_t i = 0; i < c.copies; ++i) {
      opened.push_back(OpenRoutineCopy(BASEMIND_PATH));
      ASSERT_TRUE(opened.back().engine) << opened.back().failure;
    }
    for (RoutineCopy& copy : opened) analyses.emplace_back(*copy.engine);
    std::vector<PositionAnalysis*> copies;
    for (PositionAnalysis& analysis : analyses) copies.push_back(&analysis);
    std::vector<int32_t> steps;
    const std::optional<std::vector<ReviewedMove>> shared = ReviewGameInParts(
        copies, kNormal, game, [&](int32_t done, int32_t) { steps.push_back(done); }, kNever);
    ASSERT_TRUE(shared.has_value());
    ASSERT_EQ(shared->size(), expected->size());
    for (std::size_t i = 0; i < game.size(); ++i) {
      const ReviewedMove& got = (*shared)[i];
      const ReviewedMove& want = (*expected)[i];
      EXPECT_EQ(got.move, want.move) << "move " << i + 1;
      EXPECT_EQ(got.valued, want.valued) << "move " << i + 1;
      EXPECT_EQ(got.playedValue, want.playedValue) << "move " << i + 1;
      EXPECT_EQ(got.best.x, want.best.x) << "move " << i + 1;
      EXPECT_EQ(got.best.y, want.best.y) << "move " << i + 1;
      EXPECT_EQ(got.best.value, want.best.value) << "move " << i + 1;
    }
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(std::adjacent_find(steps.begin(), steps.end(), std::greater_equal<>()), steps.end())
        << "every report a step further";
    EXPECT_EQ(steps.back(), static_cast<int32_t>(2 * game.size())) << "the progress ends full";
  }
}

TEST(Review, TotalsCountEachPlayersLossesMistakesAndBlunders) {
  auto move = [](Cell colour, int32_t played, int32_t best) {
    ReviewedMove reviewed;
    reviewed.move = {colour, 0, 0};
    reviewed.valued = true;
    reviewed.playedValue = played;
    reviewed.best.value = best;
    return reviewed;
  };
  std::vector<ReviewedMove> review = {move(Cell::Black, 2, 2), move(Cell::White, -6, -2),
                                      move(Cell::Black, -8, 4), move(Cell::White, 3, 1),
                                      move(Cell::Black, 0, 3)};
  review.push_back(ReviewedMove{RecordedMove::Pass(Cell::White), false, 0, {}});
  const ReviewTotals black = TotalsOf(review, Cell::Black);
  EXPECT_EQ(black.moves, 3);
  EXPECT_EQ(black.totalLoss, 0 + 12 + 3);
  EXPECT_EQ(black.mistakes, 1);
  EXPECT_EQ(black.blunders, 1);
  EXPECT_EQ(black.AccuracyPercent(), 33);
  const ReviewTotals white = TotalsOf(review, Cell::White);
  EXPECT_EQ(white.moves, 2) << "the pass is not counted";
  EXPECT_EQ(white.totalLoss, 4) << "a move better than the best loses nothing";
  EXPECT_EQ(white.mistakes, 1);
  EXPECT_EQ(white.blunders, 0);
}

}  // namespace
