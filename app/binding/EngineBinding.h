// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "valdora/thinking_routine.h"

class SharedLibrary;

// The one bound thinking-routine library and its entry points.
//
// Every call into the library goes through this class and takes the one
// engine lock, so calls from the window thread and the game thread never
// overlap, and a probe (othBoardWrite then othBoardUndo) is one locked call
// that nothing can split. No caller holds the lock while it calls into the
// window side.
//
// The library is outside input: a value that breaks the contract (a cell code
// other than 0/1/2, a move off the board or one the library itself refuses)
// is never used as an index. It is replaced by a safe value and reported once
// per library through the fault handler.
class EngineBinding {
 public:
  using Warn = std::function<void(const std::string& text)>;

  // A library opened beside the bound one with its names resolved, and
  // nothing called in it yet. Binding it is a separate step, so a library
  // that turns out incomplete can be let go while the routine in use, and
  // the game in its position, stay untouched.
  class Candidate {
   public:
    Candidate();
    ~Candidate();  // releases a library that was never bound
    Candidate(Candidate&& other) noexcept;
    Candidate& operator=(Candidate&& other) noexcept;

    bool IsLoaded() const;
    bool IsComplete() const;  // all five required entry points resolved

   private:
    friend class EngineBinding;
    struct Resolved;
    std::unique_ptr<Resolved> resolved_;
  };

  EngineBinding();
  ~EngineBinding();  // unloads
  EngineBinding(const EngineBinding&) = delete;
  EngineBinding& operator=(const EngineBinding&) = delete;

  // Loads the library at `path` and resolves
  // othBoardRead, othBoardWrite, othBoardUndo, othGameReset, othCPUThink in
  // that order, then othGetVersion. `warn` is called once for a library that
  // cannot be loaded ("<path>が見つかりません！"), or once per missing name
  // in resolve order ("関数[<name>]が見つかりません！"). Returns true when all
  // five were resolved. A partly bound library stays loaded until Unload.
  // A bare name is the file of that name in the routine folders
  // (RoutineFolders), else it goes to the loader unchanged.
  // Window thread only, while the game thread is idle.
  bool Load(const std::string& path, const Warn& warn);

  // Loads `path` and resolves the names exactly as Load does, with the same
  // messages, but leaves the bound library as it is. Window thread.
  static Candidate Open(const std::string& path, const Warn& warn);
  // Releases the bound library and binds `candidate` in its place (an
  // incomplete one too, as Load would). Window thread only, while the game
  // thread is idle.
  void Bind(Candidate candidate);

  // Releases the library if one is loaded and empties every entry point.
  void Unload();

  bool IsLoaded() const;
  bool IsComplete() const;  // all five required entry points resolved
  // The path the loaded library came from; empty when none is loaded.
  // Window thread.
  const std::string& Path() const;
  // The file the loader opened for it (a bare name resolved to its folder);
  // empty when none is loaded or the loader cannot say.
  std::string LoadedFile() const;

  // The entry point that some thread is inside right now, and since when:
  // what a routine that does not come back is stuck in. Any thread.
  struct Call {
    const char* entryPoint;  // "othCPUThink", ...
    std::chrono::steady_clock::time_point since;
  };
  std::optional<Call> CurrentCall() const;

  // The call the calling thread itself is inside, for a crash handler: the
  // routine's path as one line ("/path/routine.so\n", terminated) and the
  // entry point's name. Only reads what the thread set itself, and a path
  // that cannot change while any call runs (binding takes the engine lock
  // the call holds), so it is safe inside a signal handler. False when the
  // thread is in no call.
  static bool CallOfThisThread(const char** routineLine, const char** entryPoint);

  // Called (outside the engine lock) with a plain-words description the first
  // time the bound library breaks the contract.
  void SetFaultHandler(std::function<void(const std::string& text)> handler);

  // Single locked calls. They must only be made while IsComplete().
  int32_t GameReset(int32_t level);
  int32_t BoardRead(int32_t x, int32_t y);  // always 0, 1 or 2
  int32_t BoardWrite(int32_t colour, int32_t x, int32_t y);
  int32_t BoardUndo();
  // The computer's choice. The move is written to *x and *y (0-7). A move
  // off the board or refused by the library's own othBoardWrite is a
  // contract fault and is reported as a pass: OTH_ILLEGAL with -1 and -1.
  int32_t CPUThink(int32_t colour, int32_t* x, int32_t* y);
  // othBoardWrite then othBoardUndo(1) as one call; true when the move is legal.
  bool Probe(int32_t colour, int32_t x, int32_t y);

  // True when the routine also has sharpmind's threaded think
  // (sharpmindThinkOnThreads, engine/sharpmind/SolverEntry.h); no other
  // name beyond the contract is ever looked up. Any thread, never waits.
  bool HasThreadedThink() const;
  // CPUThink through the threaded think when the routine has one: where the
  // routine solves exactly at its level or the position has at most
  // `exactEmpties` empty cells, an exact solve on `threads` threads, asked
  // every few milliseconds (on this thread) whether `stopped`; nothing when
  // it stopped. The move is checked as CPUThink checks it. Without the
  // entry: CPUThink.
  std::optional<int32_t> ThinkOnThreads(int32_t colour, int32_t threads, int32_t exactEmpties,
                                        const std::function<bool()>& stopped, int32_t* x,
                                        int32_t* y);

  // Several calls under one hold of the engine lock (a paint with its
  // probes, a pass test). Do not call the single locked calls above while
  // holding a Session on the same thread.
  class Session {
   public:
    Session(Session&& other) noexcept;
    ~Session();  // releases the lock, then reports a fault seen meanwhile
    int32_t BoardRead(int32_t x, int32_t y);
    bool Probe(int32_t colour, int32_t x, int32_t y);

   private:
    friend class EngineBinding;
    Session(EngineBinding& binding, std::unique_lock<std::mutex> lock);
    EngineBinding* binding_;
    std::unique_lock<std::mutex> lock_;
    std::string fault_;
  };
  Session Lock();
  // Does not wait: empty while another thread is inside the engine (for
  // example the computer searching), so a paint never freezes the window.
  std::optional<Session> TryLock();

  // The 64 cells (index 8y + x) as they stood after the last call that
  // changed the position for real (a reset, a move played, an undo). A paint
  // that finds the engine busy paints this.
  std::array<int32_t, 64> SettledBoard() const;

 private:
  // ... implementation state: the library handle, the six entry points,
  // the engine lock, the settled board, the fault flag.
  struct State;
  std::unique_ptr<State> state_;
};
