// SPDX-License-Identifier: MIT
// The trainer's self-play and fit, on a few short games: the exact labels of
// a game must agree with each other move by move (the solver plays the move
// it values) and end in the true final result, a game must follow from its
// seed, the fit must lower the error of the evaluation on the exact labels
// by far, and give the same weights on several threads as on one; each mix
// of labels must draw the fit toward its own target; the trainer's weights
// and games files must read back as written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sharpmind-train/Fit.h"
#include "sharpmind-train/SelfPlay.h"
#include "sharpmind-train/TrainingFiles.h"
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

using Games = std::vector<std::vector<trainer::Sample>>;
// A sample's target, if it has one.
using Target = std::function<std::optional<float>(const std::vector<trainer::Sample>& game,
                                                  const trainer::Sample& s)>;

// The root-mean-square error of `weights` over the samples with a target.
double RmsError(const Games& games, const std::vector<float>& weights, const Target& target) {
  const sharpmind::Evaluator evaluator(weights);
  double squares = 0;
  int count = 0;
  for (const auto& game : games) {
    for (const trainer::Sample& s : game) {
      const std::optional<float> label = target(game, s);
      if (!label) continue;
      const double error = *label - evaluator.Evaluate(s.position) / double(sharpmind::kEvalScale);
      squares += error * error;
      ++count;
    }
  }
  EXPECT_GT(count, 0);
  return std::sqrt(squares / count);
}

std::optional<float> ExactLabel(const std::vector<trainer::Sample>&, const trainer::Sample& s) {
  if (!s.exact) return std::nullopt;
  return s.label;
}

double ExactRmsError(const Games& games, const std::vector<float>& weights) {
  return RmsError(games, weights, ExactLabel);
}

// The middle game's own search values, and the final result of the game
// for the side to move there (from the last position, always solved).
std::optional<float> SearchValue(const std::vector<trainer::Sample>&, const trainer::Sample& s) {
  if (!s.searched) return std::nullopt;
  return s.search;
}

std::optional<float> FinalResult(const std::vector<trainer::Sample>& game,
                                 const trainer::Sample& s) {
  if (!s.searched) return std::nullopt;
  const trainer::Sample& last = game.back();
  const float blackAhead = last.blackToMove ? last.label : -last.label;
  return s.blackToMove ? blackAhead : -blackAhead;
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

TEST(Fit, EachMixOfLabelsDrawsTheFitTowardItsTarget) {
  const auto games = PlayGames(60);
  std::vector<float> plain = MobilityOnlyWeights();
  trainer::FitAllStages(games, plain, {8, 2, false});
  struct Case {
    float searchShare;
    float resultShare;
    Target target;
    const char* name;
  };
  const Case cases[] = {
      {1, 0, SearchValue, "own search value"},
      {0, 1, FinalResult, "final result"},
      {1, 1, FinalResult, "final result over the search value"},
      {0.5f, 0.5f, FinalResult, "half the final result"},
  };
  for (const Case& c : cases) {
    std::vector<float> mixed = MobilityOnlyWeights();
    trainer::FitAllStages(games, mixed, {8, 2, false, c.searchShare, c.resultShare});
    const double mixedError = RmsError(games, mixed, c.target);
    const double plainError = RmsError(games, plain, c.target);
    EXPECT_LT(mixedError, 0.97 * plainError)
        << c.name << ": " << mixedError << " against " << plainError << " with plain labels";
  }
  // The held-out measure is the error against the same final results.
  std::vector<float> onResults = MobilityOnlyWeights();
  trainer::FitAllStages(games, onResults, {8, 2, false, 0, 1});
  const std::vector<double> before = trainer::ResultErrors(games, plain);
  const std::vector<double> after = trainer::ResultErrors(games, onResults);
  ASSERT_EQ(after.size(), size_t(sharpmind::kStageCount));
  for (int stage = 3; stage < 8; ++stage) EXPECT_LT(after[stage], before[stage]) << stage;
}

class TrainingFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("sharpmind-train-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string File(const char* name) const { return (dir_ / name).string(); }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

 private:
  std::filesystem::path dir_;
};

TEST_F(TrainingFiles, BuiltInWeightsReadBackAsTheLibrarysEvaluation) {
  std::vector<float> weights;
  ASSERT_TRUE(trainer::ReadWeights(SHARPMIND_BUILT_IN_WEIGHTS, weights));
  const sharpmind::Evaluator read(weights);
  ASSERT_TRUE(trainer::WriteWeights(File("again.inc"), weights, "test", 0, 0));
  std::vector<float> again;
  ASSERT_TRUE(trainer::ReadWeights(File("again.inc"), again));
  EXPECT_EQ(again, weights);
  int positions = 0;
  for (const auto& game : PlayGames(4)) {
    for (const trainer::Sample& s : game) {
      ASSERT_EQ(read.Evaluate(s.position), sharpmind::Evaluator::Trained().Evaluate(s.position));
      ++positions;
    }
  }
  EXPECT_GT(positions, 200);

  const std::vector<float> kept = weights;
  Write(File("text.inc"), "// a comment\nnot weights\n");
  Write(File("beyond.inc"), "1,64,999999999,64,\n");
  Write(File("empty.inc"), "// only a comment\n");
  for (const char* name : {"missing.inc", "text.inc", "beyond.inc", "empty.inc"}) {
    EXPECT_FALSE(trainer::ReadWeights(File(name), weights)) << name;
    EXPECT_EQ(weights, kept) << name;
  }
}

TEST_F(TrainingFiles, GamesReadBackAsWrittenAndABrokenFileChangesNothing) {
  const auto games = PlayGames(3);
  ASSERT_TRUE(trainer::WriteGames(File("games"), games));
  Games read;
  ASSERT_TRUE(trainer::ReadGames(File("games"), read));
  ASSERT_EQ(read.size(), games.size());
  for (size_t g = 0; g < games.size(); ++g) {
    ASSERT_EQ(read[g].size(), games[g].size());
    for (size_t i = 0; i < games[g].size(); ++i) {
      const trainer::Sample& a = games[g][i];
      const trainer::Sample& b = read[g][i];
      EXPECT_EQ(b.position, a.position);
      EXPECT_EQ(b.empties, a.empties);
      EXPECT_EQ(b.blackToMove, a.blackToMove);
      EXPECT_EQ(b.exact, a.exact);
      EXPECT_EQ(b.label, a.label);
      EXPECT_EQ(b.searched, a.searched);
      EXPECT_EQ(b.search, a.search);
    }
  }

  std::ifstream in(File("games"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Write(File("cut"), bytes.substr(0, bytes.size() - 5));
  Write(File("longer"), bytes + "x");
  Write(File("other"), "SMGAMES0" + bytes.substr(8));
  for (const char* name : {"missing", "cut", "longer", "other"}) {
    Games kept = read;
    EXPECT_FALSE(trainer::ReadGames(File(name), kept)) << name;
    EXPECT_EQ(kept.size(), read.size()) << name;
  }
}

}  // namespace
