// The game as the player lives it: starting a game, the human's move, the
// computer's reply, passes, the end of the game, with the status texts, the
// message boxes, the sounds and the waits that pace it.

#include <algorithm>
#include <cstdio>
#include <string>

#include "CGame.h"
#include "CGameThread.h"
#include "EngineBinding.h"
#include "GameSettings.h"
#include "GameUi.h"
#include "Sleeper.h"

namespace {

constexpr int32_t kThinkWaitPerStep = 150;  // ms per gamespeed step before a computer move
constexpr int32_t kPlaceWaitPerStep = 80;   // ms per gamespeed step after a stone is placed

const char* const kLevelNames[] = {"弱い", "普通", "強い"};

constexpr const char* kHumanPassText = "打てるところがありません\nパスします";
constexpr const char* kCpuPassText = "相手はパスしました";
constexpr const char* kDrawText = "ゲーム終了\n引き分けです！";
constexpr const char* kWinText = "ゲーム終了\nあなたの勝ちです！";
constexpr const char* kLoseText = "ゲーム終了\nあなたの負けです！";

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

void CGame::ShowStatus(int32_t kind) {
  GameUi* ui = services_.ui;
  if (ui == nullptr) return;
  switch (kind) {
    case ST_CANNOT_PLACE:
      ui->SetStatusText(1, "そこには置けません");
      break;
    case ST_COUNTS:
      ui->SetStatusText(2, Format("黒 : %2d , 白 : %2d", blackCount.load(), whiteCount.load()));
      break;
    case ST_PLAYER_TURN:
      ui->SetStatusText(0, NameText(playerName) + "の番です");
      break;
    case ST_CPU_TURN:
      ui->SetStatusText(0, NameText(cpuName) + "の番です");
      break;
    case ST_MATCH: {
      const int32_t index = level.load();
      const char* name = (index >= 0 && index <= 2) ? kLevelNames[index] : "";
      ui->SetStatusText(3, Format("ローカル対戦[%s]", name));
      break;
    }
    case ST_GAME_OVER:
      ui->SetStatusText(0, "ゲームは終了しました");
      break;
    case ST_THINKING:
      ui->SetStatusText(1, "相手は思考中です");
      break;
    case ST_CLEAR:
      ui->SetStatusText(1, "");
      break;
    case ST_EVALUATION:
      ui->SetStatusText(1, Format("CPU行動評価値: %12d", evaluation.load()));
      break;
    default:
      break;
  }
}

void CGame::StartGame(int32_t mode, int32_t colour, int32_t newLevel) {
  InitGame(mode, colour, newLevel);
  EngineBinding* engine = services_.engine;
  if (engineReady.load() == 0 || engine == nullptr) return;

  engine->GameReset(newLevel);
  ShowStatus(ST_PLAYER_TURN);
  ShowStatus(ST_COUNTS);
  ShowStatus(ST_MATCH);
  if (GameUi* ui = services_.ui) {
    ui->RepaintNow();
    ui->RepaintStatusBar();
  }
  if (colour == 2 && services_.thread != nullptr) services_.thread->Post(MSG_CPU_TURN, 0, 0);
}

int32_t CGame::PlayMove(int32_t colour, int32_t column, int32_t row) {
  GameUi* ui = services_.ui;
  const GameSettings* settings = services_.settings;

  displayMode.store(1);
  CopyEngineBoard();
  // The move was accepted by the click's probe or chosen by the engine.
  services_.engine->BoardWrite(colour, column, row);
  if (ui != nullptr && settings != nullptr && settings->sound.load() != 0) {
    ui->PlaySound(GameUi::Sound::StonePlaced);
  }
  CountStones();
  if (ui != nullptr) ui->RepaintNow();
  ShowStatus(ST_COUNTS);
  if (services_.sleeper != nullptr)
    services_.sleeper->Sleep(PaceFactor(settings) * kPlaceWaitPerStep);
  if (ui != nullptr && settings != nullptr && settings->animation.load() == 1) ui->AnimateFlips();
  CopyEngineBoard();
  if (ui != nullptr) ui->RepaintNow();
  const int32_t result = CheckGameOver();
  if (result != kGameGoesOn) AnnounceResult(result);
  displayMode.store(0);
  return result;
}

int32_t CGame::HumanMove() {
  ShowStatus(ST_CLEAR);
  sideToMove.store(humanColor.load());
  if (services_.ui != nullptr) services_.ui->RepaintNow();
  passCount.store(0);
  const int32_t result = PlayMove(humanColor.load(), cursorX.load(), cursorY.load());
  if (result != kGameGoesOn) return result;
  ShowStatus(ST_CPU_TURN);
  sideToMove.store(cpuColor.load());
  if (services_.ui != nullptr) services_.ui->RepaintNow();
  return kGameGoesOn;
}

int32_t CGame::CpuMove() {
  GameUi* ui = services_.ui;
  ShowStatus(ST_THINKING);
  sideToMove.store(cpuColor.load());
  if (ui != nullptr) ui->RepaintNow();

  // The engine writes through plain pointers; the record's cells are atomics.
  // Its answer becomes the current cell, also on a pass (then -1, -1).
  int32_t x = cursorX.load();
  int32_t y = cursorY.load();
  const int32_t value = services_.engine->CPUThink(cpuColor.load(), &x, &y);
  cursorX.store(x);
  cursorY.store(y);
  evaluation.store(value);
  ShowStatus(ST_CLEAR);

  if (value == OTH_ILLEGAL) {
    passCount.fetch_add(1);
    if (ui != nullptr) ui->ShowInfoBox(GameUi::BoxOwner::MainFrame, kCpuPassText);
    const int32_t result = CheckGameOver();
    if (result != kGameGoesOn) {
      AnnounceResult(result);
      return result;
    }
  } else {
    passCount.store(0);
    const GameSettings* settings = services_.settings;
    if (settings != nullptr && settings->cpupoint.load() == 1) ShowStatus(ST_EVALUATION);
    const int32_t result = PlayMove(cpuColor.load(), x, y);
    if (result != kGameGoesOn) return result;
  }

  ShowStatus(ST_PLAYER_TURN);
  sideToMove.store(humanColor.load());
  if (ui != nullptr) ui->RepaintNow();
  return kGameGoesOn;
}

void CGame::AnnounceResult(int32_t result) {
  const char* text = nullptr;
  if (result == kDraw) {
    text = kDrawText;
  } else if (result == humanColor.load()) {
    text = kWinText;
  } else if (result == cpuColor.load()) {
    text = kLoseText;
  }
  if (text != nullptr && services_.ui != nullptr) {
    services_.ui->ShowInfoBox(GameUi::BoxOwner::MainFrame, text);
  }
  ShowStatus(ST_GAME_OVER);
}

void CGame::RunHumanMoveSequence() {
  Sleeper* sleeper = services_.sleeper;
  if (HumanMove() != kGameGoesOn) return;
  if (sleeper != nullptr) sleeper->Sleep(PaceFactor(services_.settings) * kThinkWaitPerStep);
  if (CpuMove() != kGameGoesOn) return;
  for (;;) {
    if (HasLegalMove(humanColor.load())) {
      inputEnabled.store(1);
      return;
    }
    passCount.fetch_add(1);
    if (services_.ui != nullptr) {
      services_.ui->ShowInfoBox(GameUi::BoxOwner::BoardView, kHumanPassText);
    }
    const int32_t result = CheckGameOver();
    if (result != kGameGoesOn) {
      AnnounceResult(result);
      return;
    }
    // The computer moves again at once: no wait after the human's pass.
    if (CpuMove() != kGameGoesOn) return;
  }
}

void CGame::RunCpuOpeningSequence() {
  if (services_.sleeper != nullptr) {
    services_.sleeper->Sleep(PaceFactor(services_.settings) * kThinkWaitPerStep);
  }
  if (CpuMove() == kGameGoesOn) inputEnabled.store(1);
}
