// SPDX-License-Identifier: MIT
// The evaluation's features: the weight index of every pattern instance must
// be the one its cells spell (each cell 0 empty, 1 own, 2 opponent, the first
// cell the most significant digit), however the features are computed, in
// positions of every stage. The evaluation, which reads the features without
// storing them, must sum exactly the weights those indices name. Weights
// equal within the symmetry classes, as the trained ones are, value a
// position the same in all eight orientations. The pattern indices a search
// keeps from move to move stay the ones the board spells.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <vector>

#include "sharpmind/Evaluation.h"
#include "sharpmind/Patterns.h"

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

// Weights that differ in every pattern configuration, scalar and stage, in
// whole 1/64 discs so that the evaluator holds them exactly, and small
// enough that sums rarely reach the evaluation's limits.
std::vector<float> DistinctWeights(uint64_t seed) {
  std::vector<float> weights(static_cast<size_t>(sharpmind::kStageCount) *
                             sharpmind::Layout().stageSize);
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> weight(-40, 40);
  for (float& w : weights) w = static_cast<float>(weight(random)) / sharpmind::kEvalScale;
  return weights;
}

TEST(Patterns, EvaluationSumsTheWeightsOfTheCellsAndScalars) {
  const sharpmind::PatternLayout& layout = sharpmind::Layout();
  const std::vector<float> weights = DistinctWeights(11);
  const sharpmind::Evaluator evaluator(weights);

  for (const Position& p : SamplePositions()) {
    const int stage = sharpmind::StageOf(p.Empties());
    const float* w = weights.data() + static_cast<size_t>(stage) * layout.stageSize;
    float sum = 0;
    for (const int index : IndicesByCells(p)) sum += w[index];
    const int mobility =
        sharpmind::bits::Count(p.Moves()) - sharpmind::bits::Count(sharpmind::AfterPass(p).Moves());
    const float* scalars = w + layout.scalarOffset;
    sum += scalars[0] * mobility + scalars[1] * (p.Empties() % 2) + scalars[2];
    const int expected = std::clamp(static_cast<int>(std::lround(sum * sharpmind::kEvalScale)),
                                    -sharpmind::kEvalLimit + 1, sharpmind::kEvalLimit - 1);
    ASSERT_EQ(evaluator.Evaluate(p), expected)
        << "stage " << stage << ", own " << std::hex << p.own << " opponent " << p.opponent;
  }
}

// Games played by the trained evaluation (each side takes the move whose
// position it values most, one move in four at random for variety) and by
// chance, passes included, with the pattern indices carried from move to
// move as the search carries them: at every position of every stage they
// must be the ones read from the board, and the evaluation from them the
// evaluation from the board, for the trained weights and for weights that
// differ everywhere.
TEST(Patterns, IndicesKeptFromMoveToMoveEvaluateAsTheBoardDoes) {
  const sharpmind::Evaluator distinct(DistinctWeights(17));
  std::mt19937_64 random(17);
  const sharpmind::Evaluator& trained = sharpmind::Evaluator::Trained();

  int positions = 0;
  for (int game = 0; game < 80; ++game) {
    const bool byEvaluation = game % 2 == 0;
    Position p = sharpmind::StartPosition();
    sharpmind::PatternIndices indices = sharpmind::IndicesOf(p);
    for (;;) {
      const sharpmind::PatternIndices read = sharpmind::IndicesOf(p);
      for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < sharpmind::kIndexLanes; ++i) {
          ASSERT_EQ(indices.view[side][i], read.view[side][i])
              << "game " << game << ", side " << side << ", lane " << i << ", own " << std::hex
              << p.own << " opponent " << p.opponent;
        }
      }
      const Board moves = p.Moves();
      for (const sharpmind::Evaluator* evaluator : {&trained, &distinct}) {
        ASSERT_EQ(evaluator->Evaluate(p, indices, moves), evaluator->Evaluate(p))
            << "game " << game << ", own " << std::hex << p.own << " opponent " << p.opponent;
      }
      ++positions;
      if (moves == 0) {
        if (sharpmind::AfterPass(p).Moves() == 0) break;
        p = sharpmind::AfterPass(p);
        indices = sharpmind::IndicesAfterPass(indices);
        continue;
      }
      int square = sharpmind::RandomSquare(moves, random);
      if (byEvaluation && random() % 4 != 0) {
        int best = -sharpmind::kEvalLimit;
        for (Board rest = moves; rest != 0; rest &= rest - 1) {
          const int s = std::countr_zero(rest);
          const int value = -trained.Evaluate(
              sharpmind::AfterMove(p, s, sharpmind::bits::Flips(s, p.own, p.opponent)));
          if (value > best) best = value, square = s;
        }
      }
      const Board flips = sharpmind::bits::Flips(square, p.own, p.opponent);
      indices = sharpmind::IndicesAfterMove(indices, square, flips);
      p = sharpmind::AfterMove(p, square, flips);
    }
  }
  EXPECT_GT(positions, 80 * 55);
}

