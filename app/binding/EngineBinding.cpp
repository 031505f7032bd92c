// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#include "binding/EngineBinding.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/RoutineFolders.h"
#include "platform/SharedLibrary.h"
#include "platform/SignalStack.h"
#include "platform/TranslatedText.h"
#include "sharpmind/SolverEntry.h"

namespace {

constexpr const char* kRequiredNames[] = {OTH_NAME_BOARD_READ, OTH_NAME_BOARD_WRITE,
                                          OTH_NAME_BOARD_UNDO, OTH_NAME_GAME_RESET,
                                          OTH_NAME_CPU_THINK};

bool OnBoard(int32_t v) {
  return v >= 0 && v <= 7;
}

// The player's-language text of a source text marked in this file.
std::string Text(const char* source) {
  return TranslatedText("EngineBinding", source);
}

// The entry points by their place in the packed word of CallMark (0 = none).
constexpr const char* kCallNames[] = {nullptr,
                                      OTH_NAME_BOARD_READ,
                                      OTH_NAME_BOARD_WRITE,
                                      OTH_NAME_BOARD_UNDO,
                                      OTH_NAME_GAME_RESET,
                                      OTH_NAME_CPU_THINK,
                                      SHARPMIND_NAME_THINK_ON_THREADS};
enum CallIndex : uint64_t {
  kNoCall,
  kReadCall,
  kWriteCall,
  kUndoCall,
  kResetCall,
  kThinkCall,
  kThreadedThinkCall
};
constexpr int kCallBits = 3;

using Clock = std::chrono::steady_clock;

std::string FaultText(const std::string& what) {
  return FillIn(Text(QT_TRANSLATE_NOOP("EngineBinding",
                                       "思考ルーチンが不正な値を返しました: %1\n"
                                       "この思考ルーチンは正しく動作していない可能性があります。")),
                {what});
}

}  // namespace

namespace {

// The call this thread is in, for a crash handler on this thread. Plain
// values the thread writes itself: a handler interrupting it reads them
// whole (they live in the program, not in a library loaded later).
thread_local const char* threadRoutineLine = nullptr;
thread_local const char* threadEntryPoint = nullptr;

}  // namespace

// Marks the entry point being called for as long as the call runs: one word
// of the entry point's index and the start time in milliseconds, so that a
// reader on another thread never sees half of one call and half of another;
// and, for this thread, the routine and the entry point by name.
class CallMark {
 public:
  CallMark(std::atomic<uint64_t>& word, CallIndex index, const char* routineLine) : word_(word) {
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch());
    outer_ = word_.exchange((static_cast<uint64_t>(now.count()) << kCallBits) | index);
    outerRoutine_ = threadRoutineLine;
    outerEntry_ = threadEntryPoint;
    // A routine that overflows this thread's stack is still named.
    EnsureSignalStackForThisThread();
    threadRoutineLine = routineLine;
    threadEntryPoint = kCallNames[index];
  }
  ~CallMark() {
    threadEntryPoint = outerEntry_;
    threadRoutineLine = outerRoutine_;
    word_.store(outer_);
  }
  CallMark(const CallMark&) = delete;
  CallMark& operator=(const CallMark&) = delete;

 private:
  std::atomic<uint64_t>& word_;
  uint64_t outer_;
  const char* outerRoutine_;
  const char* outerEntry_;
};

struct EngineBinding::State {
  std::unique_ptr<SharedLibrary> library;
  std::string path;  // of the loaded library
  othBoardReadProc boardRead = nullptr;
  othBoardWriteProc boardWrite = nullptr;
  othBoardUndoProc boardUndo = nullptr;
  othGameResetProc gameReset = nullptr;
  othCPUThinkProc cpuThink = nullptr;
  sharpmindThinkOnThreadsProc threadedThink = nullptr;  // optional
  void* getVersion = nullptr;                           // looked up, never called
  // Written by Load and Unload on the window thread, read from any thread.
  std::atomic<bool> loaded{false};
  std::atomic<bool> complete{false};
  std::atomic<bool> threaded{false};  // complete, with the threaded think

