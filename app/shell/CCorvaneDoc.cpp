// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#include "shell/CCorvaneDoc.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "game/CGameThread.h"
#include "game/GameUi.h"
#include "platform/RoutineTrust.h"
#include "platform/SafeFiles.h"
#include "platform/Utf8Limit.h"
#include "platform/signals/CrashMarker.h"
#include "record/KeptGame.h"
#include "record/RecordCommands.h"
#include "shell/CNewGameDlg.h"
#include "shell/CSettingsDlg.h"
#include "shell/SettingsProblemText.h"
#include "shell/config/CConfig.h"
#include "shell/config/RoutineMarker.h"

namespace {

// Marks a command as running for its lifetime, so a command picked from the
// menu while another one waits for the game thread is not started inside it.
class CommandScope {
 public:
  explicit CommandScope(bool& running) : running_(running), entered_(!running) { running_ = true; }
  ~CommandScope() {
    if (entered_) running_ = false;
  }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;
  bool entered() const { return entered_; }

 private:
  bool& running_;
  bool entered_;
};

}  // namespace

CCorvaneDoc::CCorvaneDoc(Warn warn) : warn_(std::move(warn)) {
  // Each object exists before the next one, which may refer to it.
  thread_ = std::make_unique<CGameThread>();
  game_ = std::make_unique<CGame>();
  thread_->Attach(*game_);
  engine_ = std::make_unique<EngineBinding>();
  config_ = std::make_unique<CConfig>(game_->playerName);
  config_->SetProblemReporter([this](const SettingsProblem& problem) {
    ReportSettingsProblem(SettingsProblemText(problem));
  });
  newGameDialog_ = std::make_unique<CNewGameDlg>();
  settingsDialog_ = std::make_unique<CSettingsDlg>();
}

CCorvaneDoc::~CCorvaneDoc() {
  // The game thread has ended: nothing calls into the library any more.
  UnloadEngineLibrary();
  if (crashMarkFd_ >= 0) {
    crashmarker::Uninstall();
    ::close(crashMarkFd_);
    // A normal end: only a routine set aside stays marked.
    if (!setAside_) RoutineMarker(config_->configPath).Clear();
  }
  thread_.reset();
  game_.reset();
  config_.reset();
  newGameDialog_.reset();
  settingsDialog_.reset();
  engine_.reset();
}

namespace {

// The default routine, under whatever path the settings name it.
bool IsDefaultRoutine(const std::string& path) {
  return std::filesystem::path(path).filename() == CConfig::kDefaultLibrary;
}

}  // namespace

void CCorvaneDoc::LoadSettings() {
  config_->Load();
  // A routine that took an earlier run down would do it again: it is set
  // aside, the default routine plays instead (and when that is the one
  // marked, none does, so a fault in it cannot bring every start down), and
  // the settings keep the saved path until the player chooses a routine.
  const std::string saved = config_->thinkdll;
  std::string routine = saved;
  const RoutineMarker marker(config_->configPath);
  setAside_ = marker.LeftMark();
  // A mark for a routine this start would not load anyway is history.
  if (setAside_ && setAside_->routine != saved && !IsDefaultRoutine(setAside_->routine)) {
    setAside_.reset();
  }
  if (setAside_) {
    const bool defaultMarked = IsDefaultRoutine(setAside_->routine);
    routine = defaultMarked ? std::string() : std::string(CConfig::kDefaultLibrary);
    if (!setAside_->told && warn_) {
      const QString marked = QString::fromStdString(setAside_->routine);
      const QString fallback = QString::fromUtf8(CConfig::kDefaultLibrary);
      const bool inStart = setAside_->entryPoint.empty();
      const QString what =
          inStart
              ? tr("前回の起動で、思考ルーチン %1 の読み込みか初期化の途中でゲームが終了しました。")
                    .arg(marked)
              : tr("前回、思考ルーチン %1 の %2 の中でゲームが異常終了しました。")
                    .arg(marked, QString::fromStdString(setAside_->entryPoint));
      QString next;
      if (defaultMarked) {
        next = tr("思考ルーチンなしで始めます。環境設定で思考ルーチンを選んでください。");
      } else if (inStart) {
        next =
            tr("今回は %1 で始めます。環境設定で別の思考ルーチンを選ぶまで、設定はそのままです。\n"
               "思考ルーチンは valdora-plugin-check で別のプロセスの中で確かめられます。")
                .arg(fallback);
      } else {
        next = tr("今回は %1 を使います。環境設定で思考ルーチンを選ぶまで、%2 は使いません"
                  "（設定はそのままです）。")
                   .arg(fallback, marked);
      }
      warn_((what + QLatin1Char('\n') + next).toStdString());
    }
    setAside_->told = true;
  }
  // From here on a crash inside a routine call names the routine and the
  // entry point in the marker, through a descriptor opened now.
  if (crashMarkFd_ < 0) crashMarkFd_ = marker.OpenForCrashes();
  if (crashMarkFd_ >= 0) crashmarker::Install(crashMarkFd_, &EngineBinding::CallOfThisThread);
  // A library the settings name in some folder of no routine loads only
  // with the player's yes: refused, nothing of it runs and the board stays
  // dark, as without a routine.
  if (!routine.empty() && !PlayerAllowsRoutine(routine)) {
    game_->engineReady.store(0);
    return;
  }
  markerStanding_ = true;
  if (!routine.empty()) {
    marker.Set(routine);
    LoadEngineLibrary(routine);
  }
  config_->SetLibraryPath(saved);
  // A routine that is not bound whole is never called.
  if (game_->engineReady.load() == 0) RoutineSurvivedItsStart();
}

