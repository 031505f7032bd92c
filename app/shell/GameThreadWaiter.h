// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <chrono>
#include <functional>

// Lets the window thread wait for the game thread without blocking it. The
// game thread's idle and ended callbacks call Wake; the window thread waits
// in WaitUntil, which keeps serving its event queue, so the game thread's
// blocking hand-overs (status texts, repaints, message boxes) still run while
// it waits.
class GameThreadWaiter : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Any thread: makes a waiting WaitUntil look at its condition again.
  void Wake();

  // Window thread: returns once `done` is true. `done` is evaluated before
  // the first wait and again after every batch of events, so a wake that
  // arrives before the wait begins is not lost.
  void WaitUntil(const std::function<bool()>& done);
  // The same, for at most `limit`: true when `done` held, false when the time
  // ran out first.
  bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
};