  std::mutex engineLock;
  std::atomic<uint64_t> currentCall{0};  // see CallMark
  // The path of the bound library as one terminated line, written while
  // binding (under engineLock), read by a crash handler during a call.
  char routineLine[4096] = "";

  // Guarded by faultLock: the handler and whether this library has been
  // reported already. The text waits in pendingFault until the engine lock
  // is released, so the handler never runs inside the engine lock.
  std::mutex faultLock;
  std::function<void(const std::string&)> faultHandler;
  bool faultReported = false;

  mutable std::mutex settledLock;
  std::array<int32_t, 64> settled{};

  // The following run with engineLock held.
  // With no complete binding every call is a no-op with a neutral result, so
  // a caller that missed the check cannot jump through an empty pointer.
  int32_t Read(int32_t x, int32_t y, std::string& fault) {
    if (!complete.load()) return 0;
    int32_t code;
    {
      CallMark mark(currentCall, kReadCall, routineLine);
      code = boardRead(x, y);
    }
    if (code == 0 || code == 1 || code == 2) return code;
    if (fault.empty()) {
      fault = FaultText(FillIn(Text(QT_TRANSLATE_NOOP("EngineBinding",
                                                      "othBoardRead(%1, %2) が %3 を返しました"
                                                      "（0、1、2 のいずれかのはずです）。")),
                               {std::to_string(x), std::to_string(y), std::to_string(code)}));
    }
    return 0;  // an unknown code reads as an empty cell
  }

  bool Probe(int32_t colour, int32_t x, int32_t y) {
    if (!complete.load()) return false;
    int32_t result;
    {
      CallMark mark(currentCall, kWriteCall, routineLine);
      result = boardWrite(colour, x, y);
    }
    CallMark mark(currentCall, kUndoCall, routineLine);
    boardUndo(1);
    return result != OTH_ILLEGAL;
  }

  // A think's answer checked against the contract: a move off the board or
  // one the routine itself refuses is reported in `fault` and becomes a pass.
  void CheckThought(int32_t colour, int32_t& result, int32_t& moveX, int32_t& moveY,
                    std::string& fault) {
    if (result == OTH_ILLEGAL) {
      moveX = -1;
      moveY = -1;
      return;
    }
    std::string move = "(" + std::to_string(moveX) + ", " + std::to_string(moveY) + ")";
    if (!OnBoard(moveX) || !OnBoard(moveY)) {
      fault = FaultText(FillIn(
          Text(QT_TRANSLATE_NOOP("EngineBinding", "othCPUThink が盤外の手 %1 を返しました。")),
          {move}));
    } else if (!Probe(colour, moveX, moveY)) {
      fault = FaultText(FillIn(
          Text(QT_TRANSLATE_NOOP("EngineBinding", "othCPUThink が置けない手 %1 を返しました。")),
          {move}));
    }
    if (!fault.empty()) {
      // The search may have left a changed position behind.
      Settle(fault);
      // Played anyway, the move would change nothing and the game would
      // ask the computer again for ever: it counts as the computer's pass.
      result = OTH_ILLEGAL;
      moveX = -1;
      moveY = -1;
    }
  }

  void Settle(std::string& fault) {
    std::array<int32_t, 64> cells{};
    for (int32_t y = 0; y < 8; ++y) {
      for (int32_t x = 0; x < 8; ++x)
        cells[static_cast<std::size_t>(8 * y + x)] = Read(x, y, fault);
    }
    std::lock_guard<std::mutex> guard(settledLock);
    settled = cells;
  }

  void Report(const std::string& fault) {
    if (fault.empty()) return;
    std::function<void(const std::string&)> handler;
    {
      std::lock_guard<std::mutex> guard(faultLock);
      if (faultReported) return;
      faultReported = true;
      handler = faultHandler;
    }
    if (handler) handler(fault);
  }
};

EngineBinding::EngineBinding() : state_(std::make_unique<State>()) {}

EngineBinding::~EngineBinding() {
  Unload();
}

