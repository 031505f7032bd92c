// SPDX-License-Identifier: MIT
// The game as the player lives it: starting a game, the human's move, the
// computer's reply, passes, the end of the game, with the status texts, the
// message boxes, the sounds and the waits that pace it.
// Its part in a move and which thread runs it: docs/architecture.md.

#include <algorithm>
#include <cstdio>
#include <string>

#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "game/CGameThread.h"
#include "game/GameSettings.h"
#include "game/GameUi.h"
#include "game/Levels.h"
#include "platform/Sleeper.h"
#include "platform/TranslatedText.h"

namespace {

constexpr int32_t kThinkWaitPerStep = 150;  // ms per gamespeed step before a computer move
constexpr int32_t kPlaceWaitPerStep = 80;   // ms per gamespeed step after a stone is placed

constexpr const char* kHumanPassText =
    QT_TRANSLATE_NOOP("CGame", "打てるところがありません\nパスします");
constexpr const char* kCpuPassText = QT_TRANSLATE_NOOP("CGame", "相手はパスしました");
constexpr const char* kDrawText = QT_TRANSLATE_NOOP("CGame", "ゲーム終了\n引き分けです！");
constexpr const char* kWinText = QT_TRANSLATE_NOOP("CGame", "ゲーム終了\nあなたの勝ちです！");
constexpr const char* kLoseText = QT_TRANSLATE_NOOP("CGame", "ゲーム終了\nあなたの負けです！");

// The player's-language text of one of the texts above or below.
std::string Text(const char* source) {
  return TranslatedText("CGame", source);
}

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// A name field as text, never reading past its buffer even if it lost its
// terminator.
template <std::size_t N>
std::string NameText(const char (&name)[N]) {
  return std::string(name, std::find(name, name + N, '\0'));
}

// gamespeed comes from a file the player may have edited: anything outside
// 1-5 is held to 0-5, so a wait is never negative and never absurdly long.
int32_t PaceFactor(const GameSettings* settings) {
  if (settings == nullptr) return 0;
  return std::clamp(settings->gamespeed.load(), 0, 5);
}

}  // namespace

void CGame::ShowStatus(StatusKind kind) {
  GameUi* ui = services_.ui;
  if (ui == nullptr) return;
  switch (kind) {
    case StatusKind::ST_CANNOT_PLACE: {
      const std::string text = Text(QT_TRANSLATE_NOOP("CGame", "そこには置けません"));
      ui->SetStatusText(StatusPane::Message, text);
      ui->Announce(text);  // the player who cannot see pane 1 hears it
      break;
    }
    case StatusKind::ST_COUNTS:
      ui->SetStatusText(StatusPane::Counts, CountsText(blackCount.load(), whiteCount.load()));
      break;
    case StatusKind::ST_PLAYER_TURN:
      ui->SetStatusText(StatusPane::Turn, FillIn(Text(QT_TRANSLATE_NOOP("CGame", "%1の番です")),
                                                 {NameText(playerName)}));
      break;
    case StatusKind::ST_CPU_TURN:
      ui->SetStatusText(StatusPane::Turn, FillIn(Text(QT_TRANSLATE_NOOP("CGame", "%1の番です")),
                                                 {NameText(cpuName)}));
      break;
    case StatusKind::ST_MATCH:
      ui->SetStatusText(StatusPane::Match,
                        FillIn(Text(QT_TRANSLATE_NOOP("CGame", "ローカル対戦[%1]")),
                               {TranslatedText("Levels", LevelName(level.load()))}));
      break;
    case StatusKind::ST_GAME_OVER:
      ui->SetStatusText(StatusPane::Turn, Text(QT_TRANSLATE_NOOP("CGame", "ゲームは終了しました")));
      break;
    case StatusKind::ST_THINKING:
      ui->SetStatusText(StatusPane::Message, Text(QT_TRANSLATE_NOOP("CGame", "相手は思考中です")));
      break;
    case StatusKind::ST_CLEAR:
      ui->SetStatusText(StatusPane::Message, "");
      break;
    case StatusKind::ST_EVALUATION:
      ui->SetStatusText(StatusPane::Message,
                        FillIn(Text(QT_TRANSLATE_NOOP("CGame", "CPU行動評価値: %1")),
                               {Format("%12d", evaluation.load())}));
      break;
  }
}

