// SPDX-License-Identifier: MIT
// An ordinary shared library that happens to export othCPUThink. It is no
// thinking routine; test_plugin_borrowed_think depends on it.
#include "valdora/thinking_routine.h"

extern "C" OTH_EXPORT int32_t OTH_CALL othCPUThink(int32_t, int32_t* x, int32_t* y) {
  *x = -1;
  *y = -1;
  return OTH_ILLEGAL;
}
