// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CGame;
class PointerInput;
class QKeyEvent;

// Keyboard play on the board view. The arrow keys move the current cell and
// show the cursor tile on it, whatever the cursor mode; a column letter a-h
// followed by a row digit 1-8 moves it to that cell; Return, Enter or Space
// plays it exactly as a click on it would. Like the pointer it acts only
// while engineReady and inputEnabled are 1 (the game thread idle, waiting
// for the human), and it leaves the picture alone until a key is pressed.
//
// The keys keep their own cursor: the cell they (or a screen reader) put it
// on last. The computer's reply becomes the game's current cell, but the
// keyboard cursor stays where the player left it unless it is put on the
// reply (SetCursor); before the first key, and once the pointer has moved
// over the board, it is the game's current cell. Window thread only.
class KeyboardInput {
 public:
  struct Wiring {
    CGame* game = nullptr;
    PointerInput* pointer = nullptr;  // plays a cell as a click does
    std::function<void()> repaintNow;
    // The current cell was moved by a key (for screen readers).
    std::function<void()> currentCellMoved;
    // A sentence for screen readers (UTF-8): why a move is not taken now.
    std::function<void(const std::string& text)> announce;
  };
  explicit KeyboardInput(Wiring wiring);

  // True when the key is one of the board's (taken, even while the board
  // takes no input); false for every other key and for any key held with
  // Ctrl, Alt or Meta, which belong to the menu and its shortcuts.
  bool OnKeyPress(const QKeyEvent& event);

  // What a screen reader does with a cell (0-7 each): play it as Return on
  // it would (it becomes the current cell first), or make it the current
  // cell as the keys do. While the board takes no input, playing tells the
  // screen reader why (the computer is thinking, or the game is over) and
  // the current cell stays where it is.
  void PlayCell(int32_t x, int32_t y);
  void FocusCell(int32_t x, int32_t y);

  // The pointer moved over the view: a cursor shown by the keys goes, and
  // from then on the pointer rules the cursor (and the current cell) as it
  // always does.
  void OnPointerMoved();

  // A cell of the board, -1 each when there is none.
  struct Place {
    int32_t x = -1;
    int32_t y = -1;
    bool OnBoard() const { return x >= 0 && x < 8 && y >= 0 && y < 8; }
  };
  // The keyboard cursor.
  Place Cursor() const;
  // Puts the keyboard cursor on (x, y) without touching the game (the cell
  // a screen reader was told has the focus, the computer's move); any time.
  void SetCursor(int32_t x, int32_t y);

 private:
  void MoveTo(int32_t x, int32_t y);
  // Says why the board takes no move now.
  void AnnounceBusy();

  Wiring wiring_;
  int32_t typedColumn_ = -1;  // a letter a-h waiting for its digit
  bool shownByKeys_ = false;
  Place keyCursor_;  // off the board: the game's current cell
};
