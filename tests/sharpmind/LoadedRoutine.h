// SPDX-License-Identifier: MIT
#pragma once

#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "valdora/thinking_routine.h"

// sharpmind.so opened by path and reached through its exported names, as the
// game program reaches it.
class LoadedRoutine {
 public:
  explicit LoadedRoutine(const std::string& path)
      : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) throw std::runtime_error("cannot load " + path + ": " + dlerror());
    reset = Resolve<othGameResetProc>(OTH_NAME_GAME_RESET);
    read = Resolve<othBoardReadProc>(OTH_NAME_BOARD_READ);
    write = Resolve<othBoardWriteProc>(OTH_NAME_BOARD_WRITE);
    undo = Resolve<othBoardUndoProc>(OTH_NAME_BOARD_UNDO);
    think = Resolve<othCPUThinkProc>(OTH_NAME_CPU_THINK);
    limitNodes = Resolve<void (*)(int32_t)>("sharpmindLimitNodes");
  }
  ~LoadedRoutine() { dlclose(handle_); }
  LoadedRoutine(const LoadedRoutine&) = delete;
  LoadedRoutine& operator=(const LoadedRoutine&) = delete;

  // The 64 cells, index 8 * y + x.
  std::array<int32_t, 64> Cells() const {
    std::array<int32_t, 64> cells{};
    for (int i = 0; i < 64; ++i) cells[i] = read(i % 8, i / 8);
    return cells;
  }

  othGameResetProc reset = nullptr;
  othBoardReadProc read = nullptr;
  othBoardWriteProc write = nullptr;
  othBoardUndoProc undo = nullptr;
  othCPUThinkProc think = nullptr;
  void (*limitNodes)(int32_t) = nullptr;

 private:
  template <typename Proc>
  Proc Resolve(const char* name) {
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr) throw std::runtime_error(std::string("missing ") + name);
    return reinterpret_cast<Proc>(symbol);
  }

  void* handle_;
};
