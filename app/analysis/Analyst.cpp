// SPDX-License-Identifier: MIT
#include "analysis/Analyst.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "analysis/RoutineCopy.h"
#include "binding/EngineBinding.h"

struct Analyst::State {
  std::function<void(const Progress&)> onProgress;
  std::function<void(const Outcome&)> onOutcome;

  std::mutex mutex;
  std::condition_variable wake;
  std::optional<Request> pending;  // guarded by mutex
  uint64_t pendingJob = 0;
  // Jobs replaced or cancelled before the thread took them: they still
  // report their outcome, as cancelled.
  std::vector<Outcome> dropped;
  bool stopping = false;
  // The job that should run; any other is cancelled.
  std::atomic<uint64_t> wanted{0};
  uint64_t lastJob = 0;  // guarded by mutex

  // Used by the thread only: the copy of the routine, and more copies that
  // value candidates beside it (opened when first needed).
  std::string openFile;
  std::unique_ptr<EngineBinding> copy;
  std::vector<std::unique_ptr<EngineBinding>> helpers;

  std::thread thread;

  void Run();
  // With mutex held.
  void DropPending() {
    if (!pending) return;
    Outcome outcome;
    outcome.job = pendingJob;
    outcome.kind = pending->kind;
    outcome.cancelled = true;
    dropped.push_back(std::move(outcome));
    pending.reset();
  }
  Outcome Work(uint64_t job, const Request& request);
  // The copy and helpers enough for `wanted` at once (fewer when a helper
  // cannot be opened).
  std::vector<EngineBinding*> Copies(const Request& request, std::size_t wanted);
  std::vector<MoveValue> ValueInParallel(
      const Request& request, const std::vector<MoveValue>& legal,
      const std::function<bool()>& cancelled,
      const std::function<void(const std::vector<MoveValue>&, int32_t)>& step);
};

namespace {

// The cores this process may run on (a container's or taskset's share,
// not the machine's count).
std::size_t UsableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) {
    return static_cast<std::size_t>(std::max(1, CPU_COUNT(&cores)));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

// Candidates and reviews are shared among up to four routine copies at
// once, each on a thread of its own: a middle-game position has a dozen
// moves, a review some ninety thinks, and one think of a strong routine takes
// a fifth of a second. Never more copies than cores: they would only share
// them, and a routine that caps its thinks by the clock (sharpmind does)
// would then search less and give worse values, not quicker ones.
constexpr std::size_t kMostCopies = 4;

// The candidates are asked for on the human's turn, when the game thread
// has nothing to do: every core may value them.
std::size_t CandidateWorkers() {
  return std::min(UsableCores(), kMostCopies);
}

// A review may run while the computer thinks: one core is left to the game.
std::size_t ReviewWorkers() {
  const std::size_t cores = UsableCores();
  return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, kMostCopies);
}

// The threads each of `copies` routine copies may think on where the
// routine solves on several (sharpmind's exact endgame): the cores shared
// among them, one left for the window.
int32_t ThreadsPerCopy(std::size_t copies) {
  const std::size_t cores = UsableCores();
  const std::size_t spare = cores > 1 ? cores - 1 : 1;
  return static_cast<int32_t>(std::max<std::size_t>(1, spare / std::max<std::size_t>(copies, 1)));
}

}  // namespace

std::vector<EngineBinding*> Analyst::State::Copies(const Request& request, std::size_t wanted) {
  while (helpers.size() + 1 < wanted) {
    RoutineCopy more = OpenRoutineCopy(request.routineFile);
    if (!more.engine) break;  // fewer at once, then
    helpers.push_back(std::move(more.engine));
  }
  std::vector<EngineBinding*> engines = {copy.get()};
  for (std::size_t i = 0; i + 1 < wanted && i < helpers.size(); ++i) {
    engines.push_back(helpers[i].get());
  }
  return engines;
}

std::vector<MoveValue> Analyst::State::ValueInParallel(
    const Request& request, const std::vector<MoveValue>& legal,
    const std::function<bool()>& cancelled,
    const std::function<void(const std::vector<MoveValue>&, int32_t)>& step) {
  const std::vector<EngineBinding*> engines =
      Copies(request, std::min(CandidateWorkers(), std::max<std::size_t>(legal.size(), 1)));

  std::mutex mutex;
  std::vector<std::optional<MoveValue>> values(legal.size());
  std::size_t next = 0;  // guarded by mutex
  const auto total = static_cast<int32_t>(legal.size());
  const auto work = [&](EngineBinding* engine) {
    PositionAnalysis position(*engine);
    position.UseThreads(ThreadsPerCopy(engines.size()), cancelled);
    if (!position.SetUp(request.level, request.moves)) return;
    for (;;) {
      std::size_t index = 0;
      {
        std::lock_guard lock(mutex);
        if (next == legal.size()) return;
        index = next++;
      }
      if (cancelled()) return;
      const std::optional<int32_t> value = position.ValueOf(legal[index].x, legal[index].y);
      std::lock_guard lock(mutex);
      if (value) values[index] = MoveValue{legal[index].x, legal[index].y, *value};
      std::vector<MoveValue> known;
      for (const std::optional<MoveValue>& v : values) {
        if (v) known.push_back(*v);
      }
      if (step) step(known, total);
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < engines.size(); ++i) threads.emplace_back(work, engines[i]);
  work(engines[0]);
  for (std::thread& thread : threads) thread.join();

  std::vector<MoveValue> valued;
  for (const std::optional<MoveValue>& v : values) {
    if (v) valued.push_back(*v);
  }
  return valued;
}

Analyst::Analyst(std::function<void(const Progress&)> onProgress,
                 std::function<void(const Outcome&)> onOutcome)
    : state_(std::make_unique<State>()) {
  state_->onProgress = std::move(onProgress);
  state_->onOutcome = std::move(onOutcome);
  state_->thread = std::thread([state = state_.get()] { state->Run(); });
}

Analyst::~Analyst() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->pending.reset();
    state_->dropped.clear();
    state_->wanted.store(0);
  }
  state_->wake.notify_all();
  state_->thread.join();
}

