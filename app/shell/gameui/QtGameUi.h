// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <string>

#include "game/GameUi.h"

class CGame;
class CCorvaneView;
class EngineBinding;
class QMessageBox;
class QWidget;
class Sleeper;
class SoundPlayer;
class StatusBar;
struct GameSettings;

// GameUi over the real widgets. Create it on the window thread; the game
// thread calls it while it plays. Status texts and repaints go straight to
// the widgets' own synchronous calls; a message box is run modally on the
// window thread while the calling game thread waits for it to be closed.
class QtGameUi final : public QObject, public GameUi {
 public:
  struct Wiring {
    CGame* game = nullptr;
    EngineBinding* engine = nullptr;
    const GameSettings* settings = nullptr;
    Sleeper* sleeper = nullptr;    // the flip animation's 40 ms frames
    QWidget* mainFrame = nullptr;  // owner of the computer's pass and result boxes
    CCorvaneView* view = nullptr;  // owner of the human's pass box; RepaintNow
    StatusBar* statusBar = nullptr;
    SoundPlayer* sound = nullptr;
  };
  explicit QtGameUi(Wiring wiring, QObject* parent = nullptr);
  ~QtGameUi() override;

  // Once the program is closing, a box that the game thread would show next
  // is skipped (the call returns at once as if the player had closed it), so
  // no box pops up over a window that is going away and the game thread can
  // finish its sequence and take MSG_QUIT. Any thread.
  void SetClosing(bool closing);
  bool IsClosing() const;

  // Test hook: called on the window thread with each box right before it is
  // run modally (for example to read its text and accept it with a timer).
  void SetBoxShownHook(std::function<void(QMessageBox& box)> hook);

  // Where RecordChanged and ShowHint go (called on the calling thread; they
  // must not wait for the window thread). Set before the game thread runs.
  void SetRecordHandlers(std::function<void()> changed,
                         std::function<void(int32_t x, int32_t y)> hint);

  void SetStatusText(StatusPane pane, const std::string& text) override;
  void RepaintStatusBar() override;
  void RepaintNow() override;
  void ShowInfoBox(BoxOwner owner, const std::string& text) override;
  void PlaySound(Sound sound) override;
  void AnimateFlips() override;
  void RecordChanged() override;
  void ShowHint(int32_t x, int32_t y) override;
  void ComputerMoved(int32_t x, int32_t y) override;
  void Announce(const std::string& sentence) override;

 private:
  void RunInfoBox(BoxOwner owner, const std::string& text);  // window thread

  Wiring wiring_;
  std::atomic<bool> closing_{false};
  std::function<void(QMessageBox& box)> boxShownHook_;
  std::function<void()> recordChanged_;
  std::function<void(int32_t x, int32_t y)> hint_;
};
