// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "core/HotPath.h"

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

// Every cell where the side with `own` may play. Along each line the
// opponent stones that the line may run over are masked once (no wrap from
// column h to column a), runs of one and two are found by single steps and
// longer ones (up to six) by steps of two.
template <int kShift, Board kMask>
constexpr Board MovesAlongLine(Board own, Board opponent) {
  const Board o = opponent & kMask;
  Board up = o & (own << kShift);
  up |= o & (up << kShift);
  const Board upPairs = o & (o << kShift);
  up |= upPairs & (up << (2 * kShift));
  up |= upPairs & (up << (2 * kShift));
  Board down = o & (own >> kShift);
  down |= o & (down >> kShift);
  const Board downPairs = o & (o >> kShift);
  down |= downPairs & (down >> (2 * kShift));
  down |= downPairs & (down >> (2 * kShift));
  return (up << kShift) | (down >> kShift);
}

inline constexpr Board kInnerColumns = 0x7e7e7e7e7e7e7e7eULL;  // b to g
inline constexpr Board kAll = ~Board{0};

// The plain form, one line at a time: the baseline processor's.
VALDORA_INLINE constexpr Board LegalMovesByLines(Board own, Board opponent) {
  const Board empty = ~(own | opponent);
  return (MovesAlongLine<1, kInnerColumns>(own, opponent) | MovesAlongLine<8, kAll>(own, opponent) |
          MovesAlongLine<7, kInnerColumns>(own, opponent) |
          MovesAlongLine<9, kInnerColumns>(own, opponent)) &
         empty;
}

namespace detail {

// For every cell and direction, the cells beyond it along that direction.
struct alignas(64) Rays {
  Board toward[64][8];
};

constexpr Rays BuildRays() {
  Rays rays{};
  constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  constexpr int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  for (int square = 0; square < 64; ++square) {
    for (int d = 0; d < 8; ++d) {
      Board ray = 0;
      for (int x = square % 8 + kDx[d], y = square / 8 + kDy[d]; x >= 0 && x < 8 && y >= 0 && y < 8;
           x += kDx[d], y += kDy[d]) {
        ray |= Bit(8 * y + x);
      }
      rays.toward[square][d] = ray;
    }
  }
  return rays;
}

inline constexpr Rays kRays = BuildRays();

// Along a ray toward higher bits the nearest cell that is not the
// opponent's is the lowest such bit; the opponent stones below it turn when
// it is an own stone.
constexpr Board FlipsUp(Board ray, Board own, Board opponent) {
  const Board stops = ray & ~opponent;
  const Board first = stops & (0 - stops);
  return (first & own) ? ray & (first - 1) : 0;
}

// Toward lower bits the nearest such cell is the highest bit.
constexpr Board FlipsDown(Board ray, Board own, Board opponent) {
  const Board stops = ray & ~opponent;
  const Board first = (Board{1} << 63 >> (std::countl_zero(stops) & 63)) & stops;
  return (first & own) ? ray & ~((first << 1) - 1) : 0;
}

}  // namespace detail

// The opponent stones that a stone on `square` turns over, one direction at
// a time: the baseline processor's form.
VALDORA_INLINE constexpr Board FlipsByDirection(int square, Board own, Board opponent) {
  const Board* ray = detail::kRays.toward[square];
  return detail::FlipsUp(ray[kEast], own, opponent) |
         detail::FlipsUp(ray[kSouthEast], own, opponent) |
         detail::FlipsUp(ray[kSouth], own, opponent) |
         detail::FlipsUp(ray[kSouthWest], own, opponent) |
         detail::FlipsDown(ray[kWest], own, opponent) |
         detail::FlipsDown(ray[kNorthWest], own, opponent) |
         detail::FlipsDown(ray[kNorth], own, opponent) |
         detail::FlipsDown(ray[kNorthEast], own, opponent);
}