// The board seen through symmetry `s` (mirror if s & 1, flip if s & 2,
// transpose if s & 4), cell by cell.
Board Oriented(Board b, int s) {
  Board result = 0;
  for (int square = 0; square < 64; ++square) {
    if (((b >> square) & 1) == 0) continue;
    int x = square % 8;
    int y = square / 8;
    if (s & 1) x = 7 - x;
    if (s & 2) y = 7 - y;
    if (s & 4) std::swap(x, y);
    result |= Board{1} << (8 * y + x);
  }
  return result;
}

void ExpectSameInEveryOrientation(const sharpmind::Evaluator& evaluator) {
  for (const Position& p : SamplePositions()) {
    const int value = evaluator.Evaluate(p);
    for (int s = 1; s < 8; ++s) {
      const Position image{Oriented(p.own, s), Oriented(p.opponent, s)};
      ASSERT_EQ(evaluator.Evaluate(image), value)
          << "symmetry " << s << ", own " << std::hex << p.own << " opponent " << p.opponent;
    }
  }
}

TEST(Patterns, WeightsEqualWithinSymmetryClassesValueEveryOrientationTheSame) {
  const sharpmind::PatternLayout& layout = sharpmind::Layout();
  const std::vector<int> classes = sharpmind::SymmetryClasses();
  ASSERT_EQ(static_cast<int>(classes.size()), layout.stageSize);
  std::vector<float> weights(static_cast<size_t>(sharpmind::kStageCount) * layout.stageSize);
  std::mt19937_64 random(13);
  std::uniform_int_distribution<int> weight(-40, 40);
  for (int stage = 0; stage < sharpmind::kStageCount; ++stage) {
    float* w = weights.data() + static_cast<size_t>(stage) * layout.stageSize;
    for (int k = 0; k < layout.stageSize; ++k) {
      ASSERT_LE(classes[k], k);
      ASSERT_EQ(classes[classes[k]], classes[k]) << "class of " << k << " is not its own class";
      w[k] = classes[k] == k ? static_cast<float>(weight(random)) / sharpmind::kEvalScale
                             : w[classes[k]];
    }
  }
  // A pattern's cells are kept by at most four symmetries (the main
  // diagonal's), so no class may gather more configurations than that.
  std::vector<int> members(layout.stageSize);
  for (int k = 0; k < layout.stageSize; ++k) {
    ASSERT_LE(++members[classes[k]], 4) << "class " << classes[k] << " is too large";
  }
  ExpectSameInEveryOrientation(sharpmind::Evaluator(weights));
}

TEST(Patterns, TrainedWeightsValueEveryOrientationTheSame) {
  ExpectSameInEveryOrientation(sharpmind::Evaluator::Trained());
}

}  // namespace
