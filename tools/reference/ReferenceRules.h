// SPDX-License-Identifier: MIT
/*
 * The reference rules of Reversi, for the tools and tests: the 64 cells, the
 * start position, the stones a move turns over and the move itself. Written
 * once, plainly, and apart from every thinking routine, so that a check made
 * with them never trusts the routine it checks.
 *
 * C and C++ alike can include it. The functions are inline in the header on
 * purpose: each user compiles them with its own options (the literal
 * reference search stays optimised and uninstrumented in the sanitizer
 * builds), and a thinking routine built on them exports nothing extra.
 */
#ifndef VALDORA_REFERENCE_RULES_H
#define VALDORA_REFERENCE_RULES_H

#include <stdint.h>

/* Cell codes, as othBoardRead gives them. */
enum { kRefEmpty = 0, kRefBlack = 1, kRefWhite = 2 };
/* The cells are indexed 8 * y + x, x the column A-H and y the row 1-8. */
enum { kRefBoardSize = 8, kRefCellCount = 64 };

/* The eight directions, (dx, dy). */
static const int kRefDirections[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                         {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

static inline int RefOnBoard(int x, int y) {
  return x >= 0 && x < kRefBoardSize && y >= 0 && y < kRefBoardSize;
}

static inline int RefIndex(int x, int y) {
  return kRefBoardSize * y + x;
}

/* White on D4 and E5, black on E4 and D5, the rest empty. */
static inline void RefStartPosition(int32_t cells[kRefCellCount]) {
  for (int i = 0; i < kRefCellCount; ++i) cells[i] = kRefEmpty;
  cells[RefIndex(3, 3)] = kRefWhite;
  cells[RefIndex(4, 4)] = kRefWhite;
  cells[RefIndex(4, 3)] = kRefBlack;
  cells[RefIndex(3, 4)] = kRefBlack;
}

/* The stones of the other colour that a stone of `colour` on (x, y) closes in
 * one direction: the run of them that ends on a stone of `colour`, else 0.
 * The cell (x, y) itself is not looked at. */
static inline int RefRunInDirection(const int32_t cells[kRefCellCount], int32_t colour, int x,
                                    int y, int dx, int dy) {
  int run = 0;
  int cx = x + dx;
  int cy = y + dy;
  while (RefOnBoard(cx, cy) && cells[RefIndex(cx, cy)] == 3 - colour) {
    ++run;
    cx += dx;
    cy += dy;
  }
  return (run > 0 && RefOnBoard(cx, cy) && cells[RefIndex(cx, cy)] == colour) ? run : 0;
}

/* All stones a stone of `colour` on (x, y) turns over; 0 when the move may
 * not be played (off the board, an occupied cell, nothing closed). */
static inline int RefCountFlips(const int32_t cells[kRefCellCount], int32_t colour, int x, int y) {
  if (!RefOnBoard(x, y) || cells[RefIndex(x, y)] != kRefEmpty) return 0;
  int total = 0;
  for (int d = 0; d < 8; ++d)
    total += RefRunInDirection(cells, colour, x, y, kRefDirections[d][0], kRefDirections[d][1]);
  return total;
}

/* Plays a legal move: the stone and every closed run. Returns the stones
 * turned over, or 0 for an illegal move, which leaves the cells unchanged. */
static inline int RefPlay(int32_t cells[kRefCellCount], int32_t colour, int x, int y) {
  const int total = RefCountFlips(cells, colour, x, y);
  if (total == 0) return 0;
  for (int d = 0; d < 8; ++d) {
    const int dx = kRefDirections[d][0];
    const int dy = kRefDirections[d][1];
    const int run = RefRunInDirection(cells, colour, x, y, dx, dy);
    for (int step = 1; step <= run; ++step) cells[RefIndex(x + step * dx, y + step * dy)] = colour;
  }
  cells[RefIndex(x, y)] = colour;
  return total;
}

/* Whether `colour` has any legal move. */
static inline int RefHasMove(const int32_t cells[kRefCellCount], int32_t colour) {
  for (int y = 0; y < kRefBoardSize; ++y) {
    for (int x = 0; x < kRefBoardSize; ++x) {
      if (RefCountFlips(cells, colour, x, y) > 0) return 1;
    }
  }
  return 0;
}

#endif /* VALDORA_REFERENCE_RULES_H */
