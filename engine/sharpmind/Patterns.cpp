// SPDX-License-Identifier: MIT
#include "Patterns.h"

#include <algorithm>
#include <set>

namespace sharpmind {
namespace {

struct Cell {
  int x;
  int y;
};

// One instance of each pattern, on the top edge or in the top-left corner.
const std::vector<std::vector<Cell>>& BasePatterns() {
  static const std::vector<std::vector<Cell>> patterns = [] {
    std::vector<std::vector<Cell>> p(kPatternCount);
    // Edge with the two X-squares.
    for (int x = 0; x < 8; ++x) p[0].push_back({x, 0});
    p[0].push_back({1, 1});
    p[0].push_back({6, 1});
    // 3x3 corner block.
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) p[1].push_back({x, y});
    }
    // 2x5 corner block.
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 5; ++x) p[2].push_back({x, y});
    }
    // Rows 2, 3 and 4.
    for (int row = 1; row <= 3; ++row) {
      for (int x = 0; x < 8; ++x) p[2 + row].push_back({x, row});
    }
    // Diagonals of 8, 7, 6, 5 and 4 cells.
    for (int length = 8; length >= 4; --length) {
      for (int i = 0; i < length; ++i) p[6 + 8 - length].push_back({i, i + 8 - length});
    }
    return p;
  }();
  return patterns;
}

Cell Transform(Cell c, int symmetry) {
  if (symmetry & 1) c.x = 7 - c.x;
  if (symmetry & 2) c.y = 7 - c.y;
  if (symmetry & 4) std::swap(c.x, c.y);
  return c;
}

PatternLayout BuildLayout() {
  PatternLayout layout;
  int offset = 0;
  const auto& patterns = BasePatterns();
  for (int pattern = 0; pattern < kPatternCount; ++pattern) {
    const auto& cells = patterns[pattern];
    layout.offset[pattern] = offset;
    int size = 1;
    for (size_t i = 0; i < cells.size(); ++i) size *= 3;
    offset += size;
    std::set<std::vector<int>> seen;
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
      PatternInstance instance{pattern, static_cast<int>(cells.size()), {}, symmetry};
      std::vector<int> key;
      for (size_t i = 0; i < cells.size(); ++i) {
        const Cell c = Transform(cells[i], symmetry);
        instance.squares[i] = static_cast<uint8_t>(8 * c.y + c.x);
        key.push_back(instance.squares[i]);
      }
      std::sort(key.begin(), key.end());
      if (seen.insert(key).second) layout.instances.push_back(instance);
    }
  }
  layout.scalarOffset = offset;
  layout.stageSize = offset + kScalarFeatures;
  return layout;
}

// The board seen through a symmetry: the result holds at (x, y) what `b`
// holds at the image of (x, y) under Transform, so the base pattern read on
// it is the instance of that symmetry, cell for cell.
Board Mirrored(Board b) {  // (x, y) takes (7 - x, y)
  b = ((b >> 1) & 0x5555555555555555ULL) | ((b & 0x5555555555555555ULL) << 1);
  b = ((b >> 2) & 0x3333333333333333ULL) | ((b & 0x3333333333333333ULL) << 2);
  return ((b >> 4) & 0x0f0f0f0f0f0f0f0fULL) | ((b & 0x0f0f0f0f0f0f0f0fULL) << 4);
}

Board Flipped(Board b) {  // (x, y) takes (x, 7 - y)
  return __builtin_bswap64(b);
}

Board Transposed(Board b) {  // (x, y) takes (y, x)
  Board t = (b ^ (b >> 7)) & 0x00aa00aa00aa00aaULL;
  b ^= t ^ (t << 7);
  t = (b ^ (b >> 14)) & 0x0000cccc0000ccccULL;
  b ^= t ^ (t << 14);
  t = (b ^ (b >> 28)) & 0x00000000f0f0f0f0ULL;
  return b ^ t ^ (t << 28);
}

Board Oriented(Board b, int symmetry) {
  if (symmetry & 4) b = Transposed(b);
  if (symmetry & 2) b = Flipped(b);
  if (symmetry & 1) b = Mirrored(b);
  return b;
}

// The cells of a base pattern gathered into the low bits of a word, the
// pattern's first cell in bit 0.
unsigned BasePatternBits(int pattern, Board b) {
  switch (pattern) {
    case 0:  // the edge, then b2 and g2
      return static_cast<unsigned>((b & 0xff) | ((b >> 1) & 0x100) | ((b >> 5) & 0x200));
    case 1:  // a1-c3
      return static_cast<unsigned>((b & 7) | ((b >> 5) & 0x38) | ((b >> 10) & 0x1c0));
    case 2:  // a1-e2
      return static_cast<unsigned>((b & 0x1f) | ((b >> 3) & 0x3e0));
    case 3:
    case 4:
    case 5:  // rows 2 to 4
      return static_cast<unsigned>((b >> (8 * (pattern - 2))) & 0xff);
    default: {  // the diagonal of `length` cells from (0, 8 - length)
      const int length = 8 - (pattern - 6);
      const Board cells = 0x8040201008040201ULL >> (9 * (8 - length));
      return static_cast<unsigned>((((b >> (8 * (8 - length))) & cells) * 0x0101010101010101ULL) >>
                                   56);
    }
  }
}

// For each pattern size, the index part of the own (or opponent) cells
// from their bits: cell i weighs 3^(n - 1 - i), the first cell the most.
struct TernaryTables {
  std::array<std::vector<uint16_t>, 11> bySize;
};

const TernaryTables& Ternary() {
  static const TernaryTables tables = [] {
    TernaryTables t;
    for (int n = 1; n <= 10; ++n) {
      t.bySize[n].resize(size_t{1} << n);
      for (unsigned bitsOf = 0; bitsOf < (1u << n); ++bitsOf) {
        int value = 0;
        for (int i = 0; i < n; ++i) value = 3 * value + static_cast<int>((bitsOf >> i) & 1);
        t.bySize[n][bitsOf] = static_cast<uint16_t>(value);
      }
    }
    return t;
  }();
  return tables;
}

}  // namespace

const PatternLayout& Layout() {
  static const PatternLayout layout = BuildLayout();
  return layout;
}

void ExtractFeatures(const Position& p, Features& features) {
  const PatternLayout& layout = Layout();
  const TernaryTables& ternary = Ternary();
  features.count = 0;
  // The instances come grouped by pattern, in symmetry order; each board
  // orientation is made once and read for every pattern that needs it.
  Board own[8];
  Board opponent[8];
  bool made[8] = {};
  for (const PatternInstance& instance : layout.instances) {
    const int s = instance.symmetry;
    if (!made[s]) {
      own[s] = Oriented(p.own, s);
      opponent[s] = Oriented(p.opponent, s);
      made[s] = true;
    }
    const std::vector<uint16_t>& table = ternary.bySize[instance.cells];
    const int index = table[BasePatternBits(instance.pattern, own[s])] +
                      2 * table[BasePatternBits(instance.pattern, opponent[s])];
    features.index[features.count++] = layout.offset[instance.pattern] + index;
  }
  features.mobility = bits::Count(p.Moves()) - bits::Count(bits::LegalMoves(p.opponent, p.own));
  features.parity = p.Empties() & 1;
}

}  // namespace sharpmind
