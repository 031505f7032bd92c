// SPDX-License-Identifier: MIT
// The speed of analysis as the player meets it, through the analysis thread
// on the cores it is given (taskset): the review of whole 60-move games with
// sharpmind and basemind at 普通, the longest gap between two progress
// reports, the values of every legal move in middle-game positions with
// sharpmind at 普通, and the perfect line of endgame positions with sharpmind
// through the contract and through its threaded think on one thread and on
// the cores but one, and how soon a line cancelled in the middle of a solve
// ends. Usage:
// bench_analysis BASEMIND.so SHARPMIND.so GAMES.txt [review|candidates|line]
// (bench/analysis/run.sh runs it on one core and on several).
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Analyst.h"
#include "analysis/GameReview.h"
#include "analysis/RoutineCopy.h"
#include "binding/EngineBinding.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The processor time of all threads of the program.
double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The games of the file as full records: colours and passes found by
// asking the routine which side can move.
std::vector<std::vector<RecordedMove>> ReadGames(const char* path, EngineBinding& engine) {
  std::vector<std::vector<RecordedMove>> games;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    engine.GameReset(1);
    std::vector<RecordedMove> game;
    Cell side = Cell::Black;
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
      int32_t x = -1;
      int32_t y = -1;
      if (!ParseSquare(line.substr(i, 2), x, y)) break;
      if (engine.BoardWrite(CellCode(side), x, y) == OTH_ILLEGAL) {
        game.push_back(RecordedMove::Pass(side));
        side = Opponent(side);
        engine.BoardWrite(CellCode(side), x, y);
      }
      game.push_back({side, x, y});
      side = Opponent(side);
    }
    games.push_back(game);
  }
  return games;
}

void BenchReview(const char* name, const std::string& file,
                 const std::vector<std::vector<RecordedMove>>& games) {
  // Through the analysis thread, as the menu asks for it: on one core one
  // copy reviews the game, on more the game is shared among copies.
  std::mutex mutex;
  std::condition_variable arrived;
  std::optional<Analyst::Outcome> outcome;
  Clock::time_point last;
  Clock::duration longestGap{};
  Analyst analyst(
      [&](const Analyst::Progress&) {
        std::lock_guard lock(mutex);
        const Clock::time_point now = Clock::now();
        longestGap = std::max(longestGap, now - last);
        last = now;
      },
      [&](const Analyst::Outcome& o) {
        std::lock_guard lock(mutex);
        outcome = o;
        arrived.notify_all();
      });
  for (std::size_t g = 0; g < games.size(); ++g) {
    std::unique_lock lock(mutex);
    const Clock::time_point start = Clock::now();
    const double cpuStart = ProcessSeconds();
    last = start;
    longestGap = {};
    const uint64_t job = analyst.Start({Analyst::Kind::Review, file, 1, games[g]});
    arrived.wait(lock, [&] { return outcome && outcome->job == job; });
    if (!outcome->failure.empty()) {
      std::printf("%s: %s\n", name, outcome->failure.c_str());
      return;
    }
    std::printf(
        "review %-9s game %zu (%zu moves) at 普通: %6.2f s wall, %6.2f s processor, longest gap "
        "between progress reports %.3f s\n",
        name, g + 1, games[g].size(), Seconds(Clock::now() - start), ProcessSeconds() - cpuStart,
        Seconds(longestGap));
  }
}

// An analysis thread whose outcomes the bench waits for.
struct WaitedAnalyst {
  std::mutex mutex;
  std::condition_variable arrived;
  std::optional<Analyst::Outcome> outcome;  // the last one, guarded by mutex
  Analyst analyst{nullptr, [this](const Analyst::Outcome& o) {
                    std::lock_guard lock(mutex);
                    outcome = o;
                    arrived.notify_all();
                  }};

  // With mutex held by `lock`.
  void WaitFor(std::unique_lock<std::mutex>& lock, uint64_t job) {
    arrived.wait(lock, [&] { return outcome && outcome->job == job; });
  }
};

void BenchCandidates(const std::string& file, const std::vector<std::vector<RecordedMove>>& games) {
  // Through the analysis thread, as the board asks for them.
  WaitedAnalyst waited;
  std::optional<Analyst::Outcome>& outcome = waited.outcome;
  for (std::size_t g = 0; g < games.size(); ++g) {
    for (const std::size_t length : {20u, 30u}) {
      const std::vector<RecordedMove> moves(games[g].begin(), games[g].begin() + length);
      const Clock::time_point start = Clock::now();
      const double cpuStart = ProcessSeconds();
      const uint64_t job = waited.analyst.Start({Analyst::Kind::Candidates, file, 1, moves});
      std::unique_lock lock(waited.mutex);
      waited.WaitFor(lock, job);
      std::printf(
          "candidates sharpmind game %zu after %zu moves at 普通: %zu moves valued in %.2f s wall, "
          "%.2f s processor\n",
          g + 1, length, outcome->candidates.size(), Seconds(Clock::now() - start),
          ProcessSeconds() - cpuStart);
    }
  }
}

