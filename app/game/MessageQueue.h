// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

// One message of the game thread's queue: its number says it all.
struct GameMessage {
  int32_t number = 0;
};

// The game thread's queue. Any thread posts; one thread takes. Messages come
// out in the order they were posted. The queue accepts posts from the moment
// it exists, so a message posted before its reader first waits is kept and
// delivered exactly once.
class MessageQueue {
 public:
  // False when the message could not be stored; the sender posts again.
  bool Post(const GameMessage& message);

  // Blocks until a message is there and returns the oldest one without
  // taking it.
  GameMessage WaitFront();
  // Takes the oldest message (the one WaitFront showed). Reader only.
  void PopFront();

  // True while a message with this number is waiting.
  bool Contains(int32_t number) const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<GameMessage> messages_;
};
