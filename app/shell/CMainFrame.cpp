// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#include "shell/CMainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <thread>

#include "analysis/AnalysisCommands.h"
#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "game/CGameThread.h"
#include "platform/Sleeper.h"
#include "platform/help/HelpWindow.h"
#include "platform/placement/PlaceWindow.h"
#include "platform/placement/WindowPlacement.h"
#include "platform/signals/ImmediateExit.h"
#include "platform/sound/SoundPlayer.h"
#include "record/RecordCommands.h"
#include "record/RecordNavigation.h"
#include "resources/ArtResources.h"
#include "shell/BoardFocusKeeper.h"
#include "shell/CCorvaneDoc.h"
#include "shell/DialogPlacer.h"
#include "shell/ViewCommands.h"
#include "shell/config/CConfig.h"
#include "shell/gameui/QtGameUi.h"
#include "shell/statusbar/StatusBar.h"
#include "view/CCorvaneView.h"
#include "view/KeyboardInput.h"
#include "view/PointerInput.h"
#include "view/SpokenNotice.h"

namespace {

void ShowStartupFailure(QWidget* owner, const QString& text) {
  QMessageBox::warning(owner, QStringLiteral("Valdora"), text);
}

// Runs a step once the window is on the screen: a window manager places a
// new window only as it maps it, so before that the window's position is
// not yet its own. A window that is never shown (minimised, or a platform
// without exposure) gets the step after kOnScreenLimit all the same.
class WhenOnScreen : public QObject {
 public:
  static constexpr std::chrono::milliseconds kOnScreenLimit{1500};

  WhenOnScreen(QWidget* window, std::function<void()> step)
      : QObject(window), step_(std::move(step)) {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr || handle->isExposed()) {
      Soon();
      return;
    }
    handle->installEventFilter(this);
    QTimer::singleShot(kOnScreenLimit, this, &WhenOnScreen::Run);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) Soon();
    return false;
  }

 private:
  // Out of the event being delivered: the step may run a modal dialog.
  void Soon() { QTimer::singleShot(0, this, &WhenOnScreen::Run); }
  void Run() {
    if (ran_) return;
    ran_ = true;
    deleteLater();
    step_();
  }

  std::function<void()> step_;
  bool ran_ = false;
};

}  // namespace

CMainFrame::CMainFrame(CCorvaneDoc& document, QWidget* parent)
    : QMainWindow(parent), document_(document) {
  // Caption, system menu, minimise and close; no maximise, no sizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // The toolbar cannot be hidden through the window's context menu.
  setContextMenuPolicy(Qt::NoContextMenu);
  InitArtResources();
}

CMainFrame::~CMainFrame() {
  // Widgets that the game thread reaches must outlive it.
  Shutdown();
  if (view_ != nullptr) {
    view_->SetKeyboardInput(nullptr);
    view_->SetPointerInput(nullptr);
    view_->SetSpokenNotice(nullptr);
  }
  document_.DetachWindow();
}

bool CMainFrame::Create() {
  new DialogPlacer(this);  // owned by the frame
  CreateBoardView();
  CreateActions();
  CreateMenu();
  CreateToolBar();
  CreateStatusBar();
  setWindowTitle(QStringLiteral("Valdora"));
  DivideStatusPanes();
  document_.LoadSettings();
  configLoaded_ = true;
  FixWindowSize();
  show();
  ConnectWindowSide();
  ConnectRecordCommands();
  ConnectViewCommands();
  ConnectPointerInput();
  ConnectKeyboardInput();
  if (!StartGameThread()) return false;
  StartFirstGame();
  return true;
}

void CMainFrame::CreateBoardView() {
  view_ = new CCorvaneView(document_.game(), document_.engine(), document_.config(), this);
  setCentralWidget(view_);
}

void CMainFrame::CreateStatusBar() {
  statusBar_ = new StatusBar(this);
  setStatusBar(statusBar_);
  // What the board announces is heard as the bar's news (see SpokenNotice).
  view_->SetSpokenNotice(new SpokenNotice(statusBar_));
}

int CMainFrame::StatusBarHeight() const {
  // The bar's minimum height can exceed its size hint; the layout honours
  // the larger, so the window must too or the bar would cover the board.
  return statusBar_->sizeHint().expandedTo(statusBar_->minimumSize()).height();
}

void CMainFrame::DivideStatusPanes() {
  // The panes are divided from the bar's width, which is the board's.
  statusBar_->resize(view_->width(), StatusBarHeight());
  statusBar_->DividePanes();
  // One font for the counts pane that holds every count whole.
  QStringList counts;
  for (int32_t black = 0; black <= 64; ++black) {
    for (int32_t white = 0; white <= 64; ++white) {
      counts << QString::fromStdString(CGame::CountsText(black, white));
    }
  }
  statusBar_->FitPaneToTexts(StatusPane::Counts, counts);
}

