// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#include "view/KeyboardInput.h"

#include <QKeyEvent>
#include <algorithm>
#include <utility>

#include "game/CGame.h"
#include "platform/TranslatedText.h"
#include "view/PointerInput.h"

namespace {

bool Active(const CGame* game) {
  return game != nullptr && game->engineReady.load() != 0 && game->inputEnabled.load() != 0;
}

// The current cell may lie off the board (the computer's pass leaves -1, -1
// there); the keys start from the nearest cell.
int32_t OntoBoard(int32_t v) {
  return std::clamp(v, 0, 7);
}

}  // namespace

KeyboardInput::KeyboardInput(Wiring wiring) : wiring_(std::move(wiring)) {}

bool KeyboardInput::OnKeyPress(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    return false;
  }
  const int key = event.key();
  int32_t dx = 0;
  int32_t dy = 0;
  bool play = false;
  int32_t column = -1;
  int32_t row = -1;
  switch (key) {
    case Qt::Key_Left:
      dx = -1;
      break;
    case Qt::Key_Right:
      dx = 1;
      break;
    case Qt::Key_Up:
      dy = -1;
      break;
    case Qt::Key_Down:
      dy = 1;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      play = true;
      break;
    default:
      if (key >= Qt::Key_A && key <= Qt::Key_H) {
        column = key - Qt::Key_A;
      } else if (key >= Qt::Key_1 && key <= Qt::Key_8) {
        row = key - Qt::Key_1;
      } else {
        typedColumn_ = -1;
        return false;
      }
  }

  const int32_t waitingColumn = std::exchange(typedColumn_, -1);
  if (!Active(wiring_.game)) {
    if (play) AnnounceBusy();
    return true;
  }
  const Place cursor = Cursor();
  if (column >= 0) {
    typedColumn_ = column;  // the picture changes once the digit comes
  } else if (row >= 0) {
    if (waitingColumn >= 0) MoveTo(waitingColumn, row);
  } else if (play) {
    if (wiring_.pointer != nullptr && cursor.OnBoard()) {
      wiring_.pointer->PlayCell(cursor.x, cursor.y);
    }
  } else {
    MoveTo(OntoBoard(OntoBoard(cursor.x) + dx), OntoBoard(OntoBoard(cursor.y) + dy));
  }
  return true;
}

KeyboardInput::Place KeyboardInput::Cursor() const {
  if (keyCursor_.OnBoard() || wiring_.game == nullptr) return keyCursor_;
  return {wiring_.game->cursorX.load(), wiring_.game->cursorY.load()};
}

void KeyboardInput::SetCursor(int32_t x, int32_t y) {
  if (x < 0 || x >= 8 || y < 0 || y >= 8) return;
  keyCursor_ = {x, y};
}

void KeyboardInput::MoveTo(int32_t x, int32_t y) {
  CGame& game = *wiring_.game;
  game.cursorX.store(x);
  game.cursorY.store(y);
  game.cursorShown.store(1);
  shownByKeys_ = true;
  keyCursor_ = {x, y};
  if (wiring_.repaintNow) wiring_.repaintNow();
  if (wiring_.currentCellMoved) wiring_.currentCellMoved();
}

void KeyboardInput::PlayCell(int32_t x, int32_t y) {
  if (!Active(wiring_.game)) {
    AnnounceBusy();
    return;
  }
  if (x < 0 || x >= 8 || y < 0 || y >= 8) return;
  MoveTo(x, y);
  if (wiring_.pointer != nullptr) wiring_.pointer->PlayCell(x, y);
}

void KeyboardInput::FocusCell(int32_t x, int32_t y) {
  if (!Active(wiring_.game) || x < 0 || x >= 8 || y < 0 || y >= 8) return;
  MoveTo(x, y);
}

void KeyboardInput::AnnounceBusy() {
  const CGame* game = wiring_.game;
  if (!wiring_.announce || game == nullptr || game->engineReady.load() == 0) return;
  // The texts of the status bar that a sighted player sees at this moment.
  const char* text = game->gameOver.load() != 0 ? QT_TRANSLATE_NOOP("CGame", "ゲームは終了しました")
                                                : QT_TRANSLATE_NOOP("CGame", "相手は思考中です");
  wiring_.announce(TranslatedText("CGame", text));
}

void KeyboardInput::OnPointerMoved() {
  keyCursor_ = {};
  if (!std::exchange(shownByKeys_, false)) return;
  // Only while the human is to move may the window thread touch the cursor;
  // otherwise the game thread has already taken it down.
  if (!Active(wiring_.game) || wiring_.game->cursorShown.load() == 0) return;
  wiring_.game->cursorShown.store(0);
  if (wiring_.repaintNow) wiring_.repaintNow();
}
