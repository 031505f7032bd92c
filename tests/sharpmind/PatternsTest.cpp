// SPDX-License-Identifier: MIT
// The evaluation's features: the weight index of every pattern instance must
// be the one its cells spell (each cell 0 empty, 1 own, 2 opponent, the first
// cell the most significant digit), however the features are computed, in
// positions of every stage.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Patterns.h"

namespace {

using sharpmind::Board;
using sharpmind::Position;

// Reads each instance's cells one by one.
std::vector<int> IndicesByCells(const Position& p) {
  const sharpmind::PatternLayout& layout = sharpmind::Layout();
  std::vector<int> indices;
  for (const sharpmind::PatternInstance& instance : layout.instances) {
    int index = 0;
    for (int i = 0; i < instance.cells; ++i) {
      const int square = instance.squares[i];
      const int cell = (p.own >> square) & 1 ? 1 : (p.opponent >> square) & 1 ? 2 : 0;
      index = 3 * index + cell;
    }
    indices.push_back(layout.offset[instance.pattern] + index);
  }
  return indices;
}

// Positions along random games, every stage, plus a full and an empty board.
std::vector<Position> SamplePositions() {
  std::vector<Position> positions = {
      {~Board{0}, 0}, {0, 0}, {0x00000000ffffffffULL, ~0x00000000ffffffffULL}};
  std::mt19937_64 random(7);
  for (int game = 0; game < 60; ++game) {
    Position p = sharpmind::StartPosition();
    for (int ply = 0; ply < 70; ++ply) {
      positions.push_back(p);
      const Board moves = p.Moves();
      if (moves == 0) {
        if (sharpmind::AfterPass(p).Moves() == 0) break;
        p = sharpmind::AfterPass(p);
        continue;
      }
      const int square = sharpmind::RandomSquare(moves, random);
      p = sharpmind::AfterMove(p, square, sharpmind::bits::Flips(square, p.own, p.opponent));
    }
  }
  return positions;
}

TEST(Patterns, EveryInstanceIndexIsTheOneItsCellsSpell) {
  for (const Position& p : SamplePositions()) {
    sharpmind::Features features;
    sharpmind::ExtractFeatures(p, features);
    const std::vector<int> expected = IndicesByCells(p);
    ASSERT_EQ(features.count, static_cast<int>(expected.size()));
    for (int i = 0; i < features.count; ++i) {
      ASSERT_EQ(features.index[i], expected[i])
          << "instance " << i << " of pattern " << sharpmind::Layout().instances[i].pattern
          << ", own " << std::hex << p.own << " opponent " << p.opponent;
    }
  }
}

}  // namespace
