// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#include "shell/gameui/QtGameUi.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QString>
#include <QThread>
#include <utility>

#include "platform/sound/SoundPlayer.h"
#include "shell/statusbar/StatusBar.h"
#include "view/AnimateFlips.h"
#include "view/CCorvaneView.h"

QtGameUi::QtGameUi(Wiring wiring, QObject* parent) : QObject(parent), wiring_(std::move(wiring)) {}

QtGameUi::~QtGameUi() = default;

void QtGameUi::SetClosing(bool closing) {
  closing_.store(closing);
}

bool QtGameUi::IsClosing() const {
  return closing_.load();
}

void QtGameUi::SetBoxShownHook(std::function<void(QMessageBox& box)> hook) {
  boxShownHook_ = std::move(hook);
}

void QtGameUi::SetStatusText(StatusPane pane, const std::string& text) {
  if (wiring_.statusBar != nullptr) wiring_.statusBar->SetStatusText(pane, text);
}

void QtGameUi::RepaintStatusBar() {
  StatusBar* bar = wiring_.statusBar;
  if (bar == nullptr) return;
  if (QThread::currentThread() == thread()) {
    bar->RepaintNow();
  } else {
    QMetaObject::invokeMethod(
        this, [bar] { bar->RepaintNow(); }, Qt::BlockingQueuedConnection);
  }
}

void QtGameUi::RepaintNow() {
  if (wiring_.view != nullptr) wiring_.view->RepaintNow();
}

void QtGameUi::ShowInfoBox(BoxOwner owner, const std::string& text) {
  if (closing_.load()) return;
  if (QThread::currentThread() == thread()) {
    RunInfoBox(owner, text);
    return;
  }
  // Widgets live on the window thread: it runs the box while this thread
  // waits for the player to close it.
  QMetaObject::invokeMethod(
      this, [this, owner, &text] { RunInfoBox(owner, text); }, Qt::BlockingQueuedConnection);
}

void QtGameUi::RunInfoBox(BoxOwner owner, const std::string& text) {
  // The window may have started closing while this call was on its way.
  if (closing_.load()) return;
  QWidget* parent =
      owner == BoxOwner::BoardView ? static_cast<QWidget*>(wiring_.view) : wiring_.mainFrame;
  QMessageBox box(QMessageBox::Information, QStringLiteral("Valdora"), QString::fromStdString(text),
                  QMessageBox::Ok, parent);
  if (boxShownHook_) boxShownHook_(box);
  box.exec();
}

void QtGameUi::PlaySound(Sound sound) {
  if (wiring_.sound == nullptr) return;
  wiring_.sound->Play(sound);
}

void QtGameUi::AnimateFlips() {
  if (wiring_.game == nullptr || wiring_.engine == nullptr || wiring_.settings == nullptr ||
      wiring_.sleeper == nullptr) {
    return;
  }
  ::AnimateFlips(*wiring_.game, *this, *wiring_.engine, *wiring_.settings, *wiring_.sleeper);
}

void QtGameUi::SetRecordHandlers(std::function<void()> changed,
                                 std::function<void(int32_t x, int32_t y)> hint) {
  recordChanged_ = std::move(changed);
  hint_ = std::move(hint);
}

void QtGameUi::RecordChanged() {
  if (recordChanged_) recordChanged_();
}

void QtGameUi::ShowHint(int32_t x, int32_t y) {
  if (hint_) hint_(x, y);
}

void QtGameUi::ComputerMoved(int32_t x, int32_t y) {
  if (wiring_.view != nullptr) wiring_.view->FollowComputerMove(x, y);
}

void QtGameUi::Announce(const std::string& sentence) {
  if (wiring_.view != nullptr) wiring_.view->Announce(QString::fromStdString(sentence));
}