uint64_t Analyst::Start(Request request) {
  uint64_t job = 0;
  {
    std::lock_guard lock(state_->mutex);
    job = ++state_->lastJob;
    state_->DropPending();
    state_->pending = std::move(request);
    state_->pendingJob = job;
    state_->wanted.store(job);
  }
  state_->wake.notify_all();
  return job;
}

void Analyst::Cancel() {
  {
    std::lock_guard lock(state_->mutex);
    state_->DropPending();
    state_->wanted.store(0);
  }
  state_->wake.notify_all();
}

std::vector<MoveValue> Analyst::ValueCandidates(
    PositionAnalysis& analysis, const std::function<bool()>& cancelled,
    const std::function<void(const std::vector<MoveValue>&, int32_t)>& step) {
  const std::vector<MoveValue> legal = analysis.LegalMoves();
  std::vector<MoveValue> valued;
  for (const MoveValue& move : legal) {
    if (cancelled()) break;
    if (const std::optional<int32_t> value = analysis.ValueOf(move.x, move.y)) {
      valued.push_back({move.x, move.y, *value});
    }
    if (step) step(valued, static_cast<int32_t>(legal.size()));
  }
  return valued;
}

void Analyst::State::Run() {
  for (;;) {
    Request request;
    uint64_t job = 0;
    std::vector<Outcome> cancelledBeforeStart;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || pending.has_value() || !dropped.empty(); });
      if (stopping) return;
      cancelledBeforeStart.swap(dropped);
      if (pending) {
        request = std::move(*pending);
        pending.reset();
        job = pendingJob;
      }
    }
    for (const Outcome& outcome : cancelledBeforeStart) {
      if (onOutcome) onOutcome(outcome);
    }
    if (job == 0) continue;
    const Outcome outcome = Work(job, request);
    if (onOutcome) onOutcome(outcome);
  }
}

Analyst::Outcome Analyst::State::Work(uint64_t job, const Request& request) {
  Outcome outcome;
  outcome.job = job;
  outcome.kind = request.kind;
  const auto cancelled = [this, job] { return wanted.load() != job; };
  if (!copy || openFile != request.routineFile) {
    copy.reset();
    helpers.clear();
    openFile.clear();
    RoutineCopy opened = OpenRoutineCopy(request.routineFile);
    if (!opened.engine) {
      outcome.failure = opened.failure;
      return outcome;
    }
    copy = std::move(opened.engine);
    openFile = request.routineFile;
  }
  PositionAnalysis analysis(*copy);
  analysis.UseThreads(ThreadsPerCopy(1), cancelled,
                      request.kind == Kind::BestLine ? kThreadedLineEmpties : 0);
  const auto report = [&](int32_t done, int32_t total, std::vector<MoveValue> candidates) {
    if (cancelled() || !onProgress) return;
    onProgress(Progress{job, done, total, std::move(candidates)});
  };

  switch (request.kind) {
    case Kind::Candidates: {
      if (!analysis.SetUp(request.level, request.moves)) {
        outcome.failure = "the routine refused a move of the game";
        return outcome;
      }
      outcome.candidates =
          ValueInParallel(request, analysis.LegalMoves(), cancelled,
                          [&](const std::vector<MoveValue>& valued, int32_t total) {
                            report(static_cast<int32_t>(valued.size()), total, valued);
                          });
      break;
    }
    case Kind::Review: {
      std::vector<PositionAnalysis> analyses;
      for (EngineBinding* engine : Copies(request, ReviewWorkers())) analyses.emplace_back(*engine);
      std::vector<PositionAnalysis*> copies;
      for (PositionAnalysis& each : analyses) {
        each.UseThreads(ThreadsPerCopy(analyses.size()), cancelled);
        copies.push_back(&each);
      }
      std::optional<std::vector<ReviewedMove>> review = ReviewGameInParts(
          copies, request.level, request.moves,
          [&](int32_t done, int32_t total) { report(done, total, {}); }, cancelled);
      if (review) {
        outcome.moves = std::move(*review);
      } else if (!cancelled()) {
        outcome.failure = "the routine refused a move of the game";
      }
      break;
    }
    case Kind::BestLine: {
      std::optional<std::vector<ReviewedMove>> line =
          BestLine(analysis, request.level, request.moves, cancelled);
      if (line) {
        outcome.moves = std::move(*line);
      } else if (!cancelled()) {
        outcome.failure = "the routine refused a move of the game";
      }
      break;
    }
  }
  outcome.cancelled = cancelled();
  return outcome;
}
