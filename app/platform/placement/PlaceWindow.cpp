// SPDX-License-Identifier: MIT
#include "platform/placement/PlaceWindow.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include "platform/placement/WindowPlacement.h"

namespace windowplacement {

namespace {

// The window manager's decoration around a window: what its frame adds to
// its client area.
QMargins Decoration(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

QSize FrameSize(const QWidget* window, const QWidget* owner) {
  const QMargins own = Decoration(window);
  const QMargins decoration = own.isNull() ? Decoration(owner) : own;
  return window->size().grownBy(decoration);
}

QRect AvailableArea(const QWidget* owner) {
  const QScreen* screen = owner->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : owner->frameGeometry();
}

}  // namespace

void CentreOver(QWidget* window, const QWidget* owner) {
  if (window == nullptr || owner == nullptr) return;
  const QWidget* ownerWindow = owner->window();
  window->move(CentredOver(FrameSize(window, ownerWindow), ownerWindow->frameGeometry(),
                           AvailableArea(ownerWindow)));
}

void PutBeside(QWidget* window, const QWidget* owner) {
  if (window == nullptr || owner == nullptr) return;
  const QWidget* ownerWindow = owner->window();
  window->move(Beside(FrameSize(window, ownerWindow), ownerWindow->frameGeometry(),
                      AvailableArea(ownerWindow)));
}

}  // namespace windowplacement
