#include "PointerInput.h"

#include <utility>

#include "CGame.h"
#include "CGameThread.h"
#include "EngineBinding.h"
#include "GameSettings.h"

namespace {

constexpr int32_t kCellSize = 32;
constexpr int32_t kCellsBegin = 32;  // offset of the first cell from the image origin
constexpr int32_t kCellsEnd = 288;   // one past the last cell

// The stored cursor setting may come from an edited file.
int32_t CursorMode(const GameSettings* settings) {
  const int32_t mode = settings != nullptr ? settings->cursor.load() : 1;
  if (mode < 0) return 1;
  if (mode > 3) return 2;
  return mode;
}

struct Hit {
  bool onCells = false;
  int32_t x = 0;
  int32_t y = 0;
};

Hit HitTest(int32_t px, int32_t py, int32_t ox, int32_t oy) {
  // 64-bit so that no pointer position and origin can overflow the sum.
  const int64_t rx = int64_t{px} - ox;
  const int64_t ry = int64_t{py} - oy;
  if (rx < kCellsBegin || rx >= kCellsEnd || ry < kCellsBegin || ry >= kCellsEnd) return {};
  return {true, static_cast<int32_t>((rx - kCellsBegin) / kCellSize),
          static_cast<int32_t>((ry - kCellsBegin) / kCellSize)};
}

bool Active(const PointerInput::Wiring& wiring) {
  return wiring.game != nullptr && wiring.engine != nullptr &&
         wiring.game->engineReady.load() != 0 && wiring.game->inputEnabled.load() != 0;
}

}  // namespace

PointerInput::PointerInput(Wiring wiring) : wiring_(std::move(wiring)) {}

void PointerInput::SetImageOrigin(int32_t x, int32_t y) {
  originX_ = x;
  originY_ = y;
}

void PointerInput::OnLeftButtonDown(int32_t px, int32_t py) {
  if (!Active(wiring_) || wiring_.thread == nullptr) return;
  const Hit hit = HitTest(px, py, originX_, originY_);
  if (!hit.onCells) return;
  CGame& game = *wiring_.game;
  game.cursorX.store(hit.x);
  game.cursorY.store(hit.y);

  bool playable = false;
  {
    EngineBinding::Session engine = wiring_.engine->Lock();
    playable =
        engine.BoardRead(hit.x, hit.y) == 0 && engine.Probe(game.humanColor.load(), hit.x, hit.y);
  }
  if (!playable) {
    game.ShowStatus(ST_CANNOT_PLACE);
    return;
  }
  game.inputEnabled.store(0);
  wiring_.thread->Post(MSG_HUMAN_MOVED, wiring_.viewParameter, wiring_.documentParameter);
}

void PointerInput::OnPointerMove(int32_t px, int32_t py) {
  if (!Active(wiring_)) return;
  CGame& game = *wiring_.game;
  const auto hideCursor = [&] {
    game.cursorShown.store(0);
    if (wiring_.repaintNow) wiring_.repaintNow();
  };

  const Hit hit = HitTest(px, py, originX_, originY_);
  if (!hit.onCells) {
    if (game.cursorShown.load() == 1) hideCursor();
    return;
  }
  // Moving within the current cell costs nothing.
  if (hit.x == game.cursorX.load() && hit.y == game.cursorY.load()) return;

  const int32_t mode = CursorMode(wiring_.settings);
  bool occupied = false;
  bool playable = true;
  {
    EngineBinding::Session engine = wiring_.engine->Lock();
    occupied = engine.BoardRead(hit.x, hit.y) != 0;
    if (!occupied && mode >= 2) playable = engine.Probe(game.humanColor.load(), hit.x, hit.y);
  }
  if (occupied || !playable) {
    hideCursor();
    return;
  }
  game.cursorX.store(hit.x);
  game.cursorY.store(hit.y);
  if (mode == 0) return;
  game.cursorShown.store(1);
  if (wiring_.repaintNow) wiring_.repaintNow();
}