void CMainFrame::FixWindowSize() {
  toolBar_->setFixedHeight(kToolBarHeight);
  view_->SetImageOrigin(0, 0);
  const int menuHeight = menuBar()->sizeHint().expandedTo(menuBar()->minimumSize()).height();
  setFixedSize(view_->width(), menuHeight + kToolBarHeight + view_->height() + StatusBarHeight());
}

QSize CMainFrame::FrameSizeAt(int32_t zoom) const {
  const QSize view = CCorvaneView::SizeAt(zoom);
  const int menuHeight = menuBar()->sizeHint().expandedTo(menuBar()->minimumSize()).height();
  const QSize client(view.width(),
                     menuHeight + kToolBarHeight + view.height() + statusBar_->HeightAt(zoom));
  // The window manager's frame around the client area, as it is now.
  const QSize frame = frameGeometry().size() - geometry().size();
  return client + frame.expandedTo(QSize(0, 0));
}

bool CMainFrame::ZoomFits(int32_t zoom) const {
  const QScreen* shown = screen();
  if (shown == nullptr) return zoom == boardzoom::kDefault;
  const QSize size = FrameSizeAt(zoom);
  const QRect available = shown->availableGeometry();
  return size.width() <= available.width() && size.height() <= available.height();
}

void CMainFrame::ApplyZoom(int32_t zoom) {
  view_->SetZoom(zoom);
  statusBar_->SetZoom(zoom);
  FixWindowSize();
  DivideStatusPanes();
  KeepInsideScreen();
  if (recordCommands_ != nullptr) recordCommands_->UpdateActions();
}

void CMainFrame::KeepInsideScreen() {
  const QScreen* shown = screen();
  if (shown == nullptr || !isVisible()) return;
  const QPoint inside = windowplacement::KeptInside(frameGeometry(), shown->availableGeometry());
  if (inside != frameGeometry().topLeft()) move(inside);
}

void CMainFrame::ConnectViewCommands() {
  // The menu 表示 between ゲーム and 棋譜.
  ViewCommands::Wiring wiring;
  wiring.config = &document_.config();
  wiring.mainFrame = this;
  wiring.repaint = [view = view_] { view->RepaintNow(); };
  wiring.zoomFits = [this](int32_t zoom) { return ZoomFits(zoom); };
  wiring.applyZoom = [this](int32_t zoom) { ApplyZoom(zoom); };
  viewCommands_ = new ViewCommands(wiring, this);
  viewCommands_->AddMenu(menuBar(), recordMenuAction_);
  // The settings dialog changes the last-move mark too.
  connect(actionSettings, &QAction::triggered, viewCommands_, &ViewCommands::UpdateActions);
  const int32_t zoom = viewCommands_->StartZoom();
  if (zoom != boardzoom::kDefault) viewCommands_->ShowZoom(zoom);
}

void CMainFrame::ConnectWindowSide() {
  CConfig& config = document_.config();
  sleeper_ = std::make_unique<SystemSleeper>();
  sound_ = std::make_unique<QtSoundPlayer>();
  QtGameUi::Wiring wiring;
  wiring.game = &document_.game();
  wiring.engine = &document_.engine();
  wiring.settings = &config;
  wiring.sleeper = sleeper_.get();
  wiring.mainFrame = this;
  wiring.view = view_;
  wiring.statusBar = statusBar_;
  wiring.sound = sound_.get();
  gameUi_ = std::make_unique<QtGameUi>(wiring);

  CGame::Services services;
  services.engine = &document_.engine();
  services.ui = gameUi_.get();
  services.settings = &config;
  services.sleeper = sleeper_.get();
  services.thread = &document_.thread();
  document_.game().Connect(services);
  document_.AttachWindow(this, gameUi_.get());
}

void CMainFrame::ConnectRecordCommands() {
  // The menu 棋譜 between ゲーム and ヘルプ.
  RecordCommands::Wiring recordWiring;
  recordWiring.document = &document_;
  recordWiring.mainFrame = this;
  recordWiring.view = view_;
  recordWiring.statusBar = statusBar_;
  recordCommands_ = new RecordCommands(recordWiring, this);
  recordMenuAction_ = recordCommands_->AddMenu(menuBar(), helpMenuAction_)->menuAction();
  // The menu 検討 between 棋譜 and ヘルプ.
  AnalysisCommands::Wiring analysisWiring;
  analysisWiring.document = &document_;
  analysisWiring.mainFrame = this;
  analysisWiring.view = view_;
  analysisWiring.statusBar = statusBar_;
  analysisWiring.record = recordCommands_;
  analysisCommands_ = new AnalysisCommands(analysisWiring, this);
  analysisCommands_->AddMenu(menuBar(), helpMenuAction_);
  gameUi_->SetRecordHandlers(
      [commands = recordCommands_, analysis = analysisCommands_, document = &document_] {
        commands->NotifyChanged();
        analysis->NotifyChanged();
        document->NoteGameChanged();
      },
      [commands = recordCommands_](int32_t x, int32_t y) { commands->NotifyHint(x, y); });
  for (QAction* action : {actionNewGame, actionResetGame, actionSettings}) {
    connect(action, &QAction::triggered, recordCommands_, &RecordCommands::UpdateActions);
    connect(action, &QAction::triggered, analysisCommands_, &AnalysisCommands::NotifyChanged);
  }
}

