#include "GameThreadWaiter.h"

#include <QCoreApplication>
#include <QEventLoop>

void GameThreadWaiter::Wake() {
  // Any event ends the wait below; a queued call is one that needs nothing.
  QMetaObject::invokeMethod(
      this, [] {}, Qt::QueuedConnection);
}

void GameThreadWaiter::WaitUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
