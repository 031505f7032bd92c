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
#include "sharpmind/Patterns.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "sharpmind/BoardSymmetry.h"

namespace sharpmind {
namespace {

struct Cell {
  int x;
  int y;
};

struct BasePattern {
  int cells = 0;
  Cell cell[10]{};
};

// One instance of each pattern, on the top edge or in the top-left corner.
// Everything about the instances is derived from these at compile time, so
// that the evaluation reads them with constant shifts and masks.
constexpr std::array<BasePattern, kPatternCount> MakeBasePatterns() {
  std::array<BasePattern, kPatternCount> p{};
  const auto add = [&p](int pattern, int x, int y) {
    p[pattern].cell[p[pattern].cells++] = {x, y};
  };
  // Edge with the two X-squares.
  for (int x = 0; x < 8; ++x) add(0, x, 0);
  add(0, 1, 1);
  add(0, 6, 1);
  // 3x3 corner block.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) add(1, x, y);
  }
  // 2x5 corner block.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) add(2, x, y);
  }
  // Rows 2, 3 and 4.
  for (int row = 1; row <= 3; ++row) {
    for (int x = 0; x < 8; ++x) add(2 + row, x, row);
  }
  // Diagonals of 8, 7, 6, 5 and 4 cells.
  for (int length = 8; length >= 4; --length) {
    for (int i = 0; i < length; ++i) add(6 + 8 - length, i, i + 8 - length);
  }
  return p;
}

constexpr std::array<BasePattern, kPatternCount> kBasePatterns = MakeBasePatterns();

constexpr Cell Transform(Cell c, int symmetry) {
  if (symmetry & 1) c.x = 7 - c.x;
  if (symmetry & 2) c.y = 7 - c.y;
  if (symmetry & 4) std::swap(c.x, c.y);
  return c;
}

constexpr Board CellSet(int pattern, int symmetry) {
  Board set = 0;
  for (int i = 0; i < kBasePatterns[pattern].cells; ++i) {
    const Cell c = Transform(kBasePatterns[pattern].cell[i], symmetry);
    set |= bits::Bit(8 * c.y + c.x);
  }
  return set;
}

// A symmetric pattern has images on the same cells (the edge mirrored, the
// corner block transposed); only the first of them is an instance.
constexpr bool IsNewImage(int pattern, int symmetry) {
  for (int earlier = 0; earlier < symmetry; ++earlier) {
    if (CellSet(pattern, earlier) == CellSet(pattern, symmetry)) return false;
  }
  return true;
}

struct PlannedInstance {
  int pattern;
  int symmetry;
};

constexpr int CountInstances() {
  int count = 0;
  for (int pattern = 0; pattern < kPatternCount; ++pattern) {
    for (int symmetry = 0; symmetry < 8; ++symmetry) count += IsNewImage(pattern, symmetry);
  }
  return count;
}

constexpr int kInstanceCount = CountInstances();
static_assert(kInstanceCount <= static_cast<int>(sizeof Features{}.index / sizeof(int)));

// The instances grouped by pattern, in symmetry order.
constexpr std::array<PlannedInstance, kInstanceCount> MakePlan() {
  std::array<PlannedInstance, kInstanceCount> plan{};
  int count = 0;
  for (int pattern = 0; pattern < kPatternCount; ++pattern) {
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
      if (IsNewImage(pattern, symmetry)) plan[count++] = {pattern, symmetry};
    }
  }
  return plan;
}

constexpr std::array<PlannedInstance, kInstanceCount> kPlan = MakePlan();

constexpr int Configurations(int pattern) {
  int size = 1;
  for (int i = 0; i < kBasePatterns[pattern].cells; ++i) size *= 3;
  return size;
}

// The first weight of each pattern in a stage, then the first scalar weight.
constexpr std::array<int, kPatternCount + 1> MakeOffsets() {
  std::array<int, kPatternCount + 1> offsets{};
  for (int pattern = 0; pattern < kPatternCount; ++pattern) {
    offsets[pattern + 1] = offsets[pattern] + Configurations(pattern);
  }
  return offsets;
}

constexpr std::array<int, kPatternCount + 1> kOffsets = MakeOffsets();
constexpr int kScalarOffset = kOffsets[kPatternCount];
constexpr int kStageSize = kScalarOffset + kScalarFeatures;

// The index part of the own (or opponent) cells of an n-cell pattern from
// their bits, at kTernary[2^n + bits]: cell i weighs 3^(n - 1 - i), the
// first cell the most.
constexpr std::array<uint16_t, 2048> MakeTernary() {
  std::array<uint16_t, 2048> table{};
  for (int n = 1; n <= 10; ++n) {
    for (unsigned cellBits = 0; cellBits < (1u << n); ++cellBits) {
      int value = 0;
      for (int i = 0; i < n; ++i) value = 3 * value + static_cast<int>((cellBits >> i) & 1);
      table[(1u << n) + cellBits] = static_cast<uint16_t>(value);
    }
  }
  return table;
}