void CMainFrame::ConnectPointerInput() {
  PointerInput::Wiring input;
  input.game = &document_.game();
  input.engine = &document_.engine();
  input.settings = &document_.config();
  input.thread = &document_.thread();
  input.repaintNow = [view = view_] { view->RepaintNow(); };
  pointerInput_ = std::make_unique<PointerInput>(input);
  pointerInput_->SetBackToGame([this] {
    if (recordCommands_ != nullptr) recordCommands_->navigation()->Forget();
  });
  pointerInput_->SetImageOrigin(0, 0);
  view_->SetPointerInput(pointerInput_.get());
}

void CMainFrame::ConnectKeyboardInput() {
  KeyboardInput::Wiring keys;
  keys.game = &document_.game();
  keys.pointer = pointerInput_.get();
  keys.repaintNow = [view = view_] { view->RepaintNow(); };
  keys.currentCellMoved = [view = view_] { view->NotifyCurrentCellMoved(); };
  keys.announce = [view = view_](const std::string& text) {
    view->Announce(QString::fromStdString(text));
  };
  keyboardInput_ = std::make_unique<KeyboardInput>(keys);
  view_->SetKeyboardInput(keyboardInput_.get());
  view_->setFocus();
  new BoardFocusKeeper(this, view_);  // owned by the frame
}

bool CMainFrame::StartGameThread() {
  // Created suspended, set to normal priority, then let run.
  CGameThread& thread = document_.thread();
  GameThreadWaiter* waiter = &document_.waiter();
  thread.SetEndedCallback([waiter] { waiter->Wake(); });
  thread.SetIdleCallback([waiter, commands = recordCommands_, analysis = analysisCommands_] {
    waiter->Wake();
    commands->NotifyChanged();
    analysis->NotifyChanged();
  });
  if (!thread.Create()) {
    ShowStartupFailure(this, tr("ゲーム用のスレッドの作成に失敗しました"));
    return false;
  }
  while (!thread.SetPriorityNormal()) std::this_thread::yield();
  thread.Resume();
  threadStarted_ = true;
  return true;
}

void CMainFrame::StartFirstGame() {
  CGame& game = document_.game();
  if (game.engineReady.load() == 1) {
    game.StartGame(0, Cell::Black, 1);
    document_.RoutineSurvivedItsStart();
    document_.ShowSetAsideNotice();
    // The dialog opens over the window once the window is on the screen.
    new WhenOnScreen(this, [this] { OpenFirstNewGameDialog(); });
  } else {
    game.InitGame(0, Cell::Black, 1);
    document_.ShowNoRoutineHint();
    document_.ShowSetAsideNotice();
  }
}

void CMainFrame::OpenFirstNewGameDialog() {
  if (shuttingDown_) return;
  // A game an earlier run left unfinished is offered first; going on with
  // it needs no new-game dialog.
  const bool resumed = document_.ResumeKeptGame();
  document_.KeepGameFromNowOn();
  if (!resumed && !shuttingDown_) document_.OnNewGame();
}

void CMainFrame::CreateActions() {
  auto make = [this](const QString& text, const QString& tip) {
    auto* action = new QAction(text, this);
    if (!tip.isEmpty()) action->setToolTip(tip);
    return action;
  };
  actionNewGame = make(tr("新規ゲーム開始(&N)"), tr("新規ゲーム開始"));
  actionResetGame = make(tr("ゲームのやり直し(&R)"), tr("ゲームのやり直し"));
  actionSettings = make(tr("環境設定(&E)"), tr("環境設定"));
  actionExit = make(tr("終了(&X)"), QString());
  actionHelpTopics = make(tr("トピックの検索(&T)"), tr("トピックの検索"));
  actionAbout = make(tr("バージョン情報(&A)..."), QString());

  // Standard shortcuts; the menu texts stay as they are.
  actionNewGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  actionHelpTopics->setShortcut(QKeySequence(Qt::Key_F1));
  actionExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  connect(actionNewGame, &QAction::triggered, &document_, &CCorvaneDoc::OnNewGame);
  connect(actionResetGame, &QAction::triggered, &document_, &CCorvaneDoc::OnResetGame);
  connect(actionSettings, &QAction::triggered, &document_, &CCorvaneDoc::OnSettings);
  connect(actionExit, &QAction::triggered, this, &QWidget::close);
  connect(actionHelpTopics, &QAction::triggered, this, &CMainFrame::ShowHelpTopics);
  connect(actionAbout, &QAction::triggered, this, &CMainFrame::aboutRequested);
}

