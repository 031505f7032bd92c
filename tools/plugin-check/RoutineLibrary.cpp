#include "RoutineLibrary.h"

#include <dlfcn.h>

namespace plugin_check {
namespace {

template <typename Proc>
bool Resolve(void* handle, const char* name, Proc& proc, std::vector<std::string>& missing) {
  proc = reinterpret_cast<Proc>(dlsym(handle, name));
  if (proc == nullptr) missing.emplace_back(name);
  return proc != nullptr;
}

}  // namespace

RoutineLibrary::~RoutineLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

bool RoutineLibrary::Open(const std::string& path, std::string& error) {
  Enter(EntryPoint::kLoad);
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    error = reason != nullptr ? reason : "unknown loader error";
  }
  trace_.entry = EntryPoint::kNone;
  return handle_ != nullptr;
}

std::vector<std::string> RoutineLibrary::ResolveEntryPoints() {
  std::vector<std::string> missing;
  Resolve(handle_, OTH_NAME_BOARD_READ, boardRead_, missing);
  Resolve(handle_, OTH_NAME_BOARD_WRITE, boardWrite_, missing);
  Resolve(handle_, OTH_NAME_BOARD_UNDO, boardUndo_, missing);
  Resolve(handle_, OTH_NAME_GAME_RESET, gameReset_, missing);
  Resolve(handle_, OTH_NAME_CPU_THINK, cpuThink_, missing);
  return missing;
}

bool RoutineLibrary::CallSwitch(const std::string& name, int32_t value) {
  using SwitchProc = void (*)(int32_t);
  auto proc = reinterpret_cast<SwitchProc>(dlsym(handle_, name.c_str()));
  if (proc == nullptr) return false;
  proc(value);
  return true;
}

void RoutineLibrary::Enter(EntryPoint entry, int32_t a, int32_t b, int32_t c) {
  trace_.entry.store(entry, std::memory_order_relaxed);
  trace_.args[0].store(a, std::memory_order_relaxed);
  trace_.args[1].store(b, std::memory_order_relaxed);
  trace_.args[2].store(c, std::memory_order_relaxed);
  trace_.calls.fetch_add(1, std::memory_order_relaxed);
}

int32_t RoutineLibrary::GameReset(int32_t level) {
  Enter(EntryPoint::kGameReset, level);
  return gameReset_(level);
}

int32_t RoutineLibrary::BoardRead(int32_t x, int32_t y) {
  Enter(EntryPoint::kBoardRead, x, y);
  return boardRead_(x, y);
}

int32_t RoutineLibrary::BoardWrite(int32_t colour, int32_t x, int32_t y) {
  Enter(EntryPoint::kBoardWrite, colour, x, y);
  return boardWrite_(colour, x, y);
}

int32_t RoutineLibrary::BoardUndo() {
  Enter(EntryPoint::kBoardUndo, 1);
  return boardUndo_(1);
}

int32_t RoutineLibrary::CPUThink(int32_t colour, int32_t* x, int32_t* y) {
  Enter(EntryPoint::kCPUThink, colour);
  return cpuThink_(colour, x, y);
}

Cells RoutineLibrary::ReadCells() {
  Cells cells{};
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) cells[ReferenceBoard::Index(x, y)] = BoardRead(x, y);
  }
  return cells;
}

}  // namespace plugin_check