void CCorvaneDoc::RoutineSurvivedItsStart() {
  if (!markerStanding_) return;
  // The routine set aside stays marked; otherwise the name is taken back.
  const RoutineMarker marker(config_->configPath);
  if (setAside_) {
    marker.Write(*setAside_);
  } else {
    marker.Empty();
  }
  markerStanding_ = false;
}

void CCorvaneDoc::ShowSetAsideNotice() {
  if (!setAside_ || ui_ == nullptr) return;
  const QString marked = QFileInfo(QString::fromStdString(setAside_->routine)).fileName();
  QString text;
  if (game_->engineReady.load() == 1) {
    text = tr("%1 は使わずに %2 で対局します（環境設定で選び直せます）")
               .arg(marked, QString::fromUtf8(CConfig::kDefaultLibrary));
  } else {
    text = tr("%1 は前回異常終了しました。環境設定で選んでください").arg(marked);
  }
  ui_->SetStatusText(StatusPane::Message, text.toStdString());
}

int32_t CCorvaneDoc::LoadEngineLibrary(const std::string& path) {
  game_->engineReady.store(0);
  config_->SetLibraryPath(path);
  const bool complete = engine_->Load(config_->thinkdll, warn_);
  game_->engineReady.store(complete ? 1 : 0);
  return complete ? 0 : -1;
}

void CCorvaneDoc::UnloadEngineLibrary() {
  engine_->Unload();
  game_->engineReady.store(0);
}

std::string CCorvaneDoc::GameAsGgf() const {
  const Cell human = game_->humanColor.load();
  const std::string player(game_->playerName,
                           qstrnlen(game_->playerName, sizeof game_->playerName));
  // The routine that plays, which is not the saved one while that is set aside.
  const std::string playing = engine_->IsLoaded() ? engine_->Path() : config_->thinkdll;
  const std::string routine =
      QFileInfo(QString::fromStdString(playing)).completeBaseName().toStdString();
  GgfHeader header;
  header.date = GgfDate(std::time(nullptr));
  const std::string computer = ComputerSideName(routine, game_->level.load());
  header.black = human == Cell::Black ? player : computer;
  header.white = human == Cell::Black ? computer : player;
  if (game_->gameOver.load() == 1) {
    header.blackMargin = game_->blackCount.load() - game_->whiteCount.load();
  }
  return WriteGgf(header, game_->record.Played(), game_->record.Evaluations());
}

void CCorvaneDoc::SetStateFolder(const std::string& folder) {
  stateFolder_ = folder;
}

KeptGame CCorvaneDoc::KeptGameFile() const {
  if (!stateFolder_.empty()) return KeptGame(stateFolder_);
  const std::filesystem::path settings(config_->configPath);
  return KeptGame(settings.has_parent_path() ? settings.parent_path().string() : ".");
}

void CCorvaneDoc::NoteGameChanged() {
  if (keepPending_.exchange(true)) return;
  // Tied to the document: a write still queued when it goes is dropped.
  QMetaObject::invokeMethod(
      this,
      [this] {
        keepPending_.store(false);
        KeepGameNow();
      },
      Qt::QueuedConnection);
}

