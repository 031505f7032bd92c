// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>

#include "game/CursorMode.h"

// The integer settings that the game thread and the board view read while the
// settings dialog may change them. Each is one 32-bit value, read and written
// whole; a change takes effect at the next read. The settings store owns the
// one instance and binds its keys to these fields.
struct GameSettings {
  std::atomic<int32_t> animation{1};   // 1: turned stones flip with an animation
  std::atomic<int32_t> cursor{1};      // cursor mode 0-3 of the board, as stored
  std::atomic<int32_t> cpupoint{0};    // 1: the computer's evaluation value is shown
  std::atomic<int32_t> gamespeed{3};   // 1 (fastest) to 5 (slowest): pace of the waits
  std::atomic<int32_t> flipspeed{3};   // 1 (fastest) to 5 (slowest): pace of the flips
  std::atomic<int32_t> sound{1};       // 0: silent
  std::atomic<int32_t> lastmove{0};    // 1: the stone placed last carries a mark
  std::atomic<int32_t> legalmarks{0};  // 1: the cells the human may play on are marked
  std::atomic<int32_t> zoom{100};      // the board picture's size in percent
  std::atomic<int32_t> analysis{0};    // 1: the human's legal cells show their values
  // 1: the keyboard cursor moves to the computer's stone, with a focus event
  std::atomic<int32_t> followreply{0};

  // The cursor mode the stored value stands for.
  CursorMode cursorMode() const { return CursorModeFromSetting(cursor.load()); }
};
