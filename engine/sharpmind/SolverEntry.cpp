// SPDX-License-Identifier: MIT
#include "sharpmind/SolverEntry.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "sharpmind/SolveLines.h"

int32_t sharpmindSolveLineOnThreads(const char* line, int32_t tableLog2, int32_t threads, char* out,
                                    int32_t outSize) {
  // One table per thread of the caller, kept for its next positions.
  thread_local std::unique_ptr<sharpmind::TranspositionTable> table;
  thread_local int32_t madeLog2 = 0;
  std::string error;
  const auto parsed = sharpmind::ParsePositionLine(line, error);
  std::string text;
  if (parsed) {
    if (!table || madeLog2 != tableLog2) {
      table = std::make_unique<sharpmind::TranspositionTable>(tableLog2);
      madeLog2 = tableLog2;
    }
    text = sharpmind::FormatSolvedLine(
        sharpmind::SolvePosition(parsed->position, *table, std::clamp(threads, 1, 256)),
        parsed->side);
  } else {
    text = error;
  }
  if (outSize > 0) std::snprintf(out, static_cast<size_t>(outSize), "%s", text.c_str());
  return parsed ? 1 : 0;
}
