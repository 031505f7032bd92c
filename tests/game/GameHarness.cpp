// SPDX-License-Identifier: MIT
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <chrono>

void EventLog::Add(Event event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

std::vector<Event> EventLog::Take() {
  std::lock_guard lock(mutex_);
  std::vector<Event> taken;
  taken.swap(events_);
  return taken;
}

std::vector<Event> EventLog::Snapshot() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<std::string> Trace(const std::vector<Event>& events) {
  std::vector<std::string> tokens;
  for (const Event& e : events) {
    const std::string n = std::to_string(e.number);
    switch (e.kind) {
      case Event::Status:
        tokens.push_back("S" + n + ":" + e.text);
        break;
      case Event::RepaintStatusBar:
        tokens.push_back("RS");
        break;
      case Event::Repaint:
        tokens.push_back("R" + n);
        break;
      case Event::Box:
        tokens.push_back("B" + n + ":" + e.text);
        break;
      case Event::Sound:
        tokens.push_back("P" + n);
        break;
      case Event::Animate:
        tokens.push_back("A");
        break;
      case Event::Wait:
        tokens.push_back("W" + n);
        break;
      case Event::Ended:
        tokens.push_back("END");
        break;
      case Event::Hint:
        tokens.push_back("H" + n);
        break;
    }
  }
  return tokens;
}

void RecordingGameUi::Add(Event event) {
  event.inputEnabled = game_.inputEnabled.load();
  event.sideToMove = CellCode(game_.sideToMove.load());
  log_.Add(event);
  if (onEvent) onEvent(event);
}
void RecordingGameUi::SetStatusText(StatusPane pane, const std::string& text) {
  Add({Event::Status, static_cast<int32_t>(pane), text});
}
void RecordingGameUi::RepaintStatusBar() {
  Add({Event::RepaintStatusBar});
}
void RecordingGameUi::RepaintNow() {
  std::string cells;
  for (const auto& cell : game_.displayBoard) cells += static_cast<char>('0' + cell.load() % 10);
  Add({Event::Repaint, game_.displayMode.load(), cells});
}
void RecordingGameUi::ShowInfoBox(BoxOwner owner, const std::string& text) {
  Add({Event::Box, static_cast<int32_t>(owner), text});
}
void RecordingGameUi::PlaySound(Sound sound) {
  Add({Event::Sound, static_cast<int32_t>(sound)});
}
void RecordingGameUi::AnimateFlips() {
  Add({Event::Animate});
}

void RecordingGameUi::ShowHint(int32_t x, int32_t y) {
  Add({Event::Hint, 8 * y + x});
}

void RecordingSleeper::Sleep(int32_t milliseconds) {
  log_.Add({Event::Wait, milliseconds});
}

GameHarness::GameHarness(bool resume) {
  std::string warnings;
  const bool bound =
      engine.Load(VALDORA_BASEMIND_PATH, [&](const std::string& text) { warnings += text; });
  EXPECT_TRUE(bound) << warnings;
  game.engineReady.store(bound ? 1 : 0);
  game.Connect({&engine, &ui, &settings, &sleeper, &thread});
  thread.Attach(game);
  thread.SetIdleCallback([this] {
    {
      std::lock_guard lock(mutex_);
      ++sequencesDone_;
    }
    idle_.notify_all();
  });
  thread.SetEndedCallback([this] { log.Add({Event::Ended}); });
  EXPECT_TRUE(thread.Create());
  EXPECT_TRUE(thread.SetPriorityNormal());
  if (resume) Resume();
}

GameHarness::~GameHarness() {
  // A thread that was never resumed is left to CGameThread, which ends it
  // without running anything.
  if (resumed_) {
    thread.Post(MSG_QUIT);
    thread.Join();
  }
  engine.Unload();
}

void GameHarness::Resume() {
  resumed_ = true;
  thread.Resume();
}

void GameHarness::StartGame(Cell colour, int32_t level) {
  if (colour == Cell::White) ++sequencesPosted_;  // the computer's opening
  game.StartGame(0, colour, level);
}

void GameHarness::Arrange(const std::vector<Placement>& placements) {
  for (const Placement& p : placements) {
    ASSERT_NE(engine.BoardWrite(p.colour, p.x, p.y), OTH_ILLEGAL)
        << "set-up move " << p.colour << " at " << p.x << "," << p.y;
  }
  game.CountStones();
}

void GameHarness::PlayHuman(int32_t x, int32_t y) {
  ASSERT_EQ(game.inputEnabled.load(), 1) << "the human may not move now";
  ASSERT_TRUE(engine.Probe(CellCode(game.humanColor.load()), x, y)) << x << "," << y;
  game.cursorX.store(x);
  game.cursorY.store(y);
  game.inputEnabled.store(0);
  PostAndWait(MSG_HUMAN_MOVED);
}

void GameHarness::PostAndWait(int32_t number) {
  thread.Post(number);
  WaitForSequences(++sequencesPosted_);
}

void GameHarness::WaitForSequences(int32_t count) {
  std::unique_lock lock(mutex_);
  const bool done =
      idle_.wait_for(lock, std::chrono::seconds(60), [&] { return sequencesDone_ >= count; });
  ASSERT_TRUE(done) << "the game thread did not finish its sequence";
}

int32_t GameHarness::SequencesDone() {
  std::lock_guard lock(mutex_);
  return sequencesDone_;
}

std::string GameHarness::PaneText(StatusPane pane) const {
  std::string text;
  for (const Event& e : log.Snapshot()) {
    if (e.kind == Event::Status && e.number == static_cast<int32_t>(pane)) text = e.text;
  }
  return text;
}

std::array<int32_t, 64> EngineCells(GameHarness& h) {
  std::array<int32_t, 64> cells{};
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x)
      cells[static_cast<std::size_t>(8 * y + x)] = h.engine.BoardRead(x, y);
  }
  return cells;
}

bool GameHarness::HasLegalMove(Cell colour) {
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      if (engine.BoardRead(x, y) == 0 && engine.Probe(CellCode(colour), x, y)) return true;
    }
  }
  return false;
}

std::vector<Event> OfKind(const std::vector<Event>& events, Event::Kind kind) {
  std::vector<Event> found;
  for (const Event& e : events) {
    if (e.kind == kind) found.push_back(e);
  }
  return found;
}

std::vector<std::string> Boxes(const std::vector<Event>& events) {
  std::vector<std::string> texts;
  for (const Event& e : OfKind(events, Event::Box)) texts.push_back(e.text);
  return texts;
}
