// SPDX-License-Identifier: MIT
// What the checked library is doing right now, kept in memory shared with
// the watching parent process: when the library crashes or hangs, the parent
// can still say which entry point, with which arguments, in which game.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace plugin_check {

enum class EntryPoint : int32_t {
  kNone,
  kLoad,
  kGameReset,
  kBoardRead,
  kBoardWrite,
  kBoardUndo,
  kCPUThink
};

struct CallTrace {
  std::atomic<uint64_t> calls{0};  // grows with every call; the parent's sign of life
  std::atomic<EntryPoint> entry{EntryPoint::kNone};
  std::atomic<int32_t> args[3]{};
  std::atomic<bool> verdict{false};  // the checks ran to their end and said so
  char stage[200]{};                 // plain words: "game 3 of 200 (level 1), move 12"
};
static_assert(std::atomic<uint64_t>::is_always_lock_free, "the trace is shared across fork");

// "othBoardWrite(1, 3, 2)" for the call recorded in `trace`.
std::string DescribeCall(const CallTrace& trace);
void SetStage(CallTrace& trace, const std::string& stage);

}  // namespace plugin_check
