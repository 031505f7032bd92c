// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstdint>

// The bit-board core that the thinking routines share: bit 8 * y + x stands
// for cell (x, y), so the bits run in row-major order (a1 b1 ... h1, a2 ...).
namespace valdora::bits {

using Board = uint64_t;

inline constexpr Board kNotColumnA = 0xfefefefefefefefeULL;  // x != 0
inline constexpr Board kNotColumnH = 0x7f7f7f7f7f7f7f7fULL;  // x != 7

inline constexpr Board Bit(int square) {
  return Board{1} << square;
}

enum Direction { kEast, kSouthEast, kSouth, kSouthWest, kWest, kNorthWest, kNorth, kNorthEast };

// Moves every stone one step; stones that would wrap onto the next row drop.
template <Direction D>
constexpr Board Shift(Board b) {
  if constexpr (D == kEast) return (b << 1) & kNotColumnA;
  if constexpr (D == kSouthEast) return (b << 9) & kNotColumnA;
  if constexpr (D == kSouth) return b << 8;
  if constexpr (D == kSouthWest) return (b << 7) & kNotColumnH;
  if constexpr (D == kWest) return (b >> 1) & kNotColumnH;
  if constexpr (D == kNorthWest) return (b >> 9) & kNotColumnH;
  if constexpr (D == kNorth) return b >> 8;
  if constexpr (D == kNorthEast) return (b >> 7) & kNotColumnA;
}

// Empty cells from which `D` runs over one or more opponent stones to an own
// stone (looking back from the empty cell).
template <Direction D>
constexpr Board MovesAlong(Board own, Board opponent, Board empty) {
  Board run = Shift<D>(own) & opponent;
  for (int i = 0; i < 5; ++i) run |= Shift<D>(run) & opponent;
  return Shift<D>(run) & empty;
}

// Every cell where the side with `own` may play.
constexpr Board LegalMoves(Board own, Board opponent) {
  const Board empty = ~(own | opponent);
  return MovesAlong<kEast>(own, opponent, empty) | MovesAlong<kSouthEast>(own, opponent, empty) |
         MovesAlong<kSouth>(own, opponent, empty) | MovesAlong<kSouthWest>(own, opponent, empty) |
         MovesAlong<kWest>(own, opponent, empty) | MovesAlong<kNorthWest>(own, opponent, empty) |
         MovesAlong<kNorth>(own, opponent, empty) | MovesAlong<kNorthEast>(own, opponent, empty);
}

// The opponent stones that a stone on `move` turns over along `D`: the run of
// opponent stones next to it (at most six) counts when an own stone closes it.
template <Direction D>
constexpr Board FlipsAlong(Board move, Board own, Board opponent) {
  Board run = Shift<D>(move) & opponent;
  run |= Shift<D>(run) & opponent;
  run |= Shift<D>(run) & opponent;
  run |= Shift<D>(run) & opponent;
  run |= Shift<D>(run) & opponent;
  run |= Shift<D>(run) & opponent;
  return (Shift<D>(run) & own) ? run : 0;
}

// The opponent stones that a stone on `square` turns over.
constexpr Board Flips(int square, Board own, Board opponent) {
  const Board move = Bit(square);
  return FlipsAlong<kEast>(move, own, opponent) | FlipsAlong<kSouthEast>(move, own, opponent) |
         FlipsAlong<kSouth>(move, own, opponent) | FlipsAlong<kSouthWest>(move, own, opponent) |
         FlipsAlong<kWest>(move, own, opponent) | FlipsAlong<kNorthWest>(move, own, opponent) |
         FlipsAlong<kNorth>(move, own, opponent) | FlipsAlong<kNorthEast>(move, own, opponent);
}

// Stones on the board, and the empty cells.
constexpr int Count(Board b) {
  return std::popcount(b);
}

}  // namespace valdora::bits