void CCorvaneDoc::KeepGameFromNowOn() {
  keepingGame_ = true;
  KeepGameNow();
}

bool CCorvaneDoc::ResumeKeptGame() {
  if (game_->engineReady.load() != 1 || shuttingDown_) return false;
  const KeptGame kept = KeptGameFile();
  // A write cut short by a kill leaves its temporary file; the game itself
  // is whole, the one before that write.
  RemoveLeftoverTemporaries(kept.path());
  const std::optional<ParsedGame> game = kept.Read();
  // A game without a move has nothing to go on with.
  if (!game || game->hasResult || game->moves.empty()) return false;

  QMessageBox question(QMessageBox::Information, QStringLiteral("Valdora"),
                       tr("前回の対局が途中です。続けますか？"), QMessageBox::Yes | QMessageBox::No,
                       mainFrame_);
  question.setDefaultButton(QMessageBox::Yes);
  const int answer = question.exec();
  GiveFocusBack();
  if (answer != QMessageBox::Yes) {
    kept.SetAside();
    return false;
  }
  NotationError error;
  const bool ran = RunWhileIdle([&] {
    error = game_->LoadGame(*game, game->humanColour.value_or(game_->humanColor.load()),
                            game->level.value_or(game_->level.load()));
  });
  if (!ran) return false;
  if (error) {
    QMessageBox::warning(mainFrame_, QStringLiteral("Valdora"),
                         RecordCommands::OpenFailureText(error));
    GiveFocusBack();
    return false;
  }
  return true;
}

void CCorvaneDoc::KeepGameNow() {
  // Without a routine there is no game on the board, and the one kept from
  // an earlier run stays for a start that has one.
  if (!keepingGame_ || game_->engineReady.load() != 1) return;
  if (!stateFolder_.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(stateFolder_, ignored);
  }
  KeptGameFile().Write(GameAsGgf());
}

void CCorvaneDoc::ShowNoRoutineHint() {
  if (ui_ == nullptr || game_->engineReady.load() == 1) return;
  ui_->SetStatusText(
      StatusPane::Turn,
      QCoreApplication::translate("CCorvaneDoc", "思考ルーチンがありません").toStdString());
  ui_->SetStatusText(
      StatusPane::Message,
      QCoreApplication::translate("CCorvaneDoc", "環境設定で選んでください").toStdString());
}

void CCorvaneDoc::AttachWindow(QWidget* mainFrame, GameUi* ui) {
  mainFrame_ = mainFrame;
  ui_ = ui;
  // Owned by the main window, so they open centred over it and give the
  // focus back to it when they close; the document still deletes them.
  for (QDialog* dialog : {static_cast<QDialog*>(newGameDialog_.get()),
                          static_cast<QDialog*>(settingsDialog_.get())}) {
    dialog->setParent(mainFrame, dialog->windowFlags());
  }
  // A thinking routine that breaks its contract is told to the player once
  // per library. The report can come from the game thread in the middle of
  // a move, so the box is queued to the window thread and nobody waits for
  // it; the binding has already replaced the bad value with a safe one.
  engine_->SetFaultHandler([this](const std::string& text) {
    QMetaObject::invokeMethod(
        this,
        [this, message = QString::fromStdString(text)] {
          QMessageBox::warning(mainFrame_, QStringLiteral("Valdora"), message);
          GiveFocusBack();
        },
        Qt::QueuedConnection);
  });
}

void CCorvaneDoc::DetachWindow() {
  engine_->SetFaultHandler(nullptr);
  for (QDialog* dialog : {static_cast<QDialog*>(newGameDialog_.get()),
                          static_cast<QDialog*>(settingsDialog_.get())}) {
    dialog->setParent(nullptr, dialog->windowFlags());
  }
  mainFrame_ = nullptr;
  ui_ = nullptr;
}

void CCorvaneDoc::BeginShutdown() {
  shuttingDown_ = true;
  waiter_.Wake();
}

