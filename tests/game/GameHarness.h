// SPDX-License-Identifier: MIT
#pragma once

// A real game against the real basemind on the real game thread, with the
// window side replaced by recorders: every status text, repaint, box, sound,
// animation and wait lands in one ordered log.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "game/CGameThread.h"
#include "game/GameSettings.h"
#include "game/GameUi.h"
#include "platform/Sleeper.h"

struct Event {
  enum Kind { Status, RepaintStatusBar, Repaint, Box, Sound, Animate, Wait, Ended, Hint };
  Event(Kind k, int32_t n = 0, std::string t = {}) : kind(k), number(n), text(std::move(t)) {}

  Kind kind;
  int32_t number = 0;        // pane, box owner, sound, wait in ms; displayMode of a repaint;
                             // 8 * row + column of a hint
  std::string text;          // status or box text; the 64 displayed cells of a repaint
  int32_t inputEnabled = 0;  // as the game state had it at that moment
  int32_t sideToMove =
      0;  // likewise (its cell code): the turn marker and the mover's stone of a repaint
};

// One short token per event, for comparing whole sequences:
// "S<pane>:<text>", "RS" (status bar), "R<displayMode>", "B<owner>:<text>",
// "P<sound>", "A", "W<ms>", "END" (the game thread has ended), "H<8 row + column>".
std::vector<std::string> Trace(const std::vector<Event>& events);

class EventLog {
 public:
  void Add(Event event);
  std::vector<Event> Take();  // everything so far, and start afresh
  std::vector<Event> Snapshot() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Event> events_;
};

class RecordingGameUi final : public GameUi {
 public:
  RecordingGameUi(EventLog& log, const CGame& game) : log_(log), game_(game) {}
  void SetStatusText(StatusPane pane, const std::string& text) override;
  void RepaintStatusBar() override;
  void RepaintNow() override;
  void ShowInfoBox(BoxOwner owner, const std::string& text) override;
  void PlaySound(Sound sound) override;
  void AnimateFlips() override;
  void ShowHint(int32_t x, int32_t y) override;

  // Called on the calling thread right after each event is recorded.
  std::function<void(const Event&)> onEvent;

 private:
  void Add(Event event);
  EventLog& log_;
  const CGame& game_;
};

// Returns at once; records how long it was asked to wait.
class RecordingSleeper final : public Sleeper {
 public:
  explicit RecordingSleeper(EventLog& log) : log_(log) {}
  void Sleep(int32_t milliseconds) override;

 private:
  EventLog& log_;
};

// One engine write of a position's set-up: colour, column, row.
struct Placement {
  int32_t colour;
  int32_t x;
  int32_t y;
};

class GameHarness {
 public:
  // Binds basemind and starts the game thread; with `resume` false the
  // thread is created suspended and Resume is left to the test.
  explicit GameHarness(bool resume = true);
  ~GameHarness();  // ends the game thread if it was resumed
  void Resume();

  // A new game on the window side (this thread), as the new-game dialog does.
  void StartGame(Cell colour, int32_t level);
  // Plays the set-up moves straight into the engine, each must be legal
  // (checked), then counts the stones as a played move would.
  void Arrange(const std::vector<Placement>& placements);
  // Hands a human move over as the click handler does and waits until the
  // game thread has run its sequence.
  void PlayHuman(int32_t x, int32_t y);
  // Posts a message and waits until the sequence it starts has run.
  void PostAndWait(int32_t number);
  // Waits until the game thread has finished `count` sequences in all.
  void WaitForSequences(int32_t count);

  std::vector<Event> TakeEvents() { return log.Take(); }
  int32_t SequencesDone();
  std::string PaneText(StatusPane pane) const;  // the last text put there
  bool HasLegalMove(Cell colour);               // probed on this thread

  EventLog log;
  CGame game;
  RecordingGameUi ui{log, game};
  RecordingSleeper sleeper{log};
  GameSettings settings;
  EngineBinding engine;
  CGameThread thread;

 private:
  std::mutex mutex_;
  std::condition_variable idle_;
  int32_t sequencesDone_ = 0;
  int32_t sequencesPosted_ = 0;
  bool resumed_ = false;
};

// The engine's 64 cells (index 8 * row + column), read on this thread.
std::array<int32_t, 64> EngineCells(GameHarness& h);

// Filters of a log.
std::vector<Event> OfKind(const std::vector<Event>& events, Event::Kind kind);
std::vector<std::string> Boxes(const std::vector<Event>& events);
