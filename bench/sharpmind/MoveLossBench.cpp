// SPDX-License-Identifier: MIT
// How good the middle-game search's moves are at a node budget: on positions
// of games played by a short search, each move's exact value is solved, and
// the search's choice under the budget is charged what it loses against the
// best move, in discs. A smaller tree is only worth having when this stays.
//
//   bench_move_loss [--positions N] [--empties E] [--nodes K] [--seed S] [--cache FILE]
//
// (defaults 200 positions of 20 empties, 1 000 000 nodes, seed 1). The
// exact values take most of the time; --cache keeps them in FILE (made on
// the first run, read on the next ones, whatever the other options) so that
// builds and budgets can be compared on the same positions.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "sharpmind/EndgameSolver.h"
#include "sharpmind/Evaluation.h"
#include "sharpmind/MidgameSearch.h"
#include "sharpmind/SearchControl.h"
#include "sharpmind/Thinker.h"
#include "sharpmind/TranspositionTable.h"

namespace {

using sharpmind::Position;

// 強い's Multi-ProbCut, so that the tree measured is the one 強い searches.
double StrongProbCut() {
  return sharpmind::SettingsForLevel(2).probCut;
}

struct Case {
  Position position;
  int value[64];  // exact value of each legal move for the side to move
  int best;
};

// A game of random opening moves, then moves of a short selective search,
// stopped at `empties`: positions as a game reaches them.
bool PlayTo(int empties, std::mt19937& random, sharpmind::TranspositionTable& table,
            Position& out) {
  Position p = sharpmind::PlayRandomlyTo(sharpmind::StartPosition(), 56, random);
  while (p.Empties() > empties) {
    if (p.Moves() == 0) {
      p = sharpmind::AfterPass(p);
      if (p.Moves() == 0) return false;
      continue;
    }
    table.Clear();
    sharpmind::SearchControl control(20'000, 0);
    sharpmind::MidgameSearch search(sharpmind::Evaluator::Trained(), table, StrongProbCut());
    const int square = search.Search(p, 60, control).move;
    p = sharpmind::AfterMove(p, square, sharpmind::bits::Flips(square, p.own, p.opponent));
  }
  out = p;
  return p.Moves() != 0 && p.Empties() == empties;
}

std::vector<Case> MakeCases(int count, int empties, uint32_t seed) {
  std::mt19937 random(seed);
  sharpmind::TranspositionTable table(20);
  std::vector<Case> cases;
  while (static_cast<int>(cases.size()) < count) {
    Case c{};
    if (!PlayTo(empties, random, table, c.position)) continue;
    c.best = -64;
    for (sharpmind::Board rest = c.position.Moves(); rest != 0; rest &= rest - 1) {
      const int square = std::countr_zero(rest);
      const Position next = sharpmind::AfterMove(
          c.position, square, sharpmind::bits::Flips(square, c.position.own, c.position.opponent));
      table.Clear();
      sharpmind::SearchControl control(~uint64_t{0}, 0);
      sharpmind::EndgameSolver solver(table);
      const Position child = next.Moves() != 0 ? next : sharpmind::AfterPass(next);
      int value = solver.SolveValue(child, control).score;
      if (next.Moves() == 0) value = -value;  // the side to move plays again
      c.value[square] = -value;
      if (c.value[square] > c.best) c.best = c.value[square];
    }
    cases.push_back(c);
  }
  return cases;
}

bool Load(const std::string& file, std::vector<Case>& cases) {
  std::ifstream in(file);
  if (!in) return false;
  Case c{};
  while (in >> c.position.own >> c.position.opponent >> c.best) {
    for (int& v : c.value) in >> v;
    cases.push_back(c);
  }
  return !cases.empty();
}

void Save(const std::string& file, const std::vector<Case>& cases) {
  std::ofstream out(file);
  for (const Case& c : cases) {
    out << c.position.own << ' ' << c.position.opponent << ' ' << c.best;
    for (int v : c.value) out << ' ' << v;
    out << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  int count = 200;
  int empties = 20;
  uint64_t nodes = 1'000'000;
  uint32_t seed = 1;
  std::string cache;
  for (int i = 1; i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "bench_move_loss: %s needs a value\n", argv[i]);
      return 2;
    }
    const char* value = argv[i + 1];
    if (option == "--positions") {
      count = std::atoi(value);
    } else if (option == "--empties") {
      empties = std::atoi(value);
    } else if (option == "--nodes") {
      nodes = std::strtoull(value, nullptr, 10);
    } else if (option == "--seed") {
      seed = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
    } else if (option == "--cache") {
      cache = value;
    } else {
      std::fprintf(stderr,
                   "bench_move_loss: unknown option %s\n"
                   "usage: bench_move_loss [--positions N] [--empties E] [--nodes K] [--seed S] "
                   "[--cache FILE]\n",
                   argv[i]);
      return 2;
    }
  }
  // Every move of every position is solved exactly: past 24 empty cells
  // that takes hours.
  if (count < 1 || empties < 1 || empties > 24 || nodes == 0) {
    std::fprintf(stderr,
                 "bench_move_loss: --positions must be at least 1, --empties 1 to 24, "
                 "--nodes at least 1\n");
    return 2;
  }
  std::vector<Case> cases;
  if (cache.empty() || !Load(cache, cases)) {
    cases = MakeCases(count, empties, seed);
    if (!cache.empty()) Save(cache, cases);
  }
  sharpmind::TranspositionTable table(19);
  long loss = 0;
  int missed = 0;
  uint64_t spent = 0;
  int depths = 0;
  for (const Case& c : cases) {
    table.Clear();
    sharpmind::SearchControl control(nodes, 0);
    sharpmind::MidgameSearch search(sharpmind::Evaluator::Trained(), table, StrongProbCut());
    const sharpmind::MidgameSearch::Result result = search.Search(c.position, 60, control);
    const int lost = c.best - c.value[result.move];
    loss += lost;
    missed += lost > 0;
    spent += control.Nodes();
    depths += result.depth;
  }
  const double n = static_cast<double>(cases.size());
  std::printf(
      "%zu positions, %llu nodes each: %.3f discs lost a move, %.1f %% not the best, "
      "depth %.2f\n",
      cases.size(), static_cast<unsigned long long>(nodes), static_cast<double>(loss) / n,
      100.0 * missed / n, depths / n);
  return 0;
}
