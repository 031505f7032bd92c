// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace basemind {

// Square weights of one level, indexed [y][x] on the 8x8 playing area.
using WeightTable = int32_t[8][8];

// The table for `level`: level 0 is all zeros, 1 the normal table, and 2 the
// strong table with the corner regions doubled. Any other value gets the
// level-2 table.
const WeightTable& WeightTableForLevel(int32_t level);

}  // namespace basemind
