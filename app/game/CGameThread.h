// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CGame;

// Message numbers of the game thread's queue.
inline constexpr int32_t MSG_HUMAN_MOVED = 11;
inline constexpr int32_t MSG_CPU_TURN = 15;
inline constexpr int32_t MSG_QUIT = 18;
// The record commands, posted by the window side while the game is idle.
inline constexpr int32_t MSG_TAKE_BACK = 21;
inline constexpr int32_t MSG_REPLAY = 22;
inline constexpr int32_t MSG_HINT = 23;
// The computer is to move in a game read from a file.
inline constexpr int32_t MSG_CPU_CONTINUE = 24;
// The record window: a past position shown, and the game continued from it.
inline constexpr int32_t MSG_SHOW_PAST = 25;
inline constexpr int32_t MSG_PLAY_FROM_HERE = 26;

// The game thread: it waits on its own message queue and runs the turn
// flow's sequences for the messages it takes.
class CGameThread {
 public:
  CGameThread();
  ~CGameThread();  // the thread must have ended (see HasEnded)
  CGameThread(const CGameThread&) = delete;
  CGameThread& operator=(const CGameThread&) = delete;

  void Attach(CGame& game);

  // Creates the thread suspended (it runs GameThreadProc once resumed).
  // False when it cannot be created.
  bool Create();
  // Sets normal priority; false when the platform refuses (callers retry).
  bool SetPriorityNormal();
  void Resume();

  // Posts a message; repeats until the queue accepts it. Any thread.
  void Post(int32_t number);

  // The thread's loop: wait, dispatch, until MSG_QUIT.
  void Run();

  // True once Run has returned.
  bool HasEnded() const;
  // Waits for the thread after it has ended (joins); returns at once if it
  // never started.
  void Join();
  // Called on the game thread right after Run has returned, so that a
  // waiting window thread can wake up (for example by posting to its own
  // event loop). Set before Resume.
  void SetEndedCallback(std::function<void()> callback);

  // The idle gate. The game thread holds it while it runs a sequence. The
  // window thread claims it (without waiting) for a new game, a reset or a
  // reload; while it holds the claim, the game thread does not start its
  // next sequence. Empty when a sequence is running, and also while a
  // MSG_HUMAN_MOVED or MSG_CPU_TURN waits in the queue (it belongs to the
  // game in progress, so the command waits for its sequence too).
  std::unique_lock<std::mutex> TryClaimIdle();
  // Called on the game thread each time a sequence has ended and the gate is
  // free again, so a window thread that found it busy can try again.
  void SetIdleCallback(std::function<void()> callback);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Entry of the game thread: ignores its argument and runs CGameThread::Run on
// the one game thread object.
void GameThreadProc(void* argument);