struct EngineBinding::Candidate::Resolved {
  std::unique_ptr<SharedLibrary> library;
  std::string path;
  othBoardReadProc boardRead = nullptr;
  othBoardWriteProc boardWrite = nullptr;
  othBoardUndoProc boardUndo = nullptr;
  othGameResetProc gameReset = nullptr;
  othCPUThinkProc cpuThink = nullptr;
  sharpmindThinkOnThreadsProc threadedThink = nullptr;
  void* getVersion = nullptr;

  bool Complete() const { return boardRead && boardWrite && boardUndo && gameReset && cpuThink; }
};

EngineBinding::Candidate::Candidate() = default;
EngineBinding::Candidate::~Candidate() = default;
EngineBinding::Candidate::Candidate(Candidate&& other) noexcept = default;
EngineBinding::Candidate& EngineBinding::Candidate::operator=(Candidate&& other) noexcept = default;

bool EngineBinding::Candidate::IsLoaded() const {
  return resolved_ != nullptr && resolved_->library != nullptr;
}

bool EngineBinding::Candidate::IsComplete() const {
  return IsLoaded() && resolved_->Complete();
}

EngineBinding::Candidate EngineBinding::Open(const std::string& path, const Warn& warn) {
  Candidate candidate;
  // A bare name is looked for in the routine folders first (the program's
  // own, then the player's); the messages name the path as it was given.
  const std::string toLoad = RoutineFolders::ForThisProgram().PathToLoad(path);
  auto library = std::make_unique<SharedLibrary>(toLoad);
  if (!library->IsLoaded()) {
    std::string text =
        FillIn(Text(QT_TRANSLATE_NOOP("EngineBinding", "%1が見つかりません！")), {path});
    // A file that is there but would not load: the loader's reason (not a
    // library, another machine's, a dependency missing) says what is wrong.
    std::error_code ignored;
    if (!RoutineFolders::IsBareName(toLoad) && std::filesystem::exists(toLoad, ignored))
      text += "\n" + library->Error();
    if (warn) warn(text);
    return candidate;
  }
  void* found[5] = {};
  for (int i = 0; i < 5; ++i) {
    found[i] = library->Find(kRequiredNames[i]);
    if (found[i] == nullptr && warn)
      warn(FillIn(Text(QT_TRANSLATE_NOOP("EngineBinding", "関数[%1]が見つかりません！")),
                  {kRequiredNames[i]}));
  }
  auto resolved = std::make_unique<Candidate::Resolved>();
  resolved->boardRead = reinterpret_cast<othBoardReadProc>(found[0]);
  resolved->boardWrite = reinterpret_cast<othBoardWriteProc>(found[1]);
  resolved->boardUndo = reinterpret_cast<othBoardUndoProc>(found[2]);
  resolved->gameReset = reinterpret_cast<othGameResetProc>(found[3]);
  resolved->cpuThink = reinterpret_cast<othCPUThinkProc>(found[4]);
  resolved->threadedThink =
      reinterpret_cast<sharpmindThinkOnThreadsProc>(library->Find(SHARPMIND_NAME_THINK_ON_THREADS));
  resolved->getVersion = library->Find(OTH_NAME_GET_VERSION);
  resolved->library = std::move(library);
  resolved->path = path;
  candidate.resolved_ = std::move(resolved);
  return candidate;
}

bool EngineBinding::Load(const std::string& path, const Warn& warn) {
  Unload();
  Bind(Open(path, warn));
  return IsComplete();
}

