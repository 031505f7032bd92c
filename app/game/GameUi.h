// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#pragma once

#include <cstdint>
#include <string>

#include "game/StatusPane.h"
#include "platform/Sound.h"

// The narrow interface through which the game state and the turn flow reach
// the window side. The shell implements it over Qt; tests implement it with
// recorders. Every call may come from the window thread or the game thread.
// The game thread never holds the engine lock while it calls here.
class GameUi {
 public:
  enum class BoxOwner { MainFrame, BoardView };

  virtual ~GameUi() = default;

  // Puts `text` (UTF-8) into a status pane; the pane shows it when the call
  // returns. The other panes are untouched.
  virtual void SetStatusText(StatusPane pane, const std::string& text) = 0;
  // Repaints the whole status bar before returning.
  virtual void RepaintStatusBar() = 0;
  // Repaints the board view before returning.
  virtual void RepaintNow() = 0;
  // An information box with the title "Valdora" and one OK button, modal to
  // the main window; returns when the player has closed it.
  virtual void ShowInfoBox(BoxOwner owner, const std::string& text) = 0;
  // Starts a sound and returns at once; it stops the one still playing.
  virtual void PlaySound(Sound sound) = 0;
  // Runs the flip animation of the move just played on the game state.
  virtual void AnimateFlips() = 0;
  // The record of moves changed (a move once it is shown, a pass, a take
  // back, a new game, the end of the game).
  // Must not wait for the window thread.
  virtual void RecordChanged() {}
  // The routine's best move for the human, to be shown for a moment.
  virtual void ShowHint(int32_t /*x*/, int32_t /*y*/) {}
  // The computer's stone at (x, y) is shown, its flips done (for the
  // keyboard cursor that may follow it). Must not wait for the window
  // thread.
  virtual void ComputerMoved(int32_t /*x*/, int32_t /*y*/) {}
  // One sentence (UTF-8, the player's language) for screen readers about
  // what just happened: the moves since the human's last turn with the
  // counts, a refusal, the end of the game. Must not wait for the window
  // thread.
  virtual void Announce(const std::string& /*sentence*/) {}
};
