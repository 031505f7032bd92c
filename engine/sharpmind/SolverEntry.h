// SPDX-License-Identifier: MIT
/*
 * sharpmind's entry points beyond the contract. sharpmind-solve opens
 * sharpmind.so and solves through it, so that the trained weights (most of
 * the library) are installed once, not in both; the game's analysis looks
 * for the threaded think in the routine it already loaded and uses the five
 * contract entries where a routine has none.
 */
#ifndef SHARPMIND_SOLVER_ENTRY_H
#define SHARPMIND_SOLVER_ENTRY_H

#include <stdint.h>

#include "valdora/thinking_routine.h"

#define SHARPMIND_NAME_SOLVE_LINE "sharpmindSolveLineOnThreads"
#define SHARPMIND_NAME_THINK_ON_THREADS "sharpmindThinkOnThreads"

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

/* Asked every few milliseconds, on the thread that called
 * sharpmindThinkOnThreads, while a threaded solve runs: non-zero stops it. */
typedef int32_t(OTH_CALL* sharpmindStopProc)(void* context);

/* othCPUThink for `colour` on the routine's board at the level of the last
 * othGameReset, with one difference: where that level solves the endgame
 * exactly, or the position has at most `exactEmpties` empty cells, it is
 * solved exactly on `threads` threads (1 to 256) without the level's node and
 * time budget, and `stop(context)` (null: never) can end the solve. Returns
 * 1 with othCPUThink's value in *value (OTH_ILLEGAL when `colour` must pass)
 * and its move in *x, *y (-1, -1 for a pass); returns 0 and writes nothing
 * when stopped. Elsewhere it is othCPUThink itself, on one thread, not
 * stopped. The board and the undo snapshot are left as othCPUThink leaves
 * them. */
typedef int32_t(OTH_CALL* sharpmindThinkOnThreadsProc)(int32_t colour, int32_t threads,
                                                       int32_t exactEmpties, sharpmindStopProc stop,
                                                       void* context, int32_t* value, int32_t* x,
                                                       int32_t* y);
OTH_EXPORT int32_t OTH_CALL sharpmindThinkOnThreads(int32_t colour, int32_t threads,
                                                    int32_t exactEmpties, sharpmindStopProc stop,
                                                    void* context, int32_t* value, int32_t* x,
                                                    int32_t* y);

#ifdef __cplusplus
}
#endif

#endif /* SHARPMIND_SOLVER_ENTRY_H */
