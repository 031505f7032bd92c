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
      PatternInstance instance{pattern, static_cast<int>(cells.size()), {}};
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

}  // namespace

const PatternLayout& Layout() {
  static const PatternLayout layout = BuildLayout();
  return layout;
}

void ExtractFeatures(const Position& p, Features& features) {
  const PatternLayout& layout = Layout();
  features.count = 0;
  for (const PatternInstance& instance : layout.instances) {
    int index = 0;
    for (int i = 0; i < instance.cells; ++i) {
      const int square = instance.squares[i];
      index = 3 * index + static_cast<int>((p.own >> square) & 1) +
              2 * static_cast<int>((p.opponent >> square) & 1);
    }
    features.index[features.count++] = layout.offset[instance.pattern] + index;
  }
  features.mobility = bits::Count(p.Moves()) - bits::Count(bits::LegalMoves(p.opponent, p.own));
  features.parity = p.Empties() & 1;
}

}  // namespace sharpmind
