// SPDX-License-Identifier: MIT
// A thinking routine that forgot othCPUThink: it must be refused. The other
// four keep a plain board so that a caller that wrongly used them would not
// crash in here.
#include "valdora/thinking_routine.h"

namespace {
int32_t cells[64];
}

extern "C" {
OTH_EXPORT int32_t OTH_CALL othGameReset(int32_t) {
  for (int32_t& cell : cells) cell = 0;
  return 0;
}
OTH_EXPORT int32_t OTH_CALL othBoardRead(int32_t x, int32_t y) {
  return cells[(y & 7) * 8 + (x & 7)];
}
OTH_EXPORT int32_t OTH_CALL othBoardWrite(int32_t, int32_t, int32_t) {
  return OTH_ILLEGAL;
}
OTH_EXPORT int32_t OTH_CALL othBoardUndo(int32_t) {
  return 0;
}
}