std::string CGame::CountsText(int32_t black, int32_t white) {
  return FillIn(Text(QT_TRANSLATE_NOOP("CGame", "黒 : %1 , 白 : %2")),
                {Format("%2d", black), Format("%2d", white)});
}

void CGame::StartGame(int32_t mode, Cell colour, int32_t newLevel) {
  InitGame(mode, colour, newLevel);
  narration_.Clear();
  EngineBinding* engine = services_.engine;
  if (engineReady.load() == 0 || engine == nullptr) return;

  engine->GameReset(newLevel);
  ShowStatus(StatusKind::ST_PLAYER_TURN);
  ShowStatus(StatusKind::ST_COUNTS);
  ShowStatus(StatusKind::ST_MATCH);
  // Nothing of the previous game stays in the message pane, its last
  // evaluation value included.
  ShowStatus(StatusKind::ST_CLEAR);
  if (GameUi* ui = services_.ui) {
    ui->RepaintNow();
    ui->RepaintStatusBar();
  }
  if (colour == Cell::White) {
    if (services_.thread != nullptr) services_.thread->Post(MSG_CPU_TURN);
  } else {
    NarrateHumanTurn();
  }
}

void CGame::NarrateHumanTurn() {
  const std::string sentence = narration_.HumanToMove(blackCount.load(), whiteCount.load());
  if (services_.ui != nullptr) services_.ui->Announce(sentence);
}

void CGame::NarrateGameOver(GameResult result) {
  const Cell winner = Winner(result);
  const MoveNarration::Outcome outcome = winner == Cell::Empty ? MoveNarration::Outcome::Draw
                                         : winner == humanColor.load()
                                             ? MoveNarration::Outcome::HumanWins
                                             : MoveNarration::Outcome::HumanLoses;
  const std::string sentence = narration_.GameOver(blackCount.load(), whiteCount.load(), outcome);
  if (services_.ui != nullptr) services_.ui->Announce(sentence);
}

namespace {

int32_t StonesOf(Cell colour, const std::array<std::atomic<int32_t>, 64>& cells) {
  int32_t count = 0;
  for (const std::atomic<int32_t>& cell : cells) count += CellFromCode(cell.load()) == colour;
  return count;
}

}  // namespace

GameResult CGame::PlayMove(Cell colour, int32_t column, int32_t row) {
  GameUi* ui = services_.ui;
  const GameSettings* settings = services_.settings;

  displayMode.store(1);
  CopyEngineBoard();
  const int32_t stonesBefore = StonesOf(colour, displayBoard);
  // The move was accepted by the click's probe or chosen by the engine.
  services_.engine->BoardWrite(CellCode(colour), column, row);
  record.Append({colour, column, row});
  lastMoveX.store(column);
  lastMoveY.store(row);
  if (ui != nullptr && settings != nullptr && settings->sound.load() != 0) {
    ui->PlaySound(Sound::StonePlaced);
  }
  CountStones();
  const int32_t stonesAfter = colour == Cell::Black ? blackCount.load() : whiteCount.load();
  narration_.Moved(colour == humanColor.load(), column, row, stonesAfter - stonesBefore - 1);
  if (ui != nullptr) ui->RepaintNow();
  ShowStatus(StatusKind::ST_COUNTS);
  if (services_.sleeper != nullptr)
    services_.sleeper->Sleep(PaceFactor(settings) * kPlaceWaitPerStep);
  if (ui != nullptr && settings != nullptr && settings->animation.load() == 1) ui->AnimateFlips();
  CopyEngineBoard();
  if (ui != nullptr) ui->RepaintNow();
  // Told once the move is on the board: what follows (the kept game written,
  // the record window) does not hold up the stone or its animation.
  NoteRecordChanged();
  if (ui != nullptr && colour == cpuColor.load()) ui->ComputerMoved(column, row);
  const GameResult result = CheckGameOver();
  if (result != GameResult::GoesOn) AnnounceResult(result);
  displayMode.store(0);
  return result;
}

GameResult CGame::HumanMove() {
  ShowStatus(StatusKind::ST_CLEAR);
  sideToMove.store(humanColor.load());
  if (services_.ui != nullptr) services_.ui->RepaintNow();
  passCount.store(0);
  const GameResult result = PlayMove(humanColor.load(), cursorX.load(), cursorY.load());
  if (result != GameResult::GoesOn) return result;
  ShowStatus(StatusKind::ST_CPU_TURN);
  sideToMove.store(cpuColor.load());
  if (services_.ui != nullptr) services_.ui->RepaintNow();
  return GameResult::GoesOn;
}

