// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

class CCorvaneDoc;
class QTimer;
class RecordWindow;
class StatusBar;

// The way back through the game from the record window: a chosen row shows
// the position after that move on the board, and "ここから打つ" continues
// the game from it. Both are handed to the game thread (MSG_SHOW_PAST,
// MSG_PLAY_FROM_HERE) while it is idle with the human to move or the game
// over, as the 棋譜 menu's commands are; while the computer is to move the
// choice is refused with a message.
class RecordNavigation : public QObject {
  Q_OBJECT

 public:
  RecordNavigation(CCorvaneDoc& document, StatusBar* statusBar, QObject* parent = nullptr);

  // Follows the window's choices.
  void Attach(RecordWindow* window);

  // The position after the first `moves` of the record (the whole record:
  // the game as it stands). False when it cannot be shown now.
  bool ShowPosition(int32_t moves);
  // Continues the game from the past position shown; false when none is.
  bool PlayFromHere();
  // The game is asked back by another way (a click on the board): a choice
  // not yet shown is dropped, so that the window does not keep its row once
  // the game thread has shown it and then the game again.
  void Forget();

 private:
  bool Idle() const;
  void Post(int32_t message, int32_t moves);
  void Refuse(const QString& text);
  void TryPending();

  CCorvaneDoc& document_;
  StatusBar* statusBar_;
  RecordWindow* window_ = nullptr;
  QTimer* retry_;
  // A choice made while the game thread still ran the one before.
  int32_t pending_ = -1;
  int waits_ = 0;
};
