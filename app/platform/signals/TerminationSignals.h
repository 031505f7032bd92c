// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QSocketNotifier;

// Hands the signals that ask a program to end (SIGTERM from a logout or a
// kill, SIGINT from Ctrl+C, SIGHUP when the terminal goes away) to the window
// thread, so the program can end as if its window had been closed.
//
// The handler only writes the signal's number into a pipe; a notifier on the
// window thread reads it there and emits `requested`. Should the same kind of
// signal come again before the window thread has taken the first one (the
// window thread is stuck), the program ends at once as without a handler.
//
// One object at a time; it restores the previous handling when it goes.
class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // False when the pipe or the handlers could not be set up; the signals then
  // keep their default effect.
  bool IsActive() const { return notifier_ != nullptr; }

 signals:
  // On the window thread, once per signal taken.
  void requested(int signalNumber);

 private:
  void TakeSignals();

  int readEnd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};