constexpr std::array<uint16_t, 2048> kTernary = MakeTernary();

// All eight orientations of a board (symmetry s transposes if s & 4, then
// flips if s & 2, then mirrors if s & 1): each holds at (x, y) what `b`
// holds at the image of (x, y) under Transform, so the base pattern read on
// it is the instance of that symmetry, cell for cell. Mirroring and flipping
// commute, so one transpose and two mirrors make them all, the rest being
// byte swaps.
struct Orientations {
  Board board[8];

  VALDORA_INLINE explicit Orientations(Board b) {
    const Board t = Transposed(b);
    board[0] = b;
    board[1] = Mirrored(b);
    board[2] = Flipped(b);
    board[3] = Flipped(board[1]);
    board[4] = t;
    board[5] = Mirrored(t);
    board[6] = Flipped(t);
    board[7] = Flipped(board[5]);
  }
};

// The cells of a base pattern gathered into the low bits of a word, the
// pattern's first cell in bit 0.
template <int Pattern>
VALDORA_INLINE unsigned BasePatternBits(Board b) {
  if constexpr (Pattern == 0) {  // the edge, then b2 and g2
    return static_cast<unsigned>((b & 0xff) | ((b >> 1) & 0x100) | ((b >> 5) & 0x200));
  } else if constexpr (Pattern == 1) {  // a1-c3
    return static_cast<unsigned>((b & 7) | ((b >> 5) & 0x38) | ((b >> 10) & 0x1c0));
  } else if constexpr (Pattern == 2) {  // a1-e2
    return static_cast<unsigned>((b & 0x1f) | ((b >> 3) & 0x3e0));
  } else if constexpr (Pattern <= 5) {  // rows 2 to 4
    return static_cast<unsigned>((b >> (8 * (Pattern - 2))) & 0xff);
  } else {  // the diagonal of `length` cells from (0, 8 - length)
    constexpr int length = 8 - (Pattern - 6);
    constexpr Board cells = 0x8040201008040201ULL >> (9 * (8 - length));
    return static_cast<unsigned>((((b >> (8 * (8 - length))) & cells) * 0x0101010101010101ULL) >>
                                 56);
  }
}

template <int Pattern>
VALDORA_INLINE int InstanceIndex(Board own, Board opponent) {
  constexpr unsigned table = 1u << kBasePatterns[Pattern].cells;
  return kOffsets[Pattern] + kTernary[table + BasePatternBits<Pattern>(own)] +
         2 * kTernary[table + BasePatternBits<Pattern>(opponent)];
}

template <typename Visit, std::size_t... I>
VALDORA_INLINE void VisitPlanned(const Orientations& own, const Orientations& opponent,
                                 Visit& visit, std::index_sequence<I...>) {
  (visit(InstanceIndex<kPlan[I].pattern>(own.board[kPlan[I].symmetry],
                                         opponent.board[kPlan[I].symmetry])),
   ...);
}

// Calls `visit` with the weight index of every instance, in the order of
// Layout().instances. The plan is unrolled at compile time: each instance is
// a fixed gather from one orientation of the board.
template <typename Visit>
VALDORA_INLINE void VisitInstanceIndices(const Position& p, Visit visit) {
  const Orientations own(p.own);
  const Orientations opponent(p.opponent);
  VisitPlanned(own, opponent, visit, std::make_index_sequence<kInstanceCount>{});
}

// The first weight of each instance's pattern, in the order of the plan.
constexpr std::array<int, kInstanceCount> MakeInstanceOffsets() {
  std::array<int, kInstanceCount> offsets{};
  for (int i = 0; i < kInstanceCount; ++i) offsets[i] = kOffsets[kPlan[i].pattern];
  return offsets;
}

constexpr std::array<int, kInstanceCount> kInstanceOffsets = MakeInstanceOffsets();
static_assert(kInstanceCount <= kIndexLanes && kIndexLanes % 16 == 0);

constexpr CellPowers MakeCellPowers() {
  CellPowers powers{};
  for (int i = 0; i < kInstanceCount; ++i) {
    const BasePattern& base = kBasePatterns[kPlan[i].pattern];
    int power = 1;
    for (int j = base.cells - 1; j >= 0; --j, power *= 3) {
      const Cell c = Transform(base.cell[j], kPlan[i].symmetry);
      powers.lanes[8 * c.y + c.x][i] = static_cast<uint16_t>(power);
    }
  }
  return powers;
}

template <std::size_t... I>
VALDORA_INLINE int SumOfIndexedWeights(const uint16_t* index, const int16_t* w,
                                       std::index_sequence<I...>) {
  return (w[kInstanceOffsets[I] + index[I]] + ...);
}