// The cores this process may run on (taskset's share).
int32_t UsableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  return sched_getaffinity(0, sizeof cores, &cores) == 0 ? std::max(1, CPU_COUNT(&cores)) : 1;
}

void BenchPerfectLine(const std::string& file,
                      const std::vector<std::vector<RecordedMove>>& games) {
  // The line as the menu asks for it (BestLine at 強い on a private copy):
  // through othCPUThink alone, as a routine without the threaded think is
  // asked, then through sharpmind's threaded think on one thread and on the
  // cores the analysis gives it (all but one).
  RoutineCopy copy = OpenRoutineCopy(file);
  if (!copy.engine) {
    std::printf("perfect line: %s\n", copy.failure.c_str());
    return;
  }
  const int32_t most = std::max(1, UsableCores() - 1);
  const auto never = [] { return false; };
  for (std::size_t g = 0; g < games.size(); ++g) {
    for (const int32_t empties : {24, 22, 20}) {
      const std::vector<RecordedMove> moves = MovesUntilEmpties(games[g], empties);
      for (const int32_t threads : {0, 1, most}) {
        PositionAnalysis analysis(*copy.engine);
        if (threads > 0) analysis.UseThreads(threads, never, Analyst::kThreadedLineEmpties);
        const Clock::time_point start = Clock::now();
        const double cpuStart = ProcessSeconds();
        const auto line = BestLine(analysis, 2, moves, never);
        const double wall = Seconds(Clock::now() - start);
        const double cpu = ProcessSeconds() - cpuStart;
        const std::string way = threads == 0 ? "othCPUThink" : std::to_string(threads) + " threads";
        if (!line || line->empty()) {
          std::printf("perfect line game %zu at %d empties (%s): none\n", g + 1, empties,
                      way.c_str());
          continue;
        }
        std::printf(
            "perfect line game %zu at %d empties, %-12s: %2zu moves, value %+3d, %6.2f s wall, "
            "%6.2f s processor\n",
            g + 1, empties, way.c_str(), line->size(), line->front().best.value, wall, cpu);
      }
    }
  }
}

void BenchLineCancel(const std::string& file, const std::vector<std::vector<RecordedMove>>& games) {
  // The perfect line from 24 empty cells through the analysis thread,
  // cancelled half a second in, in the middle of its first solve: how long
  // until the job reports itself cancelled.
  WaitedAnalyst waited;
  std::optional<Analyst::Outcome>& outcome = waited.outcome;
  for (std::size_t g = 0; g < games.size(); ++g) {
    const std::vector<RecordedMove> moves =
        MovesUntilEmpties(games[g], Analyst::kThreadedLineEmpties);
    std::unique_lock lock(waited.mutex);
    const uint64_t job = waited.analyst.Start({Analyst::Kind::BestLine, file, 2, moves});
    waited.arrived.wait_for(lock, std::chrono::milliseconds(500),
                            [&] { return outcome.has_value(); });
    const Clock::time_point asked = Clock::now();
    waited.analyst.Cancel();
    waited.WaitFor(lock, job);
    std::printf("perfect line game %zu at %d empties cancelled after 0.5 s: %s in %.3f s\n", g + 1,
                Analyst::kThreadedLineEmpties,
                outcome->cancelled ? "ended cancelled" : "had ended before",
                Seconds(Clock::now() - asked));
    outcome.reset();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string part = argc == 5 ? argv[4] : "";
  if ((argc != 4 && argc != 5) ||
      (argc == 5 && part != "review" && part != "candidates" && part != "line")) {
    std::fprintf(
        stderr,
        "usage: bench_analysis BASEMIND.so SHARPMIND.so GAMES.txt [review|candidates|line]\n");
    return 2;
  }
  EngineBinding reader;
  if (!reader.Load(argv[1],
                   [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); })) {
    return 1;
  }
  const std::vector<std::vector<RecordedMove>> games = ReadGames(argv[3], reader);
  if (part == "line") {
    BenchPerfectLine(argv[2], games);
    BenchLineCancel(argv[2], games);
    return 0;
  }
  if (part != "candidates") {
    BenchReview("basemind", argv[1], games);
    BenchReview("sharpmind", argv[2], games);
  }
  if (part != "review") BenchCandidates(argv[2], games);
  return 0;
}