#if defined(__GNUC__) && defined(__x86_64__)
#define VALDORA_VECTOR_BITS 1
namespace detail {

// Four lanes of 64 bits: with AVX2 one instruction shifts each lane by its
// own count, so four directions take the steps of one.
typedef Board Lanes __attribute__((vector_size(32)));

// The directions in pairs of opposite ones: lane i runs toward higher bits
// by kStep[i] and, in the second half of each step, toward lower bits.
inline constexpr Lanes kStep = {1, 9, 8, 7};
inline constexpr Lanes kDoubleStep = {2, 18, 16, 14};
// The opponent stones a line may run over: all but the columns a and h
// where a line moves sideways (they would wrap onto the next row).
inline constexpr Lanes kRunOver = {kInnerColumns, kInnerColumns, kAll, kInnerColumns};

[[gnu::target("avx2")]] inline Board Or(Lanes v) {
  return v[0] | v[1] | v[2] | v[3];
}

// The runs of opponent stones that start next to `from`, in all eight
// directions, up to six long: single steps for the first two, then steps of
// two over pairs of opponent stones.
struct Runs {
  Lanes up;
  Lanes down;
};
[[gnu::target("avx2")]] inline Runs RunsFrom(Lanes from, Lanes o) {
  Runs r{o & (from << kStep), o & (from >> kStep)};
  r.up |= o & (r.up << kStep);
  r.down |= o & (r.down >> kStep);
  const Lanes upPairs = o & (o << kStep);
  const Lanes downPairs = o & (o >> kStep);
  r.up |= upPairs & (r.up << kDoubleStep);
  r.down |= downPairs & (r.down >> kDoubleStep);
  r.up |= upPairs & (r.up << kDoubleStep);
  r.down |= downPairs & (r.down >> kDoubleStep);
  return r;
}

[[gnu::target("avx2")]] inline Board LegalMovesAvx2(Board own, Board opponent) {
  const Lanes mine = {own, own, own, own};
  const Runs r = RunsFrom(mine, Lanes{opponent, opponent, opponent, opponent} & kRunOver);
  return Or((r.up << kStep) | (r.down >> kStep)) & ~(own | opponent);
}

// Toward higher bits the rays' nearest cells that are not the opponent's are
// found at once (the lowest bit of each lane, as in FlipsUp); toward lower
// bits, where that would take the highest bit, the runs are grown from the
// cell, and one turns when the cell just past it is an own stone.
[[gnu::target("avx2")]] inline Board FlipsAvx2(int square, Board own, Board opponent) {
  const Lanes mine = {own, own, own, own};
  const Lanes theirs = {opponent, opponent, opponent, opponent};
  const Lanes none = {0, 0, 0, 0};
  Lanes ray;  // east, south-east, south and south-west
  __builtin_memcpy(&ray, &kRays.toward[square][kEast], sizeof ray);
  const Lanes stops = ray & ~theirs;
  const Lanes first = stops & (none - stops);
  const Lanes up = ray & (first - 1) & ~((first & mine) == none);
  const Board b = Bit(square);
  const Runs r = RunsFrom(Lanes{b, b, b, b}, theirs & kRunOver);
  const Lanes down = r.down & ~(((r.down >> kStep) & mine) == none);
  return Or(up | down);
}

}  // namespace detail
#endif

// Every cell where the side with `own` may play.
// Where the processor has AVX2 the four lines are searched at once (the
// check is one load from the processor's features, known at start-up); the
// result is the same as LegalMovesByLines'.
VALDORA_INLINE constexpr Board LegalMoves(Board own, Board opponent) {
#if defined(VALDORA_VECTOR_BITS)
  if (!std::is_constant_evaluated() && __builtin_cpu_supports("avx2"))
    return detail::LegalMovesAvx2(own, opponent);
#endif
  return LegalMovesByLines(own, opponent);
}

// The opponent stones that a stone on `square` turns over; the same as
// FlipsByDirection's.
VALDORA_INLINE constexpr Board Flips(int square, Board own, Board opponent) {
#if defined(VALDORA_VECTOR_BITS)
  if (!std::is_constant_evaluated() && __builtin_cpu_supports("avx2"))
    return detail::FlipsAvx2(square, own, opponent);
#endif
  return FlipsByDirection(square, own, opponent);
}

// Stones on the board, and the empty cells.
// Without the processor's popcount instruction in the build's baseline, the
// compiler would call a library routine for std::popcount; the bit-parallel
// sum is inlined and several times faster than that call.
constexpr int Count(Board b) {
#if defined(__POPCNT__)
  return std::popcount(b);
#else
  b = b - ((b >> 1) & 0x5555555555555555ULL);
  b = (b & 0x3333333333333333ULL) + ((b >> 2) & 0x3333333333333333ULL);
  b = (b + (b >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
  return static_cast<int>((b * 0x0101010101010101ULL) >> 56);
#endif
}

}  // namespace valdora::bits
