// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#include "record/RecordCommands.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "game/CGameThread.h"
#include "platform/SafeFiles.h"
#include "record/GgfGameChooser.h"
#include "record/RecordNavigation.h"
#include "record/RecordWindow.h"
#include "shell/CCorvaneDoc.h"
#include "shell/statusbar/StatusBar.h"
#include "view/CCorvaneView.h"

namespace {

// A game file is a few kilobytes; anything far larger is not one.
constexpr std::size_t kLargestGameFile = 1 << 20;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

RecordCommands::RecordCommands(const Wiring& wiring, QObject* parent)
    : QObject(parent),
      wiring_(wiring),
      game_(wiring.document->game()),
      navigation_(new RecordNavigation(*wiring.document, wiring.statusBar, this)) {
  auto make = [this](const QString& text, QKeySequence key, void (RecordCommands::*slot)()) {
    auto* action = new QAction(text, this);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  actionTakeBack =
      make(tr("一手戻す(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z), &RecordCommands::OnTakeBack);
  actionReplay =
      make(tr("一手進む(&R)"), QKeySequence(Qt::CTRL | Qt::Key_Y), &RecordCommands::OnReplay);
  actionReplay->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  actionShowRecord =
      make(tr("棋譜を表示(&L)"), QKeySequence(Qt::CTRL | Qt::Key_L), &RecordCommands::OnShowRecord);
  actionShowRecord->setCheckable(true);
  actionGoToRecord =
      make(tr("棋譜の一覧に移る(&M)"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
           &RecordCommands::OnGoToRecord);
  actionCopy =
      make(tr("棋譜をコピー(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C), &RecordCommands::OnCopy);
  actionSave =
      make(tr("棋譜を保存(&S)..."), QKeySequence(Qt::CTRL | Qt::Key_S), &RecordCommands::OnSave);
  actionOpen =
      make(tr("棋譜を開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O), &RecordCommands::OnOpen);
  actionHint = make(tr("ヒント(&I)"), QKeySequence(Qt::CTRL | Qt::Key_H), &RecordCommands::OnHint);
  UpdateActions();
}

QMenu* RecordCommands::AddMenu(QMenuBar* bar, QAction* before) {
  auto* menu = new QMenu(tr("棋譜(&K)"), bar);
  menu->addAction(actionTakeBack);
  menu->addAction(actionReplay);
  menu->addSeparator();
  menu->addAction(actionShowRecord);
  menu->addAction(actionGoToRecord);
  menu->addAction(actionCopy);
  menu->addAction(actionSave);
  menu->addAction(actionOpen);
  menu->addSeparator();
  menu->addAction(actionHint);
  bar->insertMenu(before, menu);
  connect(menu, &QMenu::aboutToShow, this, &RecordCommands::UpdateActions);
  // The shortcuts work while the menu is closed: the actions belong to the
  // main window as well.
  if (wiring_.mainFrame != nullptr) wiring_.mainFrame->addActions(menu->actions());
  return menu;
}

void RecordCommands::NotifyChanged() {
  QMetaObject::invokeMethod(this, &RecordCommands::UpdateActions, Qt::QueuedConnection);
}

void RecordCommands::NotifyHint(int32_t x, int32_t y) {
  QMetaObject::invokeMethod(
      this, [this, x, y] { ShowHint(x, y); }, Qt::QueuedConnection);
}

bool RecordCommands::IdleForRecordCommands() const {
  return game_.engineReady.load() == 1 &&
         (game_.inputEnabled.load() == 1 || game_.gameOver.load() == 1) &&
         !wiring_.document->IsShuttingDown();
}

void RecordCommands::UpdateActions() {
  const bool bound = game_.engineReady.load() == 1 && !wiring_.document->IsShuttingDown();
  const bool idle = IdleForRecordCommands();
  const MoveRecord::Snapshot record = game_.record.Take();
  const bool anyMove = std::any_of(record.played.begin(), record.played.end(),
                                   [](const RecordedMove& m) { return !m.IsPass(); });
  actionTakeBack->setEnabled(idle && game_.CanTakeBack());
  actionReplay->setEnabled(idle && game_.CanReplay());
  actionCopy->setEnabled(anyMove);
  actionSave->setEnabled(bound);
  actionOpen->setEnabled(bound);
  actionHint->setEnabled(bound && game_.inputEnabled.load() == 1 && game_.gameOver.load() == 0);
  if (recordWindow_ != nullptr && recordWindow_->isVisible())
    recordWindow_->Show(record, game_.pastMoves.load());
  ShowPlayingRoutine();
}

void RecordCommands::PostToGameThread(int32_t message) {
  // The board takes no click until the game thread hands the turn back.
  game_.inputEnabled.store(0);
  UpdateActions();
  wiring_.document->thread().Post(message);
}

void RecordCommands::OnTakeBack() {
  if (!IdleForRecordCommands() || !game_.CanTakeBack()) return;
  PostToGameThread(MSG_TAKE_BACK);
}

void RecordCommands::OnReplay() {
  if (!IdleForRecordCommands() || !game_.CanReplay()) return;
  PostToGameThread(MSG_REPLAY);
}

void RecordCommands::OnHint() {
  if (game_.engineReady.load() != 1 || game_.inputEnabled.load() != 1 ||
      game_.gameOver.load() != 0) {
    return;
  }
  PostToGameThread(MSG_HINT);
}

void RecordCommands::ShowHint(int32_t x, int32_t y) {
  if (wiring_.view != nullptr) wiring_.view->ShowHintMark(x, y);
  if (wiring_.statusBar != nullptr) {
    const QString text = tr("ヒント: %1").arg(FromUtf8(SquareNameUpper(x, y)));
    wiring_.statusBar->SetStatusText(StatusPane::Message, text.toStdString());
  }
}

void RecordCommands::ShowPlayingRoutine() {
  // The match pane's text stays as it is; its tool tip and the record
  // window's title say which routine plays.
  const QString routine =
      game_.engineReady.load() == 1
          ? RecordWindow::PlayingRoutineText(wiring_.document->engine().Path(), game_.level.load())
          : QString();
  if (wiring_.statusBar != nullptr) wiring_.statusBar->SetPaneNote(StatusPane::Match, routine);
  if (recordWindow_ != nullptr) recordWindow_->ShowPlayingRoutine(routine);
}
RecordWindow* RecordCommands::EnsureRecordWindow() {
  if (recordWindow_ == nullptr) {
    recordWindow_ = new RecordWindow(wiring_.mainFrame);
    ShowPlayingRoutine();
    recordWindow_->PlaceBesideMainWindow();
    // Closing the window by its own close box unticks the item.
    recordWindow_->installEventFilter(this);
    navigation_->Attach(recordWindow_);
    // The same key goes back from there.
    recordWindow_->addAction(actionGoToRecord);
    connect(recordWindow_, &RecordWindow::BoardAsked, this, &RecordCommands::BackToBoard);
  }
  return recordWindow_;
}

RecordWindow* RecordCommands::ShowRecordWindow() {
  RecordWindow* window = EnsureRecordWindow();
  if (!window->isVisible()) {
    window->Show(game_.record.Take(), game_.pastMoves.load());
    window->show();
    window->PlaceBesideMainWindow();
  }
  actionShowRecord->setChecked(true);
  return window;
}

void RecordCommands::OnShowRecord() {
  if (EnsureRecordWindow()->isVisible()) {
    recordWindow_->hide();
    actionShowRecord->setChecked(false);
  } else {
    ShowRecordWindow();
  }
}

void RecordCommands::OnGoToRecord() {
  if (recordWindow_ != nullptr && recordWindow_->isActiveWindow()) {
    BackToBoard();
    return;
  }
  ShowRecordWindow()->FocusRows();
}

void RecordCommands::BackToBoard() {
  if (wiring_.view == nullptr) return;
  // Where the player was: the board's current cell, told to screen readers.
  wiring_.view->ReturnFocusToBoard();
}

bool RecordCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == recordWindow_ &&
      (event->type() == QEvent::Hide || event->type() == QEvent::Show)) {
    actionShowRecord->setChecked(event->type() == QEvent::Show);
  }
  return QObject::eventFilter(watched, event);
}

void RecordCommands::OnCopy() {
  const std::string transcript = WriteTranscript(game_.record.Played());
  if (transcript.empty()) return;
  QGuiApplication::clipboard()->setText(FromUtf8(transcript));
  if (wiring_.statusBar != nullptr) {
    wiring_.statusBar->SetStatusText(StatusPane::Message, tr("棋譜をコピーしました").toStdString());
  }
}

void RecordCommands::ShowFailure(const QString& text) {
  QMessageBox::warning(wiring_.mainFrame, QStringLiteral("Valdora"), text);
  if (wiring_.mainFrame != nullptr) wiring_.mainFrame->activateWindow();
}

void RecordCommands::OnSave() {
  if (game_.engineReady.load() != 1) return;
  QString path = QFileDialog::getSaveFileName(wiring_.mainFrame, tr("棋譜を保存"), QString(),
                                              tr("GGF棋譜ファイル (*.ggf)"));
  if (wiring_.mainFrame != nullptr) wiring_.mainFrame->activateWindow();
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".ggf");
  SaveTo(path);
}

bool RecordCommands::SaveTo(const QString& path) {
  const std::string text = wiring_.document->GameAsGgf();

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) !=
          static_cast<qint64>(text.size()) ||
      !file.commit()) {
    ShowFailure(tr("棋譜を保存できませんでした。\n%1\n%2").arg(path, file.errorString()));
    return false;
  }
  if (wiring_.statusBar != nullptr) {
    wiring_.statusBar->SetStatusText(StatusPane::Message, tr("棋譜を保存しました").toStdString());
  }
  return true;
}

void RecordCommands::OnOpen() {
  if (game_.engineReady.load() != 1) return;
  const QString path =
      QFileDialog::getOpenFileName(wiring_.mainFrame, tr("棋譜を開く"), QString(),
                                   tr("棋譜ファイル (*.ggf *.txt);;全てのファイル (*)"));
  if (wiring_.mainFrame != nullptr) wiring_.mainFrame->activateWindow();
  if (path.isEmpty()) return;
  OpenFrom(path);
}

bool RecordCommands::OpenFrom(const QString& path) {
  // Every move is checked by the routine: nothing to open without one.
  if (game_.engineReady.load() != 1) return false;
  // Only a regular file is opened, and never so that the window could wait
  // on it: a FIFO, a device, a socket or a folder is refused before it is
  // opened, and no more than a game file's size is read.
  std::vector<char> bytes;
  const FileRead file =
      ReadRegularFile(QFile::encodeName(path).toStdString(), kLargestGameFile, bytes);
  if (!file) {
    ShowFailure(tr("棋譜を開けませんでした。\n%1\n%2").arg(path, FileReadFailureText(file)));
    return false;
  }
  const std::vector<ParseOutcome> games = ReadGameTexts(std::string(bytes.begin(), bytes.end()));
  std::size_t chosen = 0;
  if (games.size() > 1) {
    // A file of several games: the player says which; cancel opens none.
    const std::optional<std::size_t> answer = GgfGameChooser::Choose(games, wiring_.mainFrame);
    if (wiring_.mainFrame != nullptr) wiring_.mainFrame->activateWindow();
    if (!answer) return false;
    chosen = *answer;
  }
  const ParseOutcome& read = games[chosen];
  NotationError error = read.error;
  if (!error) {
    const Cell colour = read.game.humanColour.value_or(game_.humanColor.load());
    const int32_t level = read.game.level.value_or(game_.level.load());
    const bool ran =
        wiring_.document->RunWhileIdle([&] { error = game_.LoadGame(read.game, colour, level); });
    if (!ran) return false;
  }
  UpdateActions();
  if (error) {
    ShowFailure(OpenFailureText(error));
    return false;
  }
  KeepFileValues(read.game);
  ShowRecordedValues();
  return true;
}

void RecordCommands::KeepFileValues(const ParsedGame& file) {
  // The replay puts in the passes a file may leave out: each value goes to
  // the move it was written for.
  const std::vector<RecordedMove> played = game_.record.Played();
  std::vector<std::optional<double>> values(played.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < played.size() && next < file.moves.size(); ++i) {
    const RecordedMove& written = file.moves[next];
    if (written.x != played[i].x || written.y != played[i].y) continue;
    if (next < file.evaluations.size()) values[i] = file.evaluations[next];
    ++next;
  }
  game_.record.SetEvaluations(played, std::move(values));
}

void RecordCommands::KeepReviewValues(const std::vector<ReviewedMove>& review) {
  std::vector<RecordedMove> moves;
  std::vector<std::optional<double>> values;
  for (const ReviewedMove& reviewed : review) {
    moves.push_back(reviewed.move);
    values.push_back(reviewed.valued ? std::optional<double>(reviewed.playedValue) : std::nullopt);
  }
  game_.record.SetEvaluations(std::move(moves), std::move(values));
}

bool RecordCommands::ShowRecordedValues() {
  const std::vector<RecordedMove> played = game_.record.Played();
  const std::vector<std::optional<double>> values = game_.record.Evaluations();
  std::vector<ReviewedMove> review;
  bool any = false;
  for (std::size_t i = 0; i < played.size(); ++i) {
    ReviewedMove reviewed;
    reviewed.move = played[i];
    if (i < values.size() && values[i] && !played[i].IsPass()) {
      // The table shows whole discs; the file keeps its decimals.
      reviewed.valued = true;
      reviewed.bestKnown = false;
      reviewed.playedValue = static_cast<int32_t>(std::lround(*values[i]));
      any = true;
    }
    review.push_back(reviewed);
  }
  if (!any) return false;
  ShowRecordWindow()->ShowReview(review, tr("石"));
  return true;
}

QString RecordCommands::FileReadFailureText(const FileRead& file) {
  switch (file.outcome) {
    case FileRead::Outcome::Read:
      break;
    case FileRead::Outcome::Missing:
      return tr("ファイルがありません。");
    case FileRead::Outcome::NotRegular:
      return tr(
          "通常のファイルではありません（フォルダー、デバイス、FIFO、ソケットは開けません）。");
    case FileRead::Outcome::TooLarge:
      return tr("ファイルが大きすぎます。");
    case FileRead::Outcome::Unreadable:
      if (file.systemError == EACCES || file.systemError == EPERM)
        return tr("ファイルを読む権限がありません。");
      return tr("ファイルを読めません（%1）。")
          .arg(QString::fromLocal8Bit(std::strerror(file.systemError)));
  }
  return {};
}

QString RecordCommands::OpenFailureText(const NotationError& error) {
  using Kind = NotationError::Kind;
  const QString piece = FromUtf8(error.text);
  const QString line = QString::number(error.line);
  const QString number = QString::number(error.moveNumber);
  QString detail;
  switch (error.kind) {
    case Kind::None:
      break;
    case Kind::Empty:
      detail = tr("棋譜が書かれていません。");
      break;
    case Kind::NotText:
      detail = tr("棋譜ファイルではありません。");
      break;
    case Kind::UnexpectedText:
      detail = tr("%1行目の「%2」は棋譜として読めません。").arg(line, piece);
      break;
    case Kind::TooManyMoves:
      detail = tr("%1行目: 手数が多すぎます（%2手目）。").arg(line, number);
      break;
    case Kind::UnterminatedGame:
      detail = tr("GGFの終わり「;)」がありません。");
      break;
    case Kind::UnterminatedProperty:
      detail = tr("%1行目の%2[ が閉じていません。").arg(line, piece);
      break;
    case Kind::NotOthello:
      detail = tr("%1行目: オセロの棋譜ではありません（GM[%2]）。").arg(line, piece);
      break;
    case Kind::NoGameType:
      detail = tr("GGFにGM[Othello]がなく、オセロの棋譜か分かりません。");
      break;
    case Kind::UnsupportedBoard:
      detail = tr("%1行目: この盤または開始局面には対応していません（%2）。").arg(line, piece);
      break;
    case Kind::BadMove:
      detail = tr("%1行目: %2手目「%3」は読めません。").arg(line, number, piece);
      break;
    case Kind::IllegalMove:
      detail = tr("%1行目: %2手目 %3 には置けません。").arg(line, number, piece);
      break;
    case Kind::OutOfTurn:
      detail = tr("%1行目: %2手目 %3 は手番でない側の手です。").arg(line, number, piece);
      break;
    case Kind::IllegalPass:
      detail = tr("%1行目: %2手目のパスは打てる手があるので認められません。").arg(line, number);
      break;
    case Kind::MoveAfterEnd:
      detail = tr("%1行目: %2手目 %3 はゲーム終了後の手です。").arg(line, number, piece);
      break;
  }
  return tr("棋譜を開けませんでした。\n%1\n今のゲームはそのまま続きます。").arg(detail);
}
