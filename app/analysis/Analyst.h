// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/GameReview.h"
#include "analysis/PositionAnalysis.h"
#include "record/GameNotation.h"

// Analysis runs on a thread of its own against a private copy of the bound
// routine (RoutineCopy.h), never on the game thread and never in the game's
// routine: the game's engine state is not touched at all, so it is exactly
// as before whether a job ends or is cancelled, the computer's own moves do
// not depend on what was analysed, and the window and the board stay free
// (a click plays at once; the job still running is cancelled between two
// moves). One job at a time; starting one cancels the one before. The
// candidates of a position, and a review, are shared among up to four
// copies at once. A routine with a threaded think (sharpmind) solves the
// endgame on the cores but one, shared among the copies, and stops in the
// middle of a solve when the job is cancelled.
class Analyst {
 public:
  enum class Kind { Candidates, Review, BestLine };

  struct Request {
    Kind kind = Kind::Candidates;
    std::string routineFile;  // the bound routine's file (EngineBinding::LoadedFile)
    int32_t level = 1;
    std::vector<RecordedMove> moves;  // the position: these moves from the start
  };

  // Reported after each step of a job: the candidates valued so far, or
  // how far a review is (two steps a position, see ReviewProgress).
  struct Progress {
    uint64_t job = 0;
    int32_t done = 0;
    int32_t total = 0;
    std::vector<MoveValue> candidates;
  };

  struct Outcome {
    uint64_t job = 0;
    Kind kind = Kind::Candidates;
    bool cancelled = false;
    std::string failure;  // the routine could not be opened or refused a move
    std::vector<MoveValue> candidates;
    std::vector<ReviewedMove> moves;  // the review, or the best line
  };

  // Both are called on the analysis thread, never while it holds a lock
  // that Start or Cancel need.
  Analyst(std::function<void(const Progress&)> onProgress,
          std::function<void(const Outcome&)> onOutcome);
  ~Analyst();  // cancels, and waits for the step in progress
  Analyst(const Analyst&) = delete;
  Analyst& operator=(const Analyst&) = delete;

  // Starts `request` and returns its job number; a job still running is
  // cancelled and reports its outcome as cancelled. Any thread.
  uint64_t Start(Request request);
  // Cancels the running job, if any. Any thread.
  void Cancel();

  // With a routine that has a threaded think (sharpmind), the perfect line
  // is solved exactly, on the cores but one, from this many empty cells on.
  static constexpr int32_t kThreadedLineEmpties = 24;

  // The values of every legal move of the position, in row order, each
  // reported as it is known, one after the other. (The thread values a
  // position's candidates on several copies of the routine at once.)
  static std::vector<MoveValue> ValueCandidates(
      PositionAnalysis& analysis, const std::function<bool()>& cancelled,
      const std::function<void(const std::vector<MoveValue>&, int32_t)>& step);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
