// SPDX-License-Identifier: MIT
// A routine whose author got the names wrong in every way the checker can
// explain, one entry point each; only othGameReset is exported right. It
// does not include the contract header on purpose: that header would give
// the C++ definitions below C linkage.
#include <cstdint>

#define VISIBLE __attribute__((visibility("default")))

extern "C" VISIBLE int32_t othGameReset(int32_t) {
  return 0;
}

// C++ linkage: exported as _Z12othBoardReadii.
VISIBLE int32_t othBoardRead(int32_t, int32_t) {
  return 0;
}

// The right name, kept inside the library.
extern "C" __attribute__((visibility("hidden"))) int32_t othBoardWrite(int32_t, int32_t, int32_t) {
  return 0;
}

// A leading underscore, as some toolchains decorate C names.
extern "C" VISIBLE int32_t othBoardUndo(int32_t) __asm__("_othBoardUndo");
extern "C" VISIBLE int32_t othBoardUndo(int32_t) {
  return 0;
}

// Spelt with the wrong case.
extern "C" VISIBLE int32_t othCpuThink(int32_t, int32_t* x, int32_t* y) {
  *x = -1;
  *y = -1;
  return -2000000000;
}
