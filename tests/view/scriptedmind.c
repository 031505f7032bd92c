// SPDX-License-Identifier: MIT
/* A thinking routine whose position the view tests set directly, so a
 * picture can be checked against an exact board (phases, a position without
 * a legal move) and every call into it can be counted.
 *
 * The test reaches the extra functions by opening the same library path
 * again with dlopen, which yields the same loaded instance.
 */
#define OTH_BUILDING_ROUTINE
#include <string.h>

#include "valdora/thinking_routine.h"

static int32_t board[64];
static int32_t legal[64]; /* 1 where othBoardWrite accepts any colour */
static int32_t saved[64];
static int32_t calls;

OTH_EXPORT void scriptedSetBoard(const int32_t* cells) {
  memcpy(board, cells, sizeof board);
}
OTH_EXPORT void scriptedSetLegal(const int32_t* cells) {
  memcpy(legal, cells, sizeof legal);
}
OTH_EXPORT int32_t scriptedCalls(void) {
  return calls;
}
OTH_EXPORT void scriptedResetCalls(void) {
  calls = 0;
}

static int on_board(int32_t x, int32_t y) {
  return x >= 0 && x < 8 && y >= 0 && y < 8;
}

OTH_EXPORT int32_t OTH_CALL othGameReset(int32_t level) {
  (void)level;
  ++calls;
  memset(board, 0, sizeof board);
  memset(legal, 0, sizeof legal);
  return 0;
}

OTH_EXPORT int32_t OTH_CALL othBoardRead(int32_t x, int32_t y) {
  ++calls;
  return on_board(x, y) ? board[8 * y + x] : 0;
}

OTH_EXPORT int32_t OTH_CALL othBoardWrite(int32_t colour, int32_t x, int32_t y) {
  ++calls;
  memcpy(saved, board, sizeof board);
  if (!on_board(x, y) || board[8 * y + x] != 0 || !legal[8 * y + x]) return OTH_ILLEGAL;
  board[8 * y + x] = colour;
  return 0;
}

OTH_EXPORT int32_t OTH_CALL othBoardUndo(int32_t ignored) {
  (void)ignored;
  ++calls;
  memcpy(board, saved, sizeof board);
  return 0;
}

OTH_EXPORT int32_t OTH_CALL othCPUThink(int32_t colour, int32_t* x, int32_t* y) {
  (void)colour;
  ++calls;
  *x = -1;
  *y = -1;
  return OTH_ILLEGAL;
}
