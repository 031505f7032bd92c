// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#include "view/PointerInput.h"

#include <utility>

#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "game/CGameThread.h"
#include "game/GameSettings.h"
#include "view/BoardGeometry.h"

namespace {

CursorMode ModeOf(const GameSettings* settings) {
  return settings != nullptr ? settings->cursorMode() : CursorMode::EmptyCells;
}

boardgeometry::CellHit HitTest(int32_t px, int32_t py, int32_t ox, int32_t oy) {
  // 64-bit so that no pointer position and origin can overflow the sum.
  return boardgeometry::CellAt(int64_t{px} - ox, int64_t{py} - oy);
}

bool Active(const PointerInput::Wiring& wiring) {
  return wiring.game != nullptr && wiring.engine != nullptr &&
         wiring.game->engineReady.load() != 0 && wiring.game->inputEnabled.load() != 0;
}

// A past position of the record on the board while the game waits: for
// the human's move, or at its end.
bool ShowsPast(const PointerInput::Wiring& wiring) {
  return wiring.game != nullptr && wiring.game->engineReady.load() != 0 &&
         wiring.game->pastMoves.load() >= 0 &&
         (wiring.game->inputEnabled.load() != 0 || wiring.game->gameOver.load() != 0);
}

}  // namespace

PointerInput::PointerInput(Wiring wiring) : wiring_(std::move(wiring)) {}

void PointerInput::SetBackToGame(std::function<void()> backToGame) {
  backToGame_ = std::move(backToGame);
}

void PointerInput::SetImageOrigin(int32_t x, int32_t y) {
  originX_ = x;
  originY_ = y;
}

void PointerInput::OnLeftButtonDown(int32_t px, int32_t py) {
  if ((!Active(wiring_) && !ShowsPast(wiring_)) || wiring_.thread == nullptr) return;
  const boardgeometry::CellHit hit = HitTest(px, py, originX_, originY_);
  if (!hit.onCells) return;
  PlayCell(hit.column, hit.row);
}

void PointerInput::PlayCell(int32_t x, int32_t y) {
  if ((!Active(wiring_) && !ShowsPast(wiring_)) || wiring_.thread == nullptr) return;
  if (x < 0 || x >= 8 || y < 0 || y >= 8) return;
  CGame& game = *wiring_.game;
  // A past position of the record on the board: the click brings the game
  // back first (also after its end), so that no move lands on a position
  // the player did not see.
  if (ShowsPast(wiring_)) {
    if (backToGame_) backToGame_();
    game.pastRequest.store(-1);
    game.inputEnabled.store(0);
    wiring_.thread->Post(MSG_SHOW_PAST);
    return;
  }
  game.cursorX.store(x);
  game.cursorY.store(y);

  bool playable = false;
  {
    EngineBinding::Session engine = wiring_.engine->Lock();
    playable = CellFromCode(engine.BoardRead(x, y)) == Cell::Empty &&
               engine.Probe(CellCode(game.humanColor.load()), x, y);
  }
  if (!playable) {
    game.ShowStatus(StatusKind::ST_CANNOT_PLACE);
    return;
  }
  game.inputEnabled.store(0);
  wiring_.thread->Post(MSG_HUMAN_MOVED);
}

void PointerInput::OnPointerMove(int32_t px, int32_t py) {
  if (!Active(wiring_)) return;
  CGame& game = *wiring_.game;
  const auto hideCursor = [&] {
    game.cursorShown.store(0);
    if (wiring_.repaintNow) wiring_.repaintNow();
  };

  const boardgeometry::CellHit hit = HitTest(px, py, originX_, originY_);
  if (!hit.onCells) {
    if (game.cursorShown.load() == 1) hideCursor();
    return;
  }
  // Moving within the current cell costs nothing.
  if (hit.column == game.cursorX.load() && hit.row == game.cursorY.load()) return;

  const CursorMode mode = ModeOf(wiring_.settings);
  const bool onlyPlaceable =
      mode == CursorMode::PlaceableCells || mode == CursorMode::DarkenedBoard;
  bool occupied = false;
  bool playable = true;
  {
    EngineBinding::Session engine = wiring_.engine->Lock();
    occupied = CellFromCode(engine.BoardRead(hit.column, hit.row)) != Cell::Empty;
    if (!occupied && onlyPlaceable) {
      playable = engine.Probe(CellCode(game.humanColor.load()), hit.column, hit.row);
    }
  }
  if (occupied || !playable) {
    hideCursor();
    return;
  }
  game.cursorX.store(hit.column);
  game.cursorY.store(hit.row);
  if (mode == CursorMode::Hidden) return;
  game.cursorShown.store(1);
  if (wiring_.repaintNow) wiring_.repaintNow();
}