bool CCorvaneDoc::RunWhileIdle(const std::function<void()>& change) {
  std::unique_lock<std::mutex> claim;
  // A routine that thinks for long makes the command wait with no sign on
  // the board; once it has been inside one call for a while, the status bar
  // says so. Its own text replaces the notice when the call returns.
  QTimer notice;
  bool noticeShown = false;
  QObject::connect(&notice, &QTimer::timeout, [&] {
    const std::optional<EngineBinding::Call> call = engine_->CurrentCall();
    if (noticeShown || !call || ui_ == nullptr) return;
    if (std::chrono::steady_clock::now() - call->since < kStillThinkingNoticeAfter) return;
    ui_->SetStatusText(StatusPane::Message, tr("まだ思考中です").toStdString());
    noticeShown = true;
  });
  notice.start(kStillThinkingPoll);
  waiter_.WaitUntil([&] {
    if (shuttingDown_) return true;
    claim = thread_->TryClaimIdle();
    return claim.owns_lock();
  });
  if (!claim.owns_lock()) return false;
  change();
  return true;
}

bool CCorvaneDoc::PlayerAllowsRoutine(const std::string& path) {
  const RoutineTrust trust = RoutineTrust::ForThisPlayer();
  const RoutineTrust::Verdict verdict = trust.Judge(path);
  if (verdict.kind != RoutineTrust::Verdict::Kind::Ask) return true;
  QMessageBox question(
      QMessageBox::Warning, QStringLiteral("Valdora"),
      tr("この思考ルーチンを読み込みますか？\n%1\n\n"
         "思考ルーチンはあなたの権限で動きます（ファイル、ネットワーク、ほかのプログラム）。"
         "信頼できる思考ルーチンだけを読み込んでください。"
         "valdora-plugin-check で、別のプロセスの中で先に確かめられます。")
          .arg(QString::fromStdString(verdict.file)),
      QMessageBox::Yes | QMessageBox::No, mainFrame_);
  question.setDefaultButton(QMessageBox::No);
  const int answer = question.exec();
  GiveFocusBack();
  if (answer != QMessageBox::Yes) return false;
  trust.Remember(verdict);
  return true;
}

void CCorvaneDoc::ReportSettingsProblem(const QString& text) {
  // Told as it happens, and the game goes on. At the end there is no window
  // left to show a box in: the terminal, if any, hears of it.
  if (shuttingDown_) {
    std::fprintf(stderr, "Valdora: %s\n", text.toLocal8Bit().constData());
  } else if (mainFrame_ != nullptr) {
    QMessageBox::warning(mainFrame_, QStringLiteral("Valdora"), text);
    GiveFocusBack();
  } else if (warn_) {
    warn_(text.toStdString());
  }
}

void CCorvaneDoc::GiveFocusBack() const {
  // A window manager hands the focus back to the main window when a dialog
  // closes; without one (a bare X server) nobody would, and the keyboard,
  // menu mnemonics included, would reach no window.
  if (mainFrame_ != nullptr) mainFrame_->activateWindow();
}

bool CCorvaneDoc::OnNewGame() {
  CommandScope scope(commandRunning_);
  if (!scope.entered() || shuttingDown_) return false;

  CNewGameDlg& dialog = *newGameDialog_;
  dialog.Open({game_->playerName, game_->humanColor.load(), game_->level.load()});
  const int answer = dialog.exec();
  GiveFocusBack();
  if (answer != QDialog::Accepted) return false;
  const NewGameChoice choice = dialog.Choice();
  RunWhileIdle([&] {
    // The turn texts read the name on the game thread, hence only now.
    std::memset(game_->playerName, 0, sizeof game_->playerName);
    std::memcpy(game_->playerName, choice.name.data(), choice.name.size());
    game_->StartGame(0, choice.colour, choice.level);
  });
  // What the player chose is kept at once, not only when the window closes.
  config_->Save();
  if (game_->engineReady.load() != 1 && !shuttingDown_) {
    // The record is set up, but no game can start: say why and what to do.
    ShowNoRoutineHint();
    QMessageBox::information(
        mainFrame_, QStringLiteral("Valdora"),
        QCoreApplication::translate("CCorvaneDoc",
                                    "思考ルーチンがないため、ゲームを始められません。\n"
                                    "環境設定の「思考ルーチンDLL」で選んでください。"));
    GiveFocusBack();
  }
  return true;
}

