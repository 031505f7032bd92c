// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#include "record/RecordNavigation.h"

#include <QTimer>
#include <algorithm>

#include "game/CGame.h"
#include "game/CGameThread.h"
#include "record/RecordWindow.h"
#include "shell/CCorvaneDoc.h"
#include "shell/statusbar/StatusBar.h"

namespace {

// A choice made while the game thread still shows the one before is tried
// again this often, so quick arrow keys all arrive.
constexpr int kRetryMilliseconds = 10;
// ... for at most this long (the game thread shows a position in a few
// milliseconds; a box it waits on is another matter).
constexpr int kMostWaits = 200;

}  // namespace

RecordNavigation::RecordNavigation(CCorvaneDoc& document, StatusBar* statusBar, QObject* parent)
    : QObject(parent), document_(document), statusBar_(statusBar), retry_(new QTimer(this)) {
  retry_->setSingleShot(true);
  retry_->setInterval(kRetryMilliseconds);
  connect(retry_, &QTimer::timeout, this, &RecordNavigation::TryPending);
}

void RecordNavigation::Attach(RecordWindow* window) {
  window_ = window;
  connect(window, &RecordWindow::PositionChosen, this, [this](int moves) { ShowPosition(moves); });
  connect(window, &RecordWindow::PlayFromHereAsked, this, [this] { PlayFromHere(); });
}

bool RecordNavigation::Idle() const {
  const CGame& game = document_.game();
  return game.engineReady.load() == 1 &&
         (game.inputEnabled.load() == 1 || game.gameOver.load() == 1) &&
         !document_.IsShuttingDown();
}

void RecordNavigation::Post(int32_t message, int32_t moves) {
  CGame& game = document_.game();
  game.pastRequest.store(moves);
  // The board takes no click until the game thread hands the turn back.
  game.inputEnabled.store(0);
  document_.thread().Post(message);
}

void RecordNavigation::Refuse(const QString& text) {
  if (statusBar_ != nullptr) statusBar_->SetStatusText(StatusPane::Message, text.toStdString());
  if (window_ != nullptr) window_->DropChoice();
}

bool RecordNavigation::ShowPosition(int32_t moves) {
  const CGame& game = document_.game();
  if (game.engineReady.load() != 1 || document_.IsShuttingDown()) return false;
  if (!Idle()) {
    const bool computersTurn =
        game.gameOver.load() == 0 && game.sideToMove.load() == game.cpuColor.load();
    if (computersTurn || waits_ >= kMostWaits) {
      pending_ = -1;
      waits_ = 0;
      Refuse(tr("相手の手番の間は過去の局面を表示できません"));
      return false;
    }
    // The choice before this one is still on its way: this one follows it.
    pending_ = moves;
    ++waits_;
    retry_->start();
    return true;
  }
  waits_ = 0;
  const auto played = static_cast<int32_t>(game.record.Played().size());
  // The whole record is the game itself.
  const int32_t asked = moves >= played ? -1 : std::max(moves, 0);
  if (asked == game.pastMoves.load()) return true;
  Post(MSG_SHOW_PAST, asked);
  return true;
}

void RecordNavigation::TryPending() {
  if (pending_ < 0) return;
  const int32_t moves = pending_;
  pending_ = -1;
  ShowPosition(moves);
}

void RecordNavigation::Forget() {
  retry_->stop();
  pending_ = -1;
  waits_ = 0;
  if (window_ != nullptr) window_->DropChoice();
}

bool RecordNavigation::PlayFromHere() {
  const CGame& game = document_.game();
  if (!Idle() || game.pastMoves.load() < 0) {
    Refuse(tr("ここから打つには、棋譜の行を選んで過去の局面を表示してください"));
    return false;
  }
  Post(MSG_PLAY_FROM_HERE, game.pastMoves.load());
  return true;
}
