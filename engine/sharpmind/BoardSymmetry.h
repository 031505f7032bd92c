// SPDX-License-Identifier: MIT
// The board's symmetries on bit boards (bit 8 * y + x is cell (x, y)): the
// evaluation reads its patterns through them, the opening book folds a
// position and its images into one entry by them.
#pragma once

#include "sharpmind/Position.h"

namespace sharpmind {

constexpr Board Mirrored(Board b) {  // (x, y) takes (7 - x, y)
  b = ((b >> 1) & 0x5555555555555555ULL) | ((b & 0x5555555555555555ULL) << 1);
  b = ((b >> 2) & 0x3333333333333333ULL) | ((b & 0x3333333333333333ULL) << 2);
  return ((b >> 4) & 0x0f0f0f0f0f0f0f0fULL) | ((b & 0x0f0f0f0f0f0f0f0fULL) << 4);
}

constexpr Board Flipped(Board b) {  // (x, y) takes (x, 7 - y)
  return __builtin_bswap64(b);
}

// Three exchanges of blocks across the diagonal.
constexpr Board Transposed(Board b) {  // (x, y) takes (y, x)
  Board t = (b ^ (b >> 7)) & 0x00aa00aa00aa00aaULL;
  b ^= t ^ (t << 7);
  t = (b ^ (b >> 14)) & 0x0000cccc0000ccccULL;
  b ^= t ^ (t << 14);
  t = (b ^ (b >> 28)) & 0x00000000f0f0f0f0ULL;
  return b ^ t ^ (t << 28);
}

}  // namespace sharpmind