void CCorvaneDoc::OnResetGame() {
  CommandScope scope(commandRunning_);
  if (!scope.entered() || shuttingDown_) return;

  QMessageBox question(QMessageBox::Information, QStringLiteral("Valdora"),
                       tr("ゲームをリセットしますか？"), QMessageBox::Yes | QMessageBox::No,
                       mainFrame_);
  const int answer = question.exec();
  GiveFocusBack();
  if (answer != QMessageBox::Yes) return;
  RunWhileIdle([&] {
    game_->StartGame(game_->gameMode.load(), game_->humanColor.load(), game_->level.load());
  });
}

void CCorvaneDoc::OnSettings() {
  CommandScope scope(commandRunning_);
  if (!scope.entered() || shuttingDown_) return;

  CSettingsDlg& dialog = *settingsDialog_;
  dialog.Open(*config_, std::string(config_->thinkdll));
  const int answer = dialog.exec();
  GiveFocusBack();
  if (answer == QDialog::Accepted) {
    // The integer settings are single values the game thread reads whole,
    // so they change at once; only the library waits for the idle thread.
    dialog.TakeBack(*config_);
    config_->Save();
    const std::string path = dialog.LibraryPath();
    // Choosing the routine set aside again (typed or picked, even the same
    // path) tries it again.
    if (path != std::string(config_->thinkdll) || (setAside_ && dialog.LibraryChosen())) {
      ReloadLibrary(path);
    }
  }
  if (ui_ != nullptr) ui_->RepaintNow();
}

void CCorvaneDoc::ReloadLibrary(const std::string& requested) {
  // Cut as thinkdll holds it, so the library tried is the path kept.
  const std::string path =
      requested.substr(0, Utf8PrefixLength(requested, sizeof config_->thinkdll - 1));
  // Refused: the routine in use and its game stay, and so does the setting.
  if (!PlayerAllowsRoutine(path)) return;
  // The chosen path is kept before the library runs any code of its own
  // (its constructor runs as it is opened), so a library that crashes there
  // cannot take the choice along; one that is refused gives it back.
  const std::string previous = config_->thinkdll;
  config_->SetLibraryPath(path);
  config_->Save();
  // The player chose a routine: whatever was set aside is tried again.
  // Marked as at start: a library that crashes in its constructor or in its
  // first reset is left out at the next start.
  setAside_.reset();
  markerStanding_ = true;
  RoutineMarker(config_->configPath).Set(path);
  // The new library is opened beside the routine in use, with the binding's
  // own messages for what is wrong with it; the routine in use, and the
  // game on it, are let go only for one that is complete.
  EngineBinding::Candidate candidate = EngineBinding::Open(path, warn_);
  if (!candidate.IsComplete() && engine_->IsComplete()) {
    config_->SetLibraryPath(previous);
    config_->Save();
    RoutineSurvivedItsStart();  // refused: nothing of it will run
    if (warn_) {
      warn_(QCoreApplication::translate("CCorvaneDoc",
                                        "%1 に切り替えられませんでした。\n"
                                        "今までの思考ルーチン %2 とそのゲームをそのまま使います。")
                .arg(QString::fromStdString(path), QString::fromUtf8(config_->thinkdll))
                .toStdString());
    }
    return;
  }
  bool complete = false;
  const bool ran = RunWhileIdle([&] {
    config_->SetLibraryPath(path);
    engine_->Bind(std::move(candidate));
    complete = engine_->IsComplete();
    game_->engineReady.store(complete ? 1 : 0);
    // The board takes no move until a game is started on the new library.
    game_->inputEnabled.store(0);
    // A fresh library holds no position yet, and the board's paints probe
    // it (darkened cursor mode) while the new-game dialog is open; it gets
    // the start position before anything else reaches it.
    if (complete) engine_->GameReset(game_->level.load());
    RoutineSurvivedItsStart();
  });
  if (!ran) {
    RoutineSurvivedItsStart();  // never bound
    return;
  }
  if (!complete) {
    ShowNoRoutineHint();
    return;
  }
  commandRunning_ = false;  // the new-game dialog is part of this command
  const bool started = OnNewGame();
  commandRunning_ = true;
  if (!started && !shuttingDown_) {
    // Cancelled: the record still describes the old library's game, so a
    // game with the same conditions starts on the new one.
    RunWhileIdle([&] {
      game_->StartGame(game_->gameMode.load(), game_->humanColor.load(), game_->level.load());
    });
  }
  // A start without a routine kept nothing; the game on this one is kept.
  KeepGameFromNowOn();
}
