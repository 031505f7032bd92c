// SPDX-License-Identifier: MIT
// The patterns of the evaluation and their symmetries.
// How it works: docs/sharpmind.md.
// Sources:
// - M. Buro, "Experiments with Multi-ProbCut and a New High-Quality
//   Evaluation Function for Othello", NECI technical report, 1997, also in Games
//   in AI Research (Multi-ProbCut, stage-wise pattern evaluation
//   fitted by least squares).
// - M. Buro, "From Simple Features to Sophisticated Evaluation Functions",
//   Computers and Games (CG'98), LNCS 1558, 1999 (pattern evaluation).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sharpmind/Position.h"

namespace sharpmind {

// The evaluation is linear in features of the position seen by the side to
// move: for each pattern instance (a fixed list of cells) the weight of its
// configuration, each cell counted as 0 empty, 1 own, 2 opponent; then the
// mobility difference, the parity of the empty cells and a constant. Every
// game stage (a range of empty-cell counts) has weights of its own.
//
// The patterns: an edge with its two X-squares, the 3x3 corner block, the
// 2x5 corner block, rows 2-4, and the diagonals of 4-8 cells. The instances
// of one pattern are its images under the symmetries of the board, and they
// share weights, with the cells listed in matching order.
struct PatternInstance {
  int pattern;  // index into the pattern table
  int cells;    // number of cells
  uint8_t squares[10];
  int symmetry;  // the image of the base pattern it is (0-7)
};

inline constexpr int kPatternCount = 11;
inline constexpr int kStageCount = 10;
inline constexpr int kScalarFeatures = 3;  // mobility difference, parity, constant

// The stage of a position with `empties` empty cells.
inline constexpr int StageOf(int empties) {
  const int stage = empties / 6;
  return stage < kStageCount ? stage : kStageCount - 1;
}

struct PatternLayout {
  std::vector<PatternInstance> instances;
  std::array<int, kPatternCount> offset{};  // first weight of each pattern in a stage
  int stageSize = 0;                        // weights per stage, scalars included
  int scalarOffset = 0;                     // first scalar weight in a stage
};

const PatternLayout& Layout();

// The weight indices (within a stage) of every instance of `p`, then the
// values of the scalar features. Returns the number of instances written.
struct Features {
  int index[64];
  int count = 0;
  int mobility = 0;  // own moves minus opponent moves
  int parity = 0;    // 1 when the number of empty cells is odd
};
void ExtractFeatures(const Position& p, Features& features);

// For every weight index of a stage, the smallest index among the
// configurations that the board's symmetries turn it into. A pattern that a
// symmetry maps onto its own cells (the edge mirrored, the corner block
// transposed, a row mirrored, a diagonal reversed) reads the mirrored
// position in another cell order, so weights equal within each class, as the
// trainer fits them, make the evaluation the same in all eight orientations
// of a position. Scalars are classes of their own.
std::vector<int> SymmetryClasses();

// The evaluation's sum for `p`: the weight of every feature, from `weights`
// (kStageCount blocks of Layout().stageSize), each scalar times its value.
// It is ExtractFeatures and the sum in one, without the index array.
int WeightedFeatureSum(const Position& p, const int16_t* weights);

// The configuration of every instance (its weight index within its pattern)
// seen by both sides, kept by the search from move to move: a move changes
// only the instances through the cells it fills and turns, so a child's
// indices are its parent's plus the powers of three of those cells, which is
// much cheaper than reading all instances from the board again. Lanes past
// the last instance stay 0.
inline constexpr int kIndexLanes = 48;  // the instances, padded to whole vectors
struct alignas(32) PatternIndices {
  uint16_t view[2][kIndexLanes];  // [0] as the side to move sees it, [1] the opponent
};

// For every cell, the weight of its digit in each instance's index (0 where
// the instance does not hold the cell).
struct alignas(32) CellPowers {
  uint16_t lanes[64][kIndexLanes];
};
extern const CellPowers kCellPowers;

// The indices of `p`, read from the board.
PatternIndices IndicesOf(const Position& p);

namespace detail {

// The indices after the side to move plays `square` turning `flips`, as the
// opponent (now to move) sees them, into `toMove`, and as the mover sees them
// into `moved` unless that is null. For the side now to move the new stone
// counts 2 (opponent) and the turned ones go from 1 to 2; for the other side
// the new stone counts 1 and the turned ones go from 2 to 1. Sums wrap
// modulo 2^16 on the way, and every true index fits.
template <bool kBothViews>
VALDORA_INLINE void IndicesAfterMove(const PatternIndices& before, int square, Board flips,
                                     uint16_t* toMove, uint16_t* moved) {
  typedef uint16_t Lanes __attribute__((vector_size(32)));
  constexpr int kVectors = kIndexLanes / 16;
  Lanes turned[kVectors] = {};
  for (Board rest = flips; rest != 0; rest &= rest - 1) {
    const uint16_t* powers = kCellPowers.lanes[std::countr_zero(rest)];
    for (int k = 0; k < kVectors; ++k) {
      Lanes v;
      std::memcpy(&v, powers + 16 * k, sizeof v);
      turned[k] += v;
    }
  }
  const uint16_t* placed = kCellPowers.lanes[square];
  for (int k = 0; k < kVectors; ++k) {
    Lanes other, power;
    std::memcpy(&other, before.view[1] + 16 * k, sizeof other);
    std::memcpy(&power, placed + 16 * k, sizeof power);
    const Lanes next = other + power + power + turned[k];
    std::memcpy(toMove + 16 * k, &next, sizeof next);
    if constexpr (kBothViews) {
      Lanes mover;
      std::memcpy(&mover, before.view[0] + 16 * k, sizeof mover);
      const Lanes after = mover + power - turned[k];
      std::memcpy(moved + 16 * k, &after, sizeof after);
    }
  }
}

}  // namespace detail

// The indices after the side to move plays `square` turning `flips` (the
// opponent then to move), from those before.
VALDORA_INLINE PatternIndices IndicesAfterMove(const PatternIndices& before, int square,
                                               Board flips) {
  PatternIndices after;
  detail::IndicesAfterMove<true>(before, square, flips, after.view[0], after.view[1]);
  return after;
}

// Only the view of the side then to move (view[0] of IndicesAfterMove): all
// that an evaluation there reads.
VALDORA_INLINE void ViewAfterMove(const PatternIndices& before, int square, Board flips,
                                  uint16_t toMove[kIndexLanes]) {
  detail::IndicesAfterMove<false>(before, square, flips, toMove, nullptr);
}

inline PatternIndices IndicesAfterPass(const PatternIndices& before) {
  PatternIndices after;
  std::memcpy(after.view[0], before.view[1], sizeof after.view[0]);
  std::memcpy(after.view[1], before.view[0], sizeof after.view[1]);
  return after;
}

// WeightedFeatureSum from the indices of `p` as its side to move sees them
// (view[0]) and its legal moves `moves`: the same value, without reading the
// patterns from the board.
int WeightedIndexSum(const Position& p, const uint16_t* view, Board moves, const int16_t* weights);

}  // namespace sharpmind
