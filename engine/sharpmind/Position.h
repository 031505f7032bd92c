// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstdint>

#include "core/BitBoard.h"

namespace sharpmind {

namespace bits = valdora::bits;
using bits::Board;

// A position seen from the side to move: its stones and the opponent's.
struct Position {
  Board own = 0;
  Board opponent = 0;

  Board Empty() const { return ~(own | opponent); }
  int Empties() const { return bits::Count(Empty()); }
  Board Moves() const { return bits::LegalMoves(own, opponent); }
  bool operator==(const Position&) const = default;
};

inline constexpr int kNoMove = -1;

// The position after the side to move plays `square` turning `flips`: the
// opponent is then to move.
inline Position AfterMove(const Position& p, int square, Board flips) {
  return {p.opponent & ~flips, p.own | flips | bits::Bit(square)};
}

inline Position AfterPass(const Position& p) {
  return {p.opponent, p.own};
}

// The final disc difference for the side to move when the game is over here,
// empty cells counted for the winner.
inline int FinalScore(Board own, Board opponent) {
  const int ownCount = bits::Count(own);
  const int opponentCount = bits::Count(opponent);
  const int difference = ownCount - opponentCount;
  const int empties = 64 - ownCount - opponentCount;
  if (difference > 0) return difference + empties;
  if (difference < 0) return difference - empties;
  return 0;
}

// The start position, black to move.
inline Position StartPosition() {
  return {bits::Bit(8 * 3 + 4) | bits::Bit(8 * 4 + 3), bits::Bit(8 * 3 + 3) | bits::Bit(8 * 4 + 4)};
}

// One of `moves` (not empty), chosen uniformly by `random`: the random
// openings of the trainer and the random games of the tests and benchmarks.
template <typename Random>
int RandomSquare(Board moves, Random& random) {
  for (int pick = static_cast<int>(random() % bits::Count(moves)); pick > 0; --pick)
    moves &= moves - 1;
  return std::countr_zero(moves);
}

// Plays random moves from `p` (passing where the side must) until at most
// `empties` empty cells are left or the game is over: the positions of the
// tests and benchmarks.
template <typename Random>
Position PlayRandomlyTo(Position p, int empties, Random& random) {
  while (p.Empties() > empties) {
    const Board moves = p.Moves();
    if (moves == 0) {
      p = AfterPass(p);
      if (p.Moves() == 0) break;
      continue;
    }
    const int square = RandomSquare(moves, random);
    p = AfterMove(p, square, bits::Flips(square, p.own, p.opponent));
  }
  return p;
}

// Square names as players write them: "a1" is (0, 0), "h8" (7, 7).
inline void SquareName(int square, char out[3]) {
  out[0] = static_cast<char>('a' + square % 8);
  out[1] = static_cast<char>('1' + square / 8);
  out[2] = '\0';
}

}  // namespace sharpmind
