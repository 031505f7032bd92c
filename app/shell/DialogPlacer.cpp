// SPDX-License-Identifier: MIT
#include "shell/DialogPlacer.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

#include "platform/placement/PlaceWindow.h"

DialogPlacer::DialogPlacer(QWidget* mainFrame) : QObject(mainFrame), mainFrame_(mainFrame) {
  qApp->installEventFilter(this);
}

bool DialogPlacer::eventFilter(QObject* watched, QEvent* event) {
  // Show comes before the window is mapped, so it opens in its place; a
  // message box settles its size in its own show handler, after this one,
  // so it is centred again once it is shown (ShowToParent).
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::ShowToParent) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (dialog == nullptr || !dialog->isWindow() || dialog->parentWidget() == nullptr ||
      dialog->parentWidget()->window() != mainFrame_) {
    return false;
  }
  windowplacement::CentreOver(dialog, mainFrame_);
  return false;
}
