// SPDX-License-Identifier: MIT
// The analysis thread beside a game: its jobs report progress and results,
// a new job or a cancel stops the one running between two moves, and the
// game's own routine and record are exactly as before whatever happens.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "AnalysisFixture.h"
#include "analysis/Analyst.h"
#include "analysis/RoutineCopy.h"
#include "record/MoveRecord.h"

namespace {

using analysistest::EngineCells;
using analysistest::LoadRoutine;
using analysistest::RecordedGames;
using namespace std::chrono_literals;

// What the analysis thread reported, waited for on the test's thread.
class Reports {
 public:
  void Progress(const Analyst::Progress& progress) {
    std::lock_guard lock(mutex_);
    progress_.push_back(progress);
    changed_.notify_all();
  }
  void Outcome(const Analyst::Outcome& outcome) {
    std::lock_guard lock(mutex_);
    outcomes_.push_back(outcome);
    changed_.notify_all();
  }
  Analyst::Outcome WaitForOutcome(uint64_t job) {
    std::unique_lock lock(mutex_);
    Analyst::Outcome found;
    const bool arrived = changed_.wait_for(lock, 120s, [&] {
      for (const Analyst::Outcome& outcome : outcomes_) {
        if (outcome.job == job) {
          found = outcome;
          return true;
        }
      }
      return false;
    });
    EXPECT_TRUE(arrived) << "job " << job;
    return found;
  }
  std::vector<Analyst::Progress> ProgressOf(uint64_t job) {
    std::lock_guard lock(mutex_);
    std::vector<Analyst::Progress> out;
    for (const Analyst::Progress& progress : progress_) {
      if (progress.job == job) out.push_back(progress);
    }
    return out;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Analyst::Progress> progress_;
  std::vector<Analyst::Outcome> outcomes_;
};

// A game in progress: the routine as the game loads it, and its record.
struct GameInProgress {
  std::unique_ptr<EngineBinding> engine;
  MoveRecord record;
  explicit GameInProgress(const std::vector<RecordedMove>& moves)
      : engine(LoadRoutine(SHARPMIND_PATH)) {
    engine->GameReset(1);
    for (const RecordedMove& move : moves) {
      if (!move.IsPass()) engine->BoardWrite(CellCode(move.colour), move.x, move.y);
      record.Append(move);
    }
  }
};

std::vector<RecordedMove> Prefix(const std::vector<RecordedMove>& moves, std::size_t length) {
  return {moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(length)};
}

TEST(Analyst, CancellingAReviewLeavesTheGameExactlyAsItWas) {
  GameInProgress game(Prefix(RecordedGames()[0], 40));
  const std::array<int32_t, 64> cells = EngineCells(*game.engine);
  const MoveRecord::Snapshot record = game.record.Take();

  Reports reports;
  // The cancel comes with the first step the review reports, however fast or
  // slow the machine: from there on the review only finishes the moves it is
  // on and reports nothing more.
  std::atomic<bool> cancelSent = false;
  Analyst analyst(
      [&](const Analyst::Progress& p) {
        reports.Progress(p);
        if (!cancelSent.exchange(true)) analyst.Cancel();
      },
      [&](const Analyst::Outcome& o) { reports.Outcome(o); });
  const uint64_t job =
      analyst.Start({Analyst::Kind::Review, game.engine->LoadedFile(), 1, record.played});
  const Analyst::Outcome outcome = reports.WaitForOutcome(job);
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_TRUE(outcome.failure.empty()) << outcome.failure;
  EXPECT_TRUE(outcome.moves.empty()) << "stopped between moves, not reviewed to the end";
  const std::vector<Analyst::Progress> steps = reports.ProgressOf(job);
  ASSERT_EQ(steps.size(), 1u) << "nothing is reported once the review is cancelled";
  EXPECT_LT(steps.front().done, steps.front().total);

  EXPECT_EQ(EngineCells(*game.engine), cells);
  const MoveRecord::Snapshot after = game.record.Take();
  EXPECT_EQ(after.played, record.played);
  EXPECT_EQ(after.takenBack, record.takenBack);
  // The game's routine still plays its own game.
  int32_t x = -1;
  int32_t y = -1;
  ASSERT_NE(game.engine->CPUThink(CellCode(Cell::Black), &x, &y), OTH_ILLEGAL);
  EXPECT_NE(game.engine->BoardWrite(CellCode(Cell::Black), x, y), OTH_ILLEGAL);
}

TEST(Analyst, ANewJobCancelsTheOldAndCandidatesArriveOneByOne) {
  const std::vector<RecordedMove> game = RecordedGames()[1];
  Reports reports;
  Analyst analyst([&](const Analyst::Progress& p) { reports.Progress(p); },
                  [&](const Analyst::Outcome& o) { reports.Outcome(o); });
  const uint64_t review =
      analyst.Start({Analyst::Kind::Review, SHARPMIND_PATH, 1, Prefix(game, 50)});
  const std::vector<RecordedMove> position = Prefix(game, 24);
  const uint64_t candidates =
      analyst.Start({Analyst::Kind::Candidates, BASEMIND_PATH, 1, position});
  // The review may have finished a step or two; it ends cancelled.
  EXPECT_TRUE(reports.WaitForOutcome(review).cancelled);
  const Analyst::Outcome outcome = reports.WaitForOutcome(candidates);
  ASSERT_FALSE(outcome.cancelled);
  ASSERT_TRUE(outcome.failure.empty()) << outcome.failure;

  // The same values as asked directly of a copy, in row order.
  RoutineCopy copy = OpenRoutineCopy(BASEMIND_PATH);
  ASSERT_TRUE(copy.engine);
  PositionAnalysis analysis(*copy.engine);
  ASSERT_TRUE(analysis.SetUp(1, position));
  const std::vector<MoveValue> expected = Analyst::ValueCandidates(
      analysis, [] { return false; }, nullptr);
  ASSERT_EQ(outcome.candidates.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(outcome.candidates[i].x, expected[i].x);
    EXPECT_EQ(outcome.candidates[i].y, expected[i].y);
    EXPECT_EQ(outcome.candidates[i].value, expected[i].value);
  }
  const std::vector<Analyst::Progress> steps = reports.ProgressOf(candidates);
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].candidates.size(), i + 1);
    EXPECT_EQ(steps[i].total, static_cast<int32_t>(expected.size()));
  }
}

TEST(Analyst, ARoutineThatCannotBeOpenedIsAFailureNotAHang) {
  Reports reports;
  Analyst analyst([&](const Analyst::Progress& p) { reports.Progress(p); },
                  [&](const Analyst::Outcome& o) { reports.Outcome(o); });
  const uint64_t job = analyst.Start({Analyst::Kind::Candidates, "/nonexistent/x.so", 1, {}});
  const Analyst::Outcome outcome = reports.WaitForOutcome(job);
  EXPECT_FALSE(outcome.failure.empty());
  EXPECT_TRUE(outcome.candidates.empty());
}

}  // namespace
