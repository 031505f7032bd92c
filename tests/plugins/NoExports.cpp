// SPDX-License-Identifier: MIT
// A shared library that is no thinking routine at all: none of the five
// names, so every one of them is reported missing.
#include "valdora/thinking_routine.h"

extern "C" OTH_EXPORT int32_t notAThinkingRoutine(int32_t value) {
  return value + 1;
}
