// SPDX-License-Identifier: MIT
/*
 * sharpmind's one entry point beyond the contract, for sharpmind-solve: the
 * solver program opens sharpmind.so and solves through it, so that the
 * trained weights (most of the library) are installed once, not in both.
 */
#ifndef SHARPMIND_SOLVER_ENTRY_H
#define SHARPMIND_SOLVER_ENTRY_H

#include <stdint.h>

#include "valdora/thinking_routine.h"

#define SHARPMIND_NAME_SOLVE_LINE "sharpmindSolveLineOnThreads"

#ifdef __cplusplus
extern "C" {
#endif

/* Solves the position of one input line of sharpmind-solve (64 cells and the
 * side to move) exactly on `threads` threads (the caller's and threads - 1
 * more, 1 to 256) and writes the output line ("g8 +18 61003 0.005") into
 * `out`, at most `outSize` bytes with the terminating zero; returns 1. For a
 * line that is no position writes the reason and returns 0. Each calling
 * thread has a transposition table of its own, of 2^tableLog2 entries, made
 * at its first call and cleared before every position; the threads of one
 * position share it. */
typedef int32_t (*sharpmindSolveLineProc)(const char* line, int32_t tableLog2, int32_t threads,
                                          char* out, int32_t outSize);
OTH_EXPORT int32_t sharpmindSolveLineOnThreads(const char* line, int32_t tableLog2, int32_t threads,
                                               char* out, int32_t outSize);

#ifdef __cplusplus
}
#endif

#endif /* SHARPMIND_SOLVER_ENTRY_H */
