// SPDX-License-Identifier: MIT
#include "sharpmind-train/SelfPlay.h"

#include <bit>
#include <random>

#include "sharpmind/EndgameSolver.h"
#include "sharpmind/MidgameSearch.h"
#include "sharpmind/SearchControl.h"

namespace trainer {

using sharpmind::Board;
using sharpmind::Position;
namespace bits = valdora::bits;

std::vector<Sample> PlayGame(const sharpmind::Evaluator& evaluator, const SelfPlayOptions& options,
                             uint64_t seed) {
  // Tables of their own per game keep a game's moves a function of its seed.
  thread_local sharpmind::TranspositionTable midgameTable(16);
  thread_local sharpmind::TranspositionTable endgameTable(18);
  midgameTable.Clear();
  std::mt19937_64 random(seed);
  std::vector<Sample> game;
  Position p = sharpmind::StartPosition();
  bool blackToMove = true;
  const int randomPlies =
      options.randomPlies / 2 + static_cast<int>(random() % (options.randomPlies / 2 + 1));
  for (int ply = 0;; ++ply) {
    Board moves = p.Moves();
    if (moves == 0) {
      if (sharpmind::AfterPass(p).Moves() == 0) break;
      p = sharpmind::AfterPass(p);
      blackToMove = !blackToMove;
      continue;
    }
    Sample sample{p, static_cast<int8_t>(p.Empties()), blackToMove, false, 0.0f, false, 0.0f};
    int move;
    if (ply < randomPlies) {
      move = sharpmind::RandomSquare(moves, random);
    } else if (sample.empties <= options.exactEmpties) {
      sharpmind::SearchControl control(~uint64_t{0}, 0);
      sharpmind::EndgameSolver solver(endgameTable);
      const auto exact = solver.Solve(p, -64, 64, control);
      sample.exact = true;
      sample.label = static_cast<float>(exact.score);
      move = exact.move;
    } else {
      sharpmind::SearchControl control(options.nodesPerMove, 0);
      sharpmind::MidgameSearch search(evaluator, midgameTable);
      const auto result = search.Search(p, 60, control);
      sample.searched = true;
      sample.search = static_cast<float>(result.score) / sharpmind::kEvalScale;
      move = result.move;
    }
    game.push_back(sample);
    p = sharpmind::AfterMove(p, move, bits::Flips(move, p.own, p.opponent));
    blackToMove = !blackToMove;
  }
  return game;
}

}  // namespace trainer
