#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

// One message of the game thread's queue: a number and two parameters.
struct GameMessage {
  int32_t number = 0;
  intptr_t first = 0;
  intptr_t second = 0;
};

// The game thread's queue. Any thread posts; one thread takes. Messages come
// out in the order they were posted. The queue accepts posts from the moment
// it exists, so a message posted before its reader first waits is kept and
// delivered exactly once.
class MessageQueue {
 public:
  // False when the message could not be stored; the sender posts again.
  bool Post(const GameMessage& message);

  // Blocks until a message is there and copies the oldest one into `front`
  // without taking it. False when the queue has been closed and is empty:
  // the wait failed.
  bool WaitFront(GameMessage& front);
  // Takes the oldest message (the one WaitFront showed). Reader only.
  void PopFront();

  // True while a message with this number is waiting.
  bool Contains(int32_t number) const;

  // Wakes the reader; once the queue is empty its wait fails.
  void Close();

 private:
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<GameMessage> messages_;
  bool closed_ = false;
};
