// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

class CGame;
class EngineBinding;
class CGameThread;
struct GameSettings;

// Turns the board view's pointer events into moves and cursor display. Runs
// on the window thread; does nothing unless engineReady and inputEnabled are
// both 1, that is while the game thread is idle waiting for the human.
class PointerInput {
 public:
  struct Wiring {
    CGame* game = nullptr;
    EngineBinding* engine = nullptr;
    const GameSettings* settings = nullptr;
    CGameThread* thread = nullptr;
    std::function<void()> repaintNow;  // the view's synchronous repaint
  };
  explicit PointerInput(Wiring wiring);
  // Called when a click brings the game back from a past position of the
  // record, so that a position chosen in the record window and still on
  // its way is dropped.
  void SetBackToGame(std::function<void()> backToGame);

  // Where the board image sits in the view's client area (0, 0 by default).
  void SetImageOrigin(int32_t x, int32_t y);

  // Client coordinates of the view.
  void OnLeftButtonDown(int32_t px, int32_t py);
  // Plays cell (x, y), 0-7 each, exactly as a left click on it: it becomes
  // the current cell, a refused cell says so in the status bar, an accepted
  // one is handed to the game thread. Nothing while the game thread has the
  // game or no engine is bound.
  void PlayCell(int32_t x, int32_t y);
  void OnPointerMove(int32_t px, int32_t py);

 private:
  Wiring wiring_;
  std::function<void()> backToGame_;
  int32_t originX_ = 0;
  int32_t originY_ = 0;
};
