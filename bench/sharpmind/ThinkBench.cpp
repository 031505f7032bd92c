// SPDX-License-Identifier: MIT
// sharpmind's speed: the evaluation, the middle-game search in nodes per
// second, and a whole think at each level (time per move) on positions of
// random games.
#include <benchmark/benchmark.h>

#include <bit>
#include <random>
#include <vector>

#include "sharpmind/Evaluation.h"
#include "sharpmind/MidgameSearch.h"
#include "sharpmind/Thinker.h"

namespace {

using sharpmind::Position;

std::vector<Position> Positions(int empties, size_t count = 8) {
  std::vector<Position> positions;
  std::mt19937 random(4);
  while (positions.size() < count) {
    const Position p = sharpmind::PlayRandomlyTo(sharpmind::StartPosition(), empties, random);
    if (p.Moves() != 0 && p.Empties() == empties) positions.push_back(p);
  }
  return positions;
}

void BM_Evaluate(benchmark::State& state) {
  const auto positions = Positions(36);
  const sharpmind::Evaluator& evaluator = sharpmind::Evaluator::Trained();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(evaluator.Evaluate(positions[i++ % positions.size()]));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Evaluate);

void BM_MidgameNodesPerSecond(benchmark::State& state) {
  const auto positions = Positions(40);
  sharpmind::TranspositionTable table(19);
  uint64_t nodes = 0;
  size_t i = 0;
  for (auto _ : state) {
    table.Clear();
    sharpmind::SearchControl control(1'000'000, 0);
    sharpmind::MidgameSearch search(sharpmind::Evaluator::Trained(), table);
    benchmark::DoNotOptimize(search.Search(positions[i++ % positions.size()], 60, control));
    nodes += control.Nodes();
  }
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MidgameNodesPerSecond)->Unit(benchmark::kMillisecond)->Iterations(8);

// The time to the benchmark's depth on 48 middle-game positions (30-44
// empties) with a cleared table each, and the nodes it took.
void SearchToDepth(benchmark::State& state, double probCut) {
  const int depth = static_cast<int>(state.range(0));
  std::vector<Position> positions;
  for (int empties = 30; empties <= 44; empties += 2) {
    const auto some = Positions(empties, 6);
    positions.insert(positions.end(), some.begin(), some.end());
  }
  sharpmind::TranspositionTable table(19);
  uint64_t nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    for (const Position& p : positions) {
      state.PauseTiming();
      table.Clear();
      state.ResumeTiming();
      sharpmind::SearchControl control(~uint64_t{0}, 0);
      sharpmind::MidgameSearch search(sharpmind::Evaluator::Trained(), table, probCut);
      benchmark::DoNotOptimize(search.Search(p, depth, control));
      nodes += control.Nodes();
    }
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}

// Full width: the node count shows the tree is the same when only the
// speed changes.
void BM_MidgameToDepth(benchmark::State& state) {
  SearchToDepth(state, 0);
}
BENCHMARK(BM_MidgameToDepth)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(3);

// With 強い's Multi-ProbCut: the tree 強い searches, whose size decides how
// deep its node budget reaches. A change of the ordering, windows or cuts
// shows here first; whether the moves stay as good bench_move_loss and a
// match show.
void BM_SelectiveToDepth(benchmark::State& state) {
  SearchToDepth(state, sharpmind::SettingsForLevel(2).probCut);
}
BENCHMARK(BM_SelectiveToDepth)
    ->Arg(10)
    ->Arg(12)
    ->Arg(14)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A whole move at a level, middle game (40 empties) and late (24 empties).
void BM_Think(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const auto positions = Positions(static_cast<int>(state.range(1)));
  sharpmind::Thinker thinker;
  size_t i = 0;
  for (auto _ : state) {
    thinker.Clear();
    benchmark::DoNotOptimize(
        thinker.Think(positions[i++ % positions.size()], sharpmind::SettingsForLevel(level)));
  }
}
BENCHMARK(BM_Think)
    ->ArgsProduct({{0, 1, 2}, {40, 24}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
