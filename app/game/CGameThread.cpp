// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#include "game/CGameThread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <iterator>
#include <system_error>

#include "game/CGame.h"
#include "game/MessageQueue.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#include <sched.h>
#endif

namespace {

// The CGameThread whose thread is the calling one; GameThreadProc runs it.
thread_local CGameThread* currentGameThread = nullptr;

// The messages that start a sequence on the game in progress.
constexpr int32_t kSequences[] = {MSG_HUMAN_MOVED, MSG_CPU_TURN,      MSG_TAKE_BACK,
                                  MSG_REPLAY,      MSG_HINT,          MSG_CPU_CONTINUE,
                                  MSG_SHOW_PAST,   MSG_PLAY_FROM_HERE};

bool StartsSequence(int32_t number) {
  return std::find(std::begin(kSequences), std::end(kSequences), number) != std::end(kSequences);
}

}  // namespace

struct CGameThread::State {
  CGame* game = nullptr;
  MessageQueue queue;

  std::thread thread;

  // The start latch: a created thread waits here until Resume (or until the
  // object goes away without ever resuming it).
  std::mutex latchMutex;
  std::condition_variable latch;
  bool resumed = false;
  bool abandoned = false;

  std::atomic<bool> ended{false};

  // Held by the game thread for a whole sequence, claimed by window-thread
  // commands that must not overlap one.
  std::mutex idleGate;

  std::mutex callbackMutex;
  std::function<void()> endedCallback;
  std::function<void()> idleCallback;

  void Notify(const std::function<void()> State::*which) {
    std::function<void()> callback;
    {
      std::lock_guard lock(callbackMutex);
      callback = this->*which;
    }
    if (callback) callback();
  }
};

CGameThread::CGameThread() : state_(std::make_unique<State>()) {}

CGameThread::~CGameThread() {
  if (!state_->thread.joinable()) return;
  bool neverRan = false;
  {
    std::lock_guard lock(state_->latchMutex);
    if (!state_->resumed) {
      state_->abandoned = true;
      neverRan = true;
    }
  }
  state_->latch.notify_all();
  // The owner is meant to end the thread first; if it did not, end it here
  // rather than leave a thread running on a destroyed object.
  if (!neverRan && !HasEnded()) Post(MSG_QUIT);
  state_->thread.join();
}

void CGameThread::Attach(CGame& game) {
  state_->game = &game;
}

bool CGameThread::Create() {
  if (state_->thread.joinable()) return false;
  try {
    state_->thread = std::thread([this] {
      {
        std::unique_lock lock(state_->latchMutex);
        state_->latch.wait(lock, [this] { return state_->resumed || state_->abandoned; });
        if (!state_->resumed) return;
      }
      currentGameThread = this;
      GameThreadProc(nullptr);
      currentGameThread = nullptr;
      state_->ended.store(true);
      state_->Notify(&State::endedCallback);
    });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

bool CGameThread::SetPriorityNormal() {
  if (!state_->thread.joinable()) return false;
#if defined(_WIN32)
  return SetThreadPriority(state_->thread.native_handle(), THREAD_PRIORITY_NORMAL) != 0;
#else
  sched_param parameter{};
  parameter.sched_priority = 0;
  return pthread_setschedparam(state_->thread.native_handle(), SCHED_OTHER, &parameter) == 0;
#endif
}

void CGameThread::Resume() {
  {
    std::lock_guard lock(state_->latchMutex);
    state_->resumed = true;
  }
  state_->latch.notify_all();
}

void CGameThread::Post(int32_t number) {
  while (!state_->queue.Post(GameMessage{number})) std::this_thread::yield();
}

void CGameThread::Run() {
  for (;;) {
    const GameMessage message = state_->queue.WaitFront();
    if (message.number == MSG_QUIT) {
      state_->queue.PopFront();
      return;
    }
    if (!StartsSequence(message.number)) {
      state_->queue.PopFront();
      continue;
    }
    {
      // The message stays queued until the gate is ours, so a command that
      // claims the gate meanwhile sees it pending and waits for its sequence.
      std::lock_guard gate(state_->idleGate);
      state_->queue.PopFront();
      if (CGame* game = state_->game) {
        game->cursorShown.store(0);
        game->inputEnabled.store(0);
        // A past position on the board gives way to the game first.
        if (message.number != MSG_SHOW_PAST && message.number != MSG_PLAY_FROM_HERE) {
          game->LeavePast();
        }
        switch (message.number) {
          case MSG_HUMAN_MOVED:
            game->RunHumanMoveSequence();
            break;
          case MSG_CPU_TURN:
            game->RunCpuOpeningSequence();
            break;
          case MSG_TAKE_BACK:
            game->RunTakeBack();
            break;
          case MSG_REPLAY:
            game->RunReplay();
            break;
          case MSG_HINT:
            game->RunHint();
            break;
          case MSG_CPU_CONTINUE:
            game->RunCpuContinueSequence();
            break;
          case MSG_SHOW_PAST:
            game->RunShowPast();
            break;
          case MSG_PLAY_FROM_HERE:
            game->RunPlayFromHere();
            break;
          default:
            break;
        }
      }
    }
    state_->Notify(&State::idleCallback);
  }
}

bool CGameThread::HasEnded() const {
  return state_->ended.load();
}

void CGameThread::Join() {
  if (state_->thread.joinable()) state_->thread.join();
}

void CGameThread::SetEndedCallback(std::function<void()> callback) {
  std::lock_guard lock(state_->callbackMutex);
  state_->endedCallback = std::move(callback);
}

std::unique_lock<std::mutex> CGameThread::TryClaimIdle() {
  std::unique_lock gate(state_->idleGate, std::try_to_lock);
  if (!gate.owns_lock()) return gate;
  // A sequence message already posted but not yet taken belongs to the game
  // in progress: the command has to wait until its sequence has run.
  if (std::any_of(std::begin(kSequences), std::end(kSequences),
                  [this](int32_t number) { return state_->queue.Contains(number); })) {
    gate.unlock();
    return std::unique_lock<std::mutex>(state_->idleGate, std::defer_lock);
  }
  return gate;
}

void CGameThread::SetIdleCallback(std::function<void()> callback) {
  std::lock_guard lock(state_->callbackMutex);
  state_->idleCallback = std::move(callback);
}

void GameThreadProc(void* /*argument*/) {
  if (CGameThread* thread = currentGameThread) thread->Run();
}