void EngineBinding::Bind(Candidate candidate) {
  // The released library is closed only after the lock, once no entry
  // point of it is left to call.
  std::unique_ptr<SharedLibrary> released;
  {
    std::lock_guard<std::mutex> guard(state_->engineLock);
    State& s = *state_;
    released = std::move(s.library);
    Candidate::Resolved empty;
    Candidate::Resolved& r = candidate.IsLoaded() ? *candidate.resolved_ : empty;
    s.boardRead = r.boardRead;
    s.boardWrite = r.boardWrite;
    s.boardUndo = r.boardUndo;
    s.gameReset = r.gameReset;
    s.cpuThink = r.cpuThink;
    s.threadedThink = r.threadedThink;
    s.getVersion = r.getVersion;
    s.library = std::move(r.library);
    s.path = s.library != nullptr ? r.path : std::string();
    std::snprintf(s.routineLine, sizeof s.routineLine, "%s\n", s.path.c_str());
    s.loaded = s.library != nullptr;
    s.complete = s.loaded && r.Complete();
    s.threaded = s.complete && s.threadedThink != nullptr;
    {
      std::lock_guard<std::mutex> settledGuard(s.settledLock);
      s.settled.fill(0);
    }
    std::lock_guard<std::mutex> faultGuard(s.faultLock);
    s.faultReported = false;
  }
}

void EngineBinding::Unload() {
  std::lock_guard<std::mutex> guard(state_->engineLock);
  State& s = *state_;
  s.loaded = false;
  s.complete = false;
  s.threaded = false;
  s.boardRead = nullptr;
  s.boardWrite = nullptr;
  s.boardUndo = nullptr;
  s.gameReset = nullptr;
  s.cpuThink = nullptr;
  s.threadedThink = nullptr;
  s.getVersion = nullptr;
  s.library.reset();
  s.path.clear();
  std::lock_guard<std::mutex> settledGuard(s.settledLock);
  s.settled.fill(0);
}

bool EngineBinding::IsLoaded() const {
  return state_->loaded.load();
}

bool EngineBinding::IsComplete() const {
  return state_->complete.load();
}

const std::string& EngineBinding::Path() const {
  return state_->path;
}

std::string EngineBinding::LoadedFile() const {
  return state_->library ? state_->library->LoadedPath() : std::string();
}

std::optional<EngineBinding::Call> EngineBinding::CurrentCall() const {
  const uint64_t word = state_->currentCall.load();
  const uint64_t index = word & ((1u << kCallBits) - 1);
  if (index == kNoCall || index >= std::size(kCallNames)) return std::nullopt;
  const std::chrono::milliseconds since(static_cast<int64_t>(word >> kCallBits));
  return Call{kCallNames[index], Clock::time_point(since)};
}

bool EngineBinding::CallOfThisThread(const char** routineLine, const char** entryPoint) {
  if (threadEntryPoint == nullptr || threadRoutineLine == nullptr) return false;
  *routineLine = threadRoutineLine;
  *entryPoint = threadEntryPoint;
  return true;
}

void EngineBinding::SetFaultHandler(std::function<void(const std::string& text)> handler) {
  std::lock_guard<std::mutex> guard(state_->faultLock);
  state_->faultHandler = std::move(handler);
}

int32_t EngineBinding::GameReset(int32_t level) {
  std::string fault;
  int32_t result;
  {
    std::lock_guard<std::mutex> guard(state_->engineLock);
    if (!state_->complete.load()) return 0;
    {
      CallMark mark(state_->currentCall, kResetCall, state_->routineLine);
      result = state_->gameReset(level);
    }
    state_->Settle(fault);
  }
  state_->Report(fault);
  return result;
}

int32_t EngineBinding::BoardRead(int32_t x, int32_t y) {
  std::string fault;
  int32_t code;
  {
    std::lock_guard<std::mutex> guard(state_->engineLock);
    code = state_->Read(x, y, fault);
  }
  state_->Report(fault);
  return code;
}

int32_t EngineBinding::BoardWrite(int32_t colour, int32_t x, int32_t y) {
  std::string fault;
  int32_t result;
  {
    std::lock_guard<std::mutex> guard(state_->engineLock);
    if (!state_->complete.load()) return OTH_ILLEGAL;
    {
      CallMark mark(state_->currentCall, kWriteCall, state_->routineLine);
      result = state_->boardWrite(colour, x, y);
    }
    state_->Settle(fault);
  }
  state_->Report(fault);
  return result;
}

int32_t EngineBinding::BoardUndo() {
  std::string fault;
  int32_t result;
  {
    std::lock_guard<std::mutex> guard(state_->engineLock);
    if (!state_->complete.load()) return 0;
    {
      CallMark mark(state_->currentCall, kUndoCall, state_->routineLine);
      result = state_->boardUndo(1);
    }
    state_->Settle(fault);
  }
  state_->Report(fault);
  return result;
}