VALDORA_INLINE int Mobility(const Position& p) {
  return bits::Count(p.Moves()) - bits::Count(bits::LegalMoves(p.opponent, p.own));
}

PatternLayout BuildLayout() {
  PatternLayout layout;
  std::copy_n(kOffsets.begin(), kPatternCount, layout.offset.begin());
  for (const PlannedInstance& planned : kPlan) {
    const BasePattern& base = kBasePatterns[planned.pattern];
    PatternInstance instance{planned.pattern, base.cells, {}, planned.symmetry};
    for (int i = 0; i < base.cells; ++i) {
      const Cell c = Transform(base.cell[i], planned.symmetry);
      instance.squares[i] = static_cast<uint8_t>(8 * c.y + c.x);
    }
    layout.instances.push_back(instance);
  }
  layout.scalarOffset = kScalarOffset;
  layout.stageSize = kStageSize;
  return layout;
}

}  // namespace

constinit const CellPowers kCellPowers = MakeCellPowers();

const PatternLayout& Layout() {
  static const PatternLayout layout = BuildLayout();
  return layout;
}

std::vector<int> SymmetryClasses() {
  std::vector<int> classes(kStageSize);
  std::iota(classes.begin(), classes.end(), 0);
  for (int pattern = 0; pattern < kPatternCount; ++pattern) {
    const BasePattern& base = kBasePatterns[pattern];
    // For each symmetry that keeps the pattern's cells: where each cell goes.
    std::vector<std::array<int, 10>> permutations;
    for (int symmetry = 1; symmetry < 8; ++symmetry) {
      if (CellSet(pattern, symmetry) != CellSet(pattern, 0)) continue;
      std::array<int, 10> to{};
      for (int i = 0; i < base.cells; ++i) {
        const Cell image = Transform(base.cell[i], symmetry);
        for (int j = 0; j < base.cells; ++j) {
          if (base.cell[j].x == image.x && base.cell[j].y == image.y) to[i] = j;
        }
      }
      permutations.push_back(to);
    }
    for (int configuration = 0; configuration < Configurations(pattern); ++configuration) {
      std::array<int, 10> digit{};
      for (int i = base.cells - 1, rest = configuration; i >= 0; --i, rest /= 3)
        digit[i] = rest % 3;
      int smallest = configuration;
      for (const std::array<int, 10>& to : permutations) {
        std::array<int, 10> moved{};
        for (int i = 0; i < base.cells; ++i) moved[to[i]] = digit[i];
        int image = 0;
        for (int i = 0; i < base.cells; ++i) image = 3 * image + moved[i];
        smallest = std::min(smallest, image);
      }
      classes[kOffsets[pattern] + configuration] = kOffsets[pattern] + smallest;
    }
  }
  return classes;
}

void ExtractFeatures(const Position& p, Features& features) {
  features.count = 0;
  VisitInstanceIndices(p, [&features](int index) { features.index[features.count++] = index; });
  features.mobility = Mobility(p);
  features.parity = p.Empties() & 1;
}

VALDORA_HOT_PATH int WeightedFeatureSum(const Position& p, const int16_t* weights) {
  const int empties = p.Empties();
  const int16_t* w = weights + static_cast<size_t>(StageOf(empties)) * kStageSize;
  int sum = 0;
  VisitInstanceIndices(p, [&sum, w](int index) { sum += w[index]; });
  const int16_t* scalars = w + kScalarOffset;
  return sum + scalars[0] * Mobility(p) + scalars[1] * (empties & 1) + scalars[2];
}

}  // namespace sharpmind

namespace sharpmind {

PatternIndices IndicesOf(const Position& p) {
  PatternIndices indices{};
  for (int side = 0; side < 2; ++side) {
    int i = 0;
    VisitInstanceIndices(side == 0 ? p : AfterPass(p), [&](int index) {
      indices.view[side][i] = static_cast<uint16_t>(index - kInstanceOffsets[i]);
      ++i;
    });
  }
  return indices;
}

VALDORA_HOT_PATH int WeightedIndexSum(const Position& p, const uint16_t* view, Board moves,
                                      const int16_t* weights) {
  const int empties = p.Empties();
  const int16_t* w = weights + static_cast<size_t>(StageOf(empties)) * kStageSize;
  const int sum = SumOfIndexedWeights(view, w, std::make_index_sequence<kInstanceCount>{});
  const int mobility = bits::Count(moves) - bits::Count(bits::LegalMoves(p.opponent, p.own));
  const int16_t* scalars = w + kScalarOffset;
  return sum + scalars[0] * mobility + scalars[1] * (empties & 1) + scalars[2];
}

}  // namespace sharpmind
