// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The pause between the steps of a game. The game thread sleeps through this
// seam so that tests can record the waits instead of sitting through them.
class Sleeper {
 public:
  virtual ~Sleeper() = default;
  // Returns after at least `milliseconds` (a value below 0 counts as 0).
  virtual void Sleep(int32_t milliseconds) = 0;
};

// Sleeps on the calling thread for real.
class SystemSleeper final : public Sleeper {
 public:
  void Sleep(int32_t milliseconds) override;
};