void CMainFrame::CreateMenu() {
  QMenu* gameMenu = menuBar()->addMenu(tr("ゲーム(&G)"));
  gameMenu->addAction(actionNewGame);
  gameMenu->addAction(actionResetGame);
  gameMenu->addAction(actionSettings);
  gameMenu->addSeparator();
  gameMenu->addAction(actionExit);
  QMenu* helpMenu = menuBar()->addMenu(tr("ヘルプ(&H)"));
  helpMenuAction_ = helpMenu->menuAction();
  helpMenu->addAction(actionHelpTopics);
  helpMenu->addSeparator();
  helpMenu->addAction(actionAbout);
}

void CMainFrame::CreateToolBar() {
  toolBar_ = addToolBar(QStringLiteral("Valdora"));
  toolBar_->setObjectName(QStringLiteral("toolBar"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(16, 16));
  const QPixmap strip(QStringLiteral(":/valdora/toolbar.png"));
  // The same buttons drawn at twice the resolution, for screens of higher
  // pixel density; an icon picks the image that fits the screen. Read as an
  // image so the file is taken as it is, 32 pixels a button.
  const QImage fineStrip(QStringLiteral(":/valdora/toolbar@2x.png"));
  QAction* const buttons[] = {actionNewGame, actionResetGame, actionSettings, actionHelpTopics};
  for (int index = 0; index < 4; ++index) {
    QIcon icon(strip.copy(index * 16, 0, 16, 16));
    icon.addPixmap(QPixmap::fromImage(fineStrip.copy(index * 32, 0, 32, 32)));
    buttons[index]->setIcon(icon);
    if (index == 3) toolBar_->addSeparator();
    toolBar_->addAction(buttons[index]);
  }
}

void CMainFrame::ShowHelpTopics() {
  if (help_ == nullptr) help_ = new HelpWindow(this);
  // It opens over the game; once open, it stays where the player put it.
  if (!help_->isVisible()) windowplacement::CentreOver(help_, this);
  help_->ShowTopics();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  Shutdown();
  event->accept();
}

void CMainFrame::Shutdown() {
  if (shutDown_ || shuttingDown_) return;
  shuttingDown_ = true;
  document_.BeginShutdown();
  if (configLoaded_) document_.config().Save();
  if (threadStarted_) {
    // A box the game thread would show next is skipped from now on, so its
    // sequence runs to its end and it takes the quit message.
    if (gameUi_ != nullptr) gameUi_->SetClosing(true);
    document_.thread().Post(MSG_QUIT);
  }
  if (help_ != nullptr) help_->CloseHelp();
  if (threadStarted_) {
    CGameThread& thread = document_.thread();
    if (!document_.waiter().WaitUntil([&thread] { return thread.HasEnded(); },
                                      kGameThreadEndLimit)) {
      // A routine that does not come back keeps the game thread inside it.
      // The settings are saved; the library and everything the thread uses
      // must stay as they are, so the program leaves without ending them.
      shutDown_ = true;
      gameThreadStuck_(StuckGameThreadText());
      return;
    }
    thread.Join();
  }
  shutDown_ = true;
}

std::string CMainFrame::StuckGameThreadText() const {
  const EngineBinding& engine = document_.engine();
  const std::optional<EngineBinding::Call> call = engine.CurrentCall();
  const QString routine = QString::fromStdString(engine.Path());
  const QString seconds = QString::number(kGameThreadEndLimit.count());
  QString text;
  if (call) {
    text = tr("Valdora: 思考ルーチン %1 の %2 が %3 秒待っても戻らないため、"
              "待たずに終了します（設定は保存済みです）。")
               .arg(routine, QString::fromUtf8(call->entryPoint), seconds);
  } else {
    text = tr("Valdora: ゲーム用のスレッドが %1 秒待っても終わらないため、"
              "待たずに終了します（設定は保存済みです）。")
               .arg(seconds);
  }
  return text.toStdString();
}

void CMainFrame::SetGameThreadStuckHandler(std::function<void(const std::string& text)> handler) {
  gameThreadStuck_ = std::move(handler);
}

void CMainFrame::LeaveWithoutTheGameThread(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  LeaveAtOnce(0);
}
