#pragma once

#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "valdora/thinking_routine.h"

// A thinking-routine library opened by path and reached through its five
// exported names only, as the game program and a plug-in author use it.
class RoutineLibrary {
 public:
  explicit RoutineLibrary(const std::string& path)
      : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) throw std::runtime_error("cannot load " + path + ": " + dlerror());
    reset = Resolve<othGameResetProc>(OTH_NAME_GAME_RESET);
    read = Resolve<othBoardReadProc>(OTH_NAME_BOARD_READ);
    write = Resolve<othBoardWriteProc>(OTH_NAME_BOARD_WRITE);
    undo = Resolve<othBoardUndoProc>(OTH_NAME_BOARD_UNDO);
    think = Resolve<othCPUThinkProc>(OTH_NAME_CPU_THINK);
  }
  ~RoutineLibrary() { dlclose(handle_); }
  RoutineLibrary(const RoutineLibrary&) = delete;
  RoutineLibrary& operator=(const RoutineLibrary&) = delete;

  void* Symbol(const char* name) const { return dlsym(handle_, name); }

  othGameResetProc reset = nullptr;
  othBoardReadProc read = nullptr;
  othBoardWriteProc write = nullptr;
  othBoardUndoProc undo = nullptr;
  othCPUThinkProc think = nullptr;

 private:
  template <typename Proc>
  Proc Resolve(const char* name) {
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr) throw std::runtime_error(std::string("missing ") + name);
    return reinterpret_cast<Proc>(symbol);
  }

  void* handle_;
};

// The 64 cells as the library reports them, index 8 * y + x.
using Cells = std::array<int32_t, 64>;

inline Cells ReadCells(const RoutineLibrary& lib) {
  Cells cells{};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) cells[8 * y + x] = lib.read(x, y);
  }
  return cells;
}

// One played move: colour, x, y.
struct Move {
  int32_t colour;
  int32_t x;
  int32_t y;
};

// Starts a game at `level` and plays `moves`; every one must be legal.
inline void Replay(const RoutineLibrary& lib, int32_t level, const std::vector<Move>& moves) {
  lib.reset(level);
  for (const Move& m : moves) {
    if (lib.write(m.colour, m.x, m.y) == OTH_ILLEGAL) {
      throw std::runtime_error("replayed move refused at " + std::to_string(m.x) + "," +
                               std::to_string(m.y));
    }
  }
}