GameResult CGame::CpuMove() {
  GameUi* ui = services_.ui;
  ShowStatus(StatusKind::ST_THINKING);
  sideToMove.store(cpuColor.load());
  if (ui != nullptr) ui->RepaintNow();

  // The engine writes through plain pointers; the record's cells are atomics.
  // Its answer becomes the current cell, also on a pass (then -1, -1).
  int32_t x = cursorX.load();
  int32_t y = cursorY.load();
  const int32_t value = services_.engine->CPUThink(CellCode(cpuColor.load()), &x, &y);
  cursorX.store(x);
  cursorY.store(y);
  evaluation.store(value);
  ShowStatus(StatusKind::ST_CLEAR);

  if (value == OTH_ILLEGAL) {
    passCount.fetch_add(1);
    record.Append(RecordedMove::Pass(cpuColor.load()));
    narration_.Passed(false);
    NoteRecordChanged();
    if (ui != nullptr) ui->ShowInfoBox(GameUi::BoxOwner::MainFrame, Text(kCpuPassText));
    const GameResult result = CheckGameOver();
    if (result != GameResult::GoesOn) {
      AnnounceResult(result);
      return result;
    }
  } else {
    passCount.store(0);
    const GameSettings* settings = services_.settings;
    if (settings != nullptr && settings->cpupoint.load() == 1) {
      ShowStatus(StatusKind::ST_EVALUATION);
    }
    const GameResult result = PlayMove(cpuColor.load(), x, y);
    if (result != GameResult::GoesOn) return result;
  }

  ShowStatus(StatusKind::ST_PLAYER_TURN);
  sideToMove.store(humanColor.load());
  if (ui != nullptr) ui->RepaintNow();
  return GameResult::GoesOn;
}

void CGame::AnnounceResult(GameResult result) {
  const char* text = nullptr;
  const Cell winner = Winner(result);
  if (result == GameResult::Draw) {
    text = kDrawText;
  } else if (winner != Cell::Empty && winner == humanColor.load()) {
    text = kWinText;
  } else if (winner != Cell::Empty && winner == cpuColor.load()) {
    text = kLoseText;
  }
  gameOver.store(1);
  NoteRecordChanged();  // the record now has its result
  if (text != nullptr && services_.ui != nullptr) {
    services_.ui->ShowInfoBox(GameUi::BoxOwner::MainFrame, Text(text));
  }
  ShowStatus(StatusKind::ST_GAME_OVER);
  // After the box: its text stays as it is, the score is spoken.
  NarrateGameOver(result);
}

void CGame::RunHumanMoveSequence() {
  if (HumanMove() != GameResult::GoesOn) return;
  RunComputerReplies();
}

void CGame::RunCpuContinueSequence() {
  RunComputerReplies();
}

void CGame::RunComputerReplies() {
  Sleeper* sleeper = services_.sleeper;
  if (sleeper != nullptr) sleeper->Sleep(PaceFactor(services_.settings) * kThinkWaitPerStep);
  if (CpuMove() != GameResult::GoesOn) return;
  for (;;) {
    if (HasLegalMove(humanColor.load())) {
      NarrateHumanTurn();
      inputEnabled.store(1);
      return;
    }
    passCount.fetch_add(1);
    record.Append(RecordedMove::Pass(humanColor.load()));
    narration_.Passed(true);
    NoteRecordChanged();
    if (services_.ui != nullptr) {
      services_.ui->ShowInfoBox(GameUi::BoxOwner::BoardView, Text(kHumanPassText));
    }
    const GameResult result = CheckGameOver();
    if (result != GameResult::GoesOn) {
      AnnounceResult(result);
      return;
    }
    // The computer moves again at once: no wait after the human's pass.
    if (CpuMove() != GameResult::GoesOn) return;
  }
}

void CGame::RunCpuOpeningSequence() {
  if (services_.sleeper != nullptr) {
    services_.sleeper->Sleep(PaceFactor(services_.settings) * kThinkWaitPerStep);
  }
  if (CpuMove() == GameResult::GoesOn) {
    NarrateHumanTurn();
    inputEnabled.store(1);
  }
}