int32_t EngineBinding::CPUThink(int32_t colour, int32_t* x, int32_t* y) {
  std::string fault;
  int32_t result;
  int32_t moveX = -1;
  int32_t moveY = -1;
  {
    std::lock_guard<std::mutex> guard(state_->engineLock);
    {
      CallMark mark(state_->currentCall, kThinkCall, state_->routineLine);
      result = state_->complete.load() ? state_->cpuThink(colour, &moveX, &moveY) : OTH_ILLEGAL;
    }
    state_->CheckThought(colour, result, moveX, moveY, fault);
  }
  *x = moveX;
  *y = moveY;
  state_->Report(fault);
  return result;
}

bool EngineBinding::HasThreadedThink() const {
  return state_->threaded.load();
}

namespace {

// The routine's stop question, answered by the caller's function.
int32_t OTH_CALL AskStopped(void* context) {
  return (*static_cast<const std::function<bool()>*>(context))() ? 1 : 0;
}

}  // namespace

std::optional<int32_t> EngineBinding::ThinkOnThreads(int32_t colour, int32_t threads,
                                                     int32_t exactEmpties,
                                                     const std::function<bool()>& stopped,
                                                     int32_t* x, int32_t* y) {
  const std::function<bool()> never = [] { return false; };
  const std::function<bool()>& asked = stopped ? stopped : never;
  std::string fault;
  int32_t result = OTH_ILLEGAL;
  int32_t moveX = -1;
  int32_t moveY = -1;
  {
    std::unique_lock<std::mutex> guard(state_->engineLock);
    if (!state_->complete.load() || state_->threadedThink == nullptr) {
      guard.unlock();
      return CPUThink(colour, x, y);
    }
    int32_t answered = 0;
    {
      CallMark mark(state_->currentCall, kThreadedThinkCall, state_->routineLine);
      answered = state_->threadedThink(colour, threads, exactEmpties, AskStopped,
                                       const_cast<void*>(static_cast<const void*>(&asked)), &result,
                                       &moveX, &moveY);
    }
    if (answered == 0) return std::nullopt;
    state_->CheckThought(colour, result, moveX, moveY, fault);
  }
  *x = moveX;
  *y = moveY;
  state_->Report(fault);
  return result;
}

bool EngineBinding::Probe(int32_t colour, int32_t x, int32_t y) {
  std::lock_guard<std::mutex> guard(state_->engineLock);
  return state_->Probe(colour, x, y);
}

EngineBinding::Session::Session(EngineBinding& binding, std::unique_lock<std::mutex> lock)
    : binding_(&binding), lock_(std::move(lock)) {}

EngineBinding::Session::Session(Session&& other) noexcept
    : binding_(other.binding_), lock_(std::move(other.lock_)), fault_(std::move(other.fault_)) {
  other.fault_.clear();
}

EngineBinding::Session::~Session() {
  if (lock_.owns_lock()) lock_.unlock();
  if (binding_ != nullptr && !fault_.empty()) binding_->state_->Report(fault_);
}

int32_t EngineBinding::Session::BoardRead(int32_t x, int32_t y) {
  return binding_->state_->Read(x, y, fault_);
}

bool EngineBinding::Session::Probe(int32_t colour, int32_t x, int32_t y) {
  return binding_->state_->Probe(colour, x, y);
}

EngineBinding::Session EngineBinding::Lock() {
  return Session(*this, std::unique_lock<std::mutex>(state_->engineLock));
}

std::optional<EngineBinding::Session> EngineBinding::TryLock() {
  std::unique_lock<std::mutex> lock(state_->engineLock, std::try_to_lock);
  if (!lock.owns_lock()) return std::nullopt;
  return Session(*this, std::move(lock));
}

std::array<int32_t, 64> EngineBinding::SettledBoard() const {
  std::lock_guard<std::mutex> guard(state_->settledLock);
  return state_->settled;
}
