// SPDX-License-Identifier: MIT
// The game commands on the running program: reset, settings with and
// without a reload, the about box, the menu and the toolbar.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <regex>
#include <vector>

#include "AppFixture.h"
#include "ModalScript.h"
#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "record/RecordCommands.h"
#include "record/RecordWindow.h"
#include "reference/OpenedRoutine.h"
#include "shell/CCorvaneDoc.h"
#include "shell/CMainFrame.h"
#include "shell/ViewCommands.h"
#include "shell/config/CConfig.h"
#include "shell/statusbar/StatusBar.h"
#include "view/CCorvaneView.h"

namespace {

const char* const kQuickSettings =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config><username>YOU</username>"
    "<cursor>1</cursor><animation>0</animation><sound>0</sound><cpupoint>0</cpupoint>"
    "<gamespeed>1</gamespeed><flipspeed>1</flipspeed><thinkdll>basemind.so</thinkdll>"
    "</config>\n";

class CommandTest : public AppFixture {
 protected:
  // Starts the program with quick waits; the first new-game dialog is
  // answered by `firstDialog`.
  void Start(ModalScript::Step firstDialog = Reject()) {
    WriteSettings(kQuickSettings);
    ModalScript script;
    script.Then(std::move(firstDialog));
    ASSERT_TRUE(app->InitInstance());
    ASSERT_TRUE(SpinUntil([&] { return script.Pending() == 0; }));
    ASSERT_TRUE(WaitForHuman());
  }
  CGame& game() { return app->document()->game(); }
  CConfig& config() { return app->document()->config(); }
  bool WaitForHuman() {
    return SpinUntil([this] { return game().inputEnabled.load() == 1; });
  }
  QString Pane(int pane) {
    return app->mainFrame()->statusBarPanes()->PaneText(static_cast<StatusPane>(pane));
  }
  // Clicks the first cell the engine accepts for the human, as the player
  // would, and waits for the computer's reply.
  void PlayAHumanMove() {
    EngineBinding& engine = app->document()->engine();
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (game().displayBoard[8 * y + x] != 0 || !engine.Probe(CellCode(game().humanColor), x, y))
          continue;
        const QPointF at(32 + 32 * x + 16, 32 + 32 * y + 16);
        QWidget* view = app->mainFrame()->view();
        QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        ASSERT_EQ(game().inputEnabled, 0);  // handed to the game thread
        ASSERT_TRUE(WaitForHuman());
        return;
      }
    }
    FAIL() << "no legal cell for the human";
  }
  std::array<int32_t, 64> Board() {
    std::array<int32_t, 64> cells{};
    for (int i = 0; i < 64; ++i) cells[i] = game().displayBoard[i];
    return cells;
  }
};

// Counts the paints a widget receives while it is armed.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool armed = false;
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (armed && event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

ModalScript::Step PlayWhite() {
  return [](QWidget* modal) {
    modal->findChild<QRadioButton*>("radioWhite")->click();
    Accept()(modal);
  };
}

TEST_F(CommandTest, ResetAnsweredNoChangesNothing) {
  Start(PlayWhite());
  const auto board = Board();
  QStringList panes;
  for (int pane = 0; pane < 4; ++pane) panes << Pane(pane);
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QWidget* owner = nullptr;
  ModalScript script;
  script.Then([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    icon = box->icon();
    owner = box->parentWidget();
    for (QAbstractButton* button : box->buttons()) buttons << button->text();
    PressBox(QMessageBox::No)(modal);
  });
  app->document()->OnResetGame();
  EXPECT_EQ(script.Seen(), QStringList{QStringLiteral("Valdora|ゲームをリセットしますか？")});
  EXPECT_EQ(icon, QMessageBox::Information);
  EXPECT_EQ(owner, app->mainFrame());
  // Qt's own buttons speak Japanese.
  buttons.sort();
  EXPECT_EQ(buttons.size(), 2);
  EXPECT_TRUE(buttons.join(' ').contains(QStringLiteral("はい")))
      << buttons.join(' ').toStdString();
  EXPECT_TRUE(buttons.join(' ').contains(QStringLiteral("いいえ")));
  SpinFor(200);
  EXPECT_EQ(Board(), board);
  for (int pane = 0; pane < 4; ++pane) EXPECT_EQ(Pane(pane), panes[pane]);
  CloseMainWindow();
}

TEST_F(CommandTest, NewGameCancelledAfterEditingChangesNothing) {
  Start(PlayWhite());
  PlayAHumanMove();
  const auto board = Board();
  QStringList panes;
  for (int pane = 0; pane < 4; ++pane) panes << Pane(pane);
  ModalScript script;
  script.Then([](QWidget* modal) {
    modal->findChild<QLineEdit*>("editName")->setText(QStringLiteral("次郎"));
    modal->findChild<QRadioButton*>("radioBlack")->click();
    modal->findChild<QListWidget*>("listLevel")->setCurrentRow(0);
    Reject()(modal);
  });
  EXPECT_FALSE(app->document()->OnNewGame());
  EXPECT_EQ(script.Pending(), 0u);
  SpinFor(200);
  EXPECT_EQ(std::string(game().playerName), "YOU");
  EXPECT_EQ(game().humanColor, Cell::White);
  EXPECT_EQ(game().level, 1);
  EXPECT_EQ(game().inputEnabled, 1);
  EXPECT_EQ(Board(), board);
  for (int pane = 0; pane < 4; ++pane) EXPECT_EQ(Pane(pane), panes[pane]);
  // The game goes on: the human's next move is taken and answered.
  PlayAHumanMove();
  EXPECT_EQ(game().blackCount + game().whiteCount, 9);
  CloseMainWindow();
  EXPECT_EQ(SettingsValue("username"), "YOU");
}

TEST_F(CommandTest, ResetAnsweredYesAsWhiteLetsTheComputerOpenAgain) {
  Start(PlayWhite());
  // The human plays a move first, so the reset visibly goes back.
  ASSERT_EQ(game().humanColor, Cell::White);
  PlayAHumanMove();
  ASSERT_EQ(game().blackCount + game().whiteCount, 7);
  ModalScript script;
  script.Then(PressBox(QMessageBox::Yes));
  app->document()->OnResetGame();
  EXPECT_EQ(script.Pending(), 0u);
  ASSERT_TRUE(WaitForHuman());
  // Started again with the same conditions: the computer (black) opened.
  EXPECT_EQ(game().humanColor, Cell::White);
  EXPECT_EQ(game().level, 1);
  EXPECT_EQ(game().blackCount, 4);
  EXPECT_EQ(game().whiteCount, 1);
  EXPECT_EQ(Pane(0), QStringLiteral("YOUの番です"));
  EXPECT_EQ(Pane(2), QStringLiteral("黒 :  4 , 白 :  1"));
  CloseMainWindow();
}

TEST_F(CommandTest, NewGameWhileTheComputerMovesWaitsForItAndThenStarts) {
  Start(PlayWhite());
  // Reset (the computer opens at once) and ask for a new game as black while
  // the computer's sequence may still be running.
  ModalScript script;
  script.Then(PressBox(QMessageBox::Yes)).Then([](QWidget* modal) {
    modal->findChild<QRadioButton*>("radioBlack")->click();
    modal->findChild<QLineEdit*>("editName")->setText(QStringLiteral("次郎"));
    Accept()(modal);
  });
  app->document()->OnResetGame();
  app->document()->OnNewGame();
  EXPECT_EQ(script.Pending(), 0u);
  ASSERT_TRUE(WaitForHuman());
  EXPECT_EQ(game().humanColor, Cell::Black);
  EXPECT_EQ(std::string(game().playerName), "次郎");
  EXPECT_EQ(game().blackCount, 2);
  EXPECT_EQ(game().whiteCount, 2);
  EXPECT_EQ(Pane(0), QStringLiteral("次郎の番です"));
  CloseMainWindow();
}

// What the settings dialog's OK does with the library path.
// What the player is told when a switch of thinking routine fails while
// one is bound: the binding's own messages, then that the old one stays.
QStringList KeptAfter(const QStringList& failure, const std::string& path) {
  QStringList seen = failure;
  seen << QStringLiteral(
              "Valdora|%1 に切り替えられませんでした。\n"
              "今までの思考ルーチン basemind.so とそのゲームをそのまま使います。")
              .arg(QString::fromStdString(path));
  return seen;
}

TEST_F(CommandTest, SettingsOkReloadsOnlyAPathThatDiffersByteForByte) {
  Start();
  struct Case {
    std::string typed;
    QStringList seen;  // the modal windows after the settings dialog
    std::string stored;
  };
  const std::string fullPath = InPlayersFolder(VALDORA_TEST_BASEMIND);
  const Case cases[] = {
      {"basemind.so", {}, "basemind.so"},  // unchanged: no reload, no new-game dialog
      // Another letter case is another file, which is not there.
      {"Basemind.so",
       KeptAfter({QStringLiteral("Valdora|Basemind.soが見つかりません！")}, "Basemind.so"),
       "basemind.so"},
      {fullPath, {QStringLiteral("ゲームの開始設定")}, fullPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ModalScript script;
    script.Then([&](QWidget* modal) {
      modal->findChild<QLineEdit*>("editThinkDll")->setText(QString::fromStdString(c.typed));
      Accept()(modal);
    });
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.seen.size()); ++i) script.Then(Accept());
    app->document()->OnSettings();
    SpinFor(300);  // a new-game dialog that should not come has its chance
    QStringList expected{QStringLiteral("環境設定")};
    expected << c.seen;
    EXPECT_EQ(script.Seen(), expected);
    EXPECT_EQ(std::string(config().thinkdll), c.stored);
    EXPECT_EQ(game().engineReady, 1);
  }
  // The new library plays: the accepted new-game dialog started a game.
  ASSERT_TRUE(WaitForHuman());
  EXPECT_EQ(game().blackCount + game().whiteCount, 4);
  CloseMainWindow();
  EXPECT_EQ(SettingsValue("thinkdll"), fullPath);
}

TEST_F(CommandTest, ANewLibraryWithTheNewGameDialogCancelledStillGetsAGame) {
  Start(PlayWhite());
  ModalScript script;
  script
      .Then([](QWidget* modal) {
        modal->findChild<QLineEdit*>("editThinkDll")
            ->setText(QString::fromStdString(InPlayersFolder(VALDORA_TEST_BASEMIND)));
        Accept()(modal);
      })
      .Then(Reject());
  app->document()->OnSettings();
  EXPECT_EQ(script.Seen(),
            (QStringList{QStringLiteral("環境設定"), QStringLiteral("ゲームの開始設定")}));
  // Nothing may be played on a library that was never reset; the program
  // starts the game it had, with the same conditions, on the new one.
  ASSERT_TRUE(WaitForHuman());
  EXPECT_EQ(game().engineReady, 1);
  EXPECT_EQ(game().humanColor, Cell::White);
  EXPECT_EQ(game().blackCount, 4);
  EXPECT_EQ(game().whiteCount, 1);
  PlayAHumanMove();
  EXPECT_EQ(game().blackCount + game().whiteCount, 7);
  CloseMainWindow();
}

TEST_F(CommandTest, AFailedSwitchKeepsTheRoutineItsGameAndItsPath) {
  struct Case {
    const char* label;
    std::string path;
    QStringList failure;
  };
  const std::string partial = InPlayersFolder(VALDORA_TEST_MISSING_THINK);
  const Case cases[] = {
      {"no such library", "missing.so", {QStringLiteral("Valdora|missing.soが見つかりません！")}},
      {"a routine without othCPUThink",
       partial,
       {QStringLiteral("Valdora|関数[othCPUThink]が見つかりません！")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Start();
    PlayAHumanMove();
    const auto board = Board();
    const int32_t black = game().blackCount;
    const int32_t white = game().whiteCount;
    QStringList panes;
    for (int pane = 0; pane < 4; ++pane) panes << Pane(pane);

    ModalScript script;
    script.Then([&](QWidget* modal) {
      modal->findChild<QLineEdit*>("editThinkDll")->setText(QString::fromStdString(c.path));
      Accept()(modal);
    });
    for (int i = 0; i <= c.failure.size(); ++i) script.Then(Accept());
    app->document()->OnSettings();
    SpinFor(300);  // a new-game dialog that should not come has its chance
    QStringList expected{QStringLiteral("環境設定")};
    expected << KeptAfter(c.failure, c.path);
    EXPECT_EQ(script.Seen(), expected);

    // The game goes on where it was, on the routine it had.
    EXPECT_EQ(std::string(config().thinkdll), "basemind.so");
    EXPECT_EQ(game().engineReady, 1);
    EXPECT_EQ(game().inputEnabled, 1);
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(game().blackCount, black);
    EXPECT_EQ(game().whiteCount, white);
    for (int pane = 0; pane < 4; ++pane) EXPECT_EQ(Pane(pane), panes[pane]) << pane;
    EXPECT_FALSE(OpenedRoutine::IsLoaded(c.path)) << "the broken library was let go";
    PlayAHumanMove();
    EXPECT_GT(game().blackCount + game().whiteCount, black + white + 1)
        << "the human's move and the computer's reply";
    CloseMainWindow();
    EXPECT_EQ(SettingsValue("thinkdll"), "basemind.so");
    EndAsIfNeverPlayed();
  }
}

// Chooses the entry of the routine list that begins with `fileName`, then OK.
ModalScript::Step ChooseFromTheList(const QString& fileName) {
  return [fileName](QWidget* modal) {
    auto* list = modal->findChild<QListWidget*>("listRoutines");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->text().startsWith(fileName)) list->setCurrentRow(i);
    }
    EXPECT_EQ(modal->findChild<QLineEdit*>("editThinkDll")->text(), fileName);
    Accept()(modal);
  };
}

TEST_F(CommandTest, ARoutineFromThePlayersFolderIsChosenFromTheListAndNamed) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  const QString routines = data.filePath("valdora/routines");
  ASSERT_TRUE(QDir().mkpath(routines));
  ASSERT_TRUE(QFile::copy(VALDORA_TEST_BASEMIND, routines + "/playermind.so"));
  ASSERT_TRUE(QFile::copy(VALDORA_TEST_MISSING_THINK, routines + "/brokenmind.so"));
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  Start();
  StatusBar* bar = app->mainFrame()->statusBarPanes();
  EXPECT_EQ(bar->PaneToolTip(StatusPane::Match), QStringLiteral("basemind.so — 普通"));

  // A broken library in the folder is listed, and refused on OK with the
  // binding's messages; the routine in use stays.
  ModalScript refused;
  refused.Then(ChooseFromTheList(QStringLiteral("brokenmind.so"))).Then(Accept()).Then(Accept());
  app->document()->OnSettings();
  SpinFor(300);
  QStringList expected{QStringLiteral("環境設定")};
  expected << KeptAfter({QStringLiteral("Valdora|関数[othCPUThink]が見つかりません！")},
                        "brokenmind.so");
  EXPECT_EQ(refused.Seen(), expected);
  EXPECT_EQ(std::string(config().thinkdll), "basemind.so");

  ModalScript chosen;
  chosen.Then(ChooseFromTheList(QStringLiteral("playermind.so"))).Then([](QWidget* modal) {
    modal->findChild<QListWidget*>("listLevel")->setCurrentRow(2);
    Accept()(modal);
  });
  app->document()->OnSettings();
  EXPECT_EQ(chosen.Seen(),
            (QStringList{QStringLiteral("環境設定"), QStringLiteral("ゲームの開始設定")}));
  ASSERT_TRUE(WaitForHuman());
  EXPECT_EQ(std::string(config().thinkdll), "playermind.so");
  // The match pane's text is the specified one; its tool tip and the
  // record window's title name the routine that plays.
  const QString playing = QStringLiteral("playermind.so — 強い");
  EXPECT_TRUE(SpinUntil([&] { return bar->PaneToolTip(StatusPane::Match) == playing; }));
  EXPECT_EQ(Pane(3), QStringLiteral("ローカル対戦[強い]"));
  app->mainFrame()->recordCommands()->OnShowRecord();
  EXPECT_EQ(app->mainFrame()->recordCommands()->recordWindow()->windowTitle(),
            QStringLiteral("棋譜 — ") + playing);
  CloseMainWindow();
  qunsetenv("XDG_DATA_HOME");
}

TEST_F(CommandTest, TheViewMenuTheSettingsDialogAndTheFileAgree) {
  Start();
  ViewCommands* view = app->mainFrame()->viewCommands();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->actionLegalMarks->isChecked());
  view->actionLegalMarks->trigger();
  EXPECT_EQ(config().legalmarks.load(), 1);
  EXPECT_EQ(SettingsValue("legalmarks"), "1") << "stored at once";

  // The dialog's last-move box ticked: the menu item follows.
  ModalScript script;
  script.Then([](QWidget* modal) {
    modal->findChild<QCheckBox*>("checkLastMove")->setChecked(true);
    Accept()(modal);
  });
  app->mainFrame()->actionSettings->trigger();
  EXPECT_TRUE(view->actionLastMove->isChecked());
  EXPECT_EQ(SettingsValue("lastmove"), "1");
  // The menu item turned off: the dialog opens with the box clear.
  view->actionLastMove->trigger();
  EXPECT_EQ(config().lastmove.load(), 0);
  bool boxTicked = true;
  ModalScript look;
  look.Then([&](QWidget* modal) {
    boxTicked = modal->findChild<QCheckBox*>("checkLastMove")->isChecked();
    Reject()(modal);
  });
  app->document()->OnSettings();
  EXPECT_FALSE(boxTicked);

  // Each zoom that fits the screen sizes the board, and a click at the
  // enlarged place of a cell plays that cell.
  CMainFrame* frame = app->mainFrame();
  for (int32_t zoom : {150, 100}) {
    if (!frame->ZoomFits(zoom)) continue;
    SCOPED_TRACE(zoom);
    view->SetZoom(zoom);
    EXPECT_EQ(config().zoom.load(), zoom);
    EXPECT_EQ(frame->view()->size(), QSize(512 * zoom / 100, 320 * zoom / 100));
    EXPECT_EQ(frame->width(), 512 * zoom / 100);
    EXPECT_EQ(frame->frameGeometry().size(), frame->FrameSizeAt(zoom)) << "as measured before";
    // The status bar is enlarged with the board: its panes' edges too.
    EXPECT_EQ(frame->statusBarPanes()->PaneRightEdge(StatusPane::Counts),
              frame->width() - 110 * zoom / 100);
    EXPECT_EQ(SettingsValue("zoom"), std::to_string(zoom));
  }
  view->SetZoom(150);
  if (frame->ZoomFits(150)) {
    EngineBinding& engine = app->document()->engine();
    bool played = false;
    for (int cell = 0; cell < 64 && !played; ++cell) {
      const int x = cell % 8, y = cell / 8;
      if (game().displayBoard[cell] != 0 || !engine.Probe(CellCode(game().humanColor), x, y))
        continue;
      const QPointF at((32 + 32 * x + 16) * 1.5, (32 + 32 * y + 16) * 1.5);
      QWidget* board = frame->view();
      QMouseEvent press(QEvent::MouseButtonPress, at, board->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(board, &press);
      ASSERT_TRUE(WaitForHuman());
      EXPECT_NE(game().displayBoard[cell], 0) << "the cell under the enlarged click";
      played = true;
    }
    EXPECT_TRUE(played);
  }
  // 300 % does not fit this small screen: refused, the zoom stays.
  if (!frame->ZoomFits(300)) {
    const int32_t before = config().zoom.load();
    view->SetZoom(300);
    EXPECT_EQ(config().zoom.load(), before);
    view->UpdateActions();
    EXPECT_FALSE(view->zoomActions[3]->isEnabled());
  }
  CloseMainWindow();
}

TEST_F(CommandTest, WithoutARoutineTheProgramSaysHowToChooseOne) {
  WriteSettings(std::regex_replace(kQuickSettings, std::regex("basemind.so"), "missing.so"));
  ModalScript script;
  script.Then(Accept());  // "missing.soが見つかりません！"
  ASSERT_TRUE(app->InitInstance());
  ASSERT_TRUE(SpinUntil([&] { return script.Pending() == 0; }));
  const QString hint[] = {QStringLiteral("思考ルーチンがありません"),
                          QStringLiteral("環境設定で選んでください")};
  EXPECT_EQ(Pane(0), hint[0]);
  EXPECT_EQ(Pane(1), hint[1]);
  EXPECT_TRUE(Pane(2).isEmpty());
  EXPECT_TRUE(Pane(3).isEmpty());

  // 新規ゲーム開始 sets the record up as asked and says why no game starts.
  script.Then([](QWidget* modal) {
    modal->findChild<QRadioButton*>("radioWhite")->click();
    Accept()(modal);
  });
  script.Then(Accept());
  app->document()->OnNewGame();
  EXPECT_EQ(script.Seen().mid(1),
            (QStringList{QStringLiteral("ゲームの開始設定"),
                         QStringLiteral("Valdora|思考ルーチンがないため、ゲームを始められません。\n"
                                        "環境設定の「思考ルーチンDLL」で選んでください。")}));
  EXPECT_EQ(game().humanColor, Cell::White);
  EXPECT_EQ(Pane(0), hint[0]);
  EXPECT_EQ(Pane(1), hint[1]);

  // With no routine to keep, a failed path is the one tried and kept, as
  // before; the hint stays.
  script.Then([](QWidget* modal) {
    modal->findChild<QLineEdit*>("editThinkDll")->setText(QStringLiteral("other.so"));
    Accept()(modal);
  });
  script.Then(Accept());
  app->document()->OnSettings();
  EXPECT_EQ(script.Seen().mid(3),
            (QStringList{QStringLiteral("環境設定"),
                         QStringLiteral("Valdora|other.soが見つかりません！")}));
  EXPECT_EQ(std::string(config().thinkdll), "other.so");
  EXPECT_EQ(Pane(0), hint[0]);
  EXPECT_EQ(Pane(1), hint[1]);

  // A routine that binds starts a game, and the hint goes.
  script.Then([](QWidget* modal) {
    modal->findChild<QLineEdit*>("editThinkDll")->setText(QStringLiteral("basemind.so"));
    Accept()(modal);
  });
  script.Then(Accept());
  app->document()->OnSettings();
  ASSERT_TRUE(SpinUntil([&] { return script.Pending() == 0; }));
  ASSERT_TRUE(WaitForHuman());
  EXPECT_EQ(game().engineReady, 1);
  EXPECT_EQ(Pane(0), QStringLiteral("YOUの番です"));
  EXPECT_TRUE(Pane(1).isEmpty());
  CloseMainWindow();
}

TEST_F(CommandTest, SettingsOkStoresTheControlsAndCancelKeepsEverything) {
  Start();
  ModalScript script;
  auto editEverything = [](QWidget* modal) {
    modal->findChild<QRadioButton*>("radioCursorPlaceableDark")->click();
    modal->findChild<QCheckBox*>("checkCpuPoint")->click();
    modal->findChild<QCheckBox*>("checkSound")->click();
    modal->findChild<QSlider*>("sliderGameSpeed")->setValue(2);
    modal->findChild<QSlider*>("sliderFlipSpeed")->setValue(4);
    modal->findChild<QLineEdit*>("editThinkDll")->setText(QStringLiteral("other.so"));
  };
  script.Then([&](QWidget* modal) {
    editEverything(modal);
    Reject()(modal);
  });
  app->document()->OnSettings();
  EXPECT_EQ(config().cursor, 1);
  EXPECT_EQ(config().cpupoint, 0);
  EXPECT_EQ(config().sound, 0);
  EXPECT_EQ(config().gamespeed, 1);
  EXPECT_EQ(config().flipspeed, 1);
  EXPECT_EQ(std::string(config().thinkdll), "basemind.so");
  EXPECT_EQ(SettingsValue("cursor"), "1");  // a cancelled dialog writes nothing

  // The board shows the new cursor mode at once: it is painted between the
  // dialog's closing and the end of the command, with no event loop between.
  PaintCounter painted(app->mainFrame()->view());
  script.Then([&](QWidget* modal) {
    editEverything(modal);
    modal->findChild<QLineEdit*>("editThinkDll")->setText(QStringLiteral("basemind.so"));
    Accept()(modal);
    QApplication::processEvents();  // what the dialog's closing brings along
    painted.armed = true;
  });
  app->document()->OnSettings();
  painted.armed = false;
  EXPECT_GE(painted.paints, 1);
  EXPECT_EQ(config().cursor, 3);
  EXPECT_EQ(config().cpupoint, 1);
  EXPECT_EQ(config().sound, 1);
  EXPECT_EQ(config().gamespeed, 4);
  EXPECT_EQ(config().flipspeed, 2);
  EXPECT_EQ(game().engineReady, 1);
  // Written at once, so a crash or a kill from now on loses none of it.
  EXPECT_EQ(SettingsValue("cursor"), "3");
  EXPECT_EQ(SettingsValue("cpupoint"), "1");
  EXPECT_EQ(SettingsValue("gamespeed"), "4");
  EXPECT_EQ(SettingsValue("flipspeed"), "2");
  CloseMainWindow();
  EXPECT_EQ(SettingsValue("cursor"), "3");
  EXPECT_EQ(SettingsValue("gamespeed"), "4");
}

// Without a bound library the commands only set the record up.
TEST_F(CommandTest, NewGameAndResetWithoutALibraryOnlySetTheRecordUp) {
  WriteSettings(std::regex_replace(kQuickSettings, std::regex("basemind\\.so"), "absent.so"));
  ModalScript start;
  start.Then(Accept());  // the library's warning
  ASSERT_TRUE(app->InitInstance());
  ASSERT_EQ(game().engineReady, 0);

  ModalScript script;
  script.Then([](QWidget* modal) {
    modal->findChild<QRadioButton*>("radioWhite")->click();
    modal->findChild<QListWidget*>("listLevel")->setCurrentRow(2);
    Accept()(modal);
  });
  script.Then(Accept());  // why no game starts
  EXPECT_TRUE(app->document()->OnNewGame());
  EXPECT_EQ(game().humanColor, Cell::White);
  EXPECT_EQ(game().cpuColor, Cell::Black);
  EXPECT_EQ(game().level, 2);

  script.Then(PressBox(QMessageBox::Yes));
  app->document()->OnResetGame();
  EXPECT_EQ(script.Pending(), 0u);
  SpinFor(300);  // a computer's opening, which must not come
  EXPECT_EQ(game().humanColor, Cell::White);
  EXPECT_EQ(game().level, 2);
  EXPECT_EQ(game().inputEnabled, 0);
  // Only the hint how to choose a routine, and no game's texts.
  EXPECT_EQ(Pane(0), QStringLiteral("思考ルーチンがありません"));
  EXPECT_EQ(Pane(1), QStringLiteral("環境設定で選んでください"));
  EXPECT_TRUE(Pane(2).isEmpty());
  EXPECT_TRUE(Pane(3).isEmpty());
  CloseMainWindow();
}

TEST_F(CommandTest, TheAboutBoxShowsTheVersionText) {
  Start();
  QString version, title;
  ModalScript script;
  script.Then([&](QWidget* modal) {
    title = modal->windowTitle();
    version = modal->findChild<QLabel*>("labelVersion")->text();
    Accept()(modal);
  });
  app->mainFrame()->actionAbout->trigger();
  EXPECT_EQ(title, QStringLiteral("バージョン情報"));
  EXPECT_EQ(version, QStringLiteral("Version ") + QString::fromLatin1(config().versionText));
  EXPECT_EQ(version, QStringLiteral("Version " VALDORA_TEST_VERSION_TEXT));
  CloseMainWindow();
}

TEST_F(CommandTest, MenusCarryTheirTextsAndStandardShortcuts) {
  Start();
  CMainFrame* frame = app->mainFrame();
  const QList<QAction*> menus = frame->menuBar()->actions();
  ASSERT_EQ(menus.size(), 5);
  struct Item {
    const char* text;  // "-" for a separator
    const char* shortcuts = "";
    bool enabled = true;  // in a new game with the human to move
  };
  struct MenuCase {
    const char* title;
    std::vector<Item> items;
  };
  const MenuCase expected[] = {
      {"ゲーム(&G)",
       {{"新規ゲーム開始(&N)", "Ctrl+N"},
        {"ゲームのやり直し(&R)"},
        {"環境設定(&E)"},
        {"-"},
        {"終了(&X)", "Ctrl+Q"}}},
      {"表示(&V)",
       {{"打てる場所を表示(&M)"},
        {"最後に打った石に印(&L)"},
        {"相手の手にカーソルを移す(&F)"},
        {"-"},
        {"拡大表示(&Z)"}}},
      {"棋譜(&K)",
       {{"一手戻す(&U)", "Ctrl+Z", false},
        {"一手進む(&R)", "Ctrl+Y; Ctrl+Shift+Z", false},
        {"-"},
        {"棋譜を表示(&L)", "Ctrl+L"},
        {"棋譜の一覧に移る(&M)", "Ctrl+Shift+L"},
        {"棋譜をコピー(&C)", "Ctrl+C", false},
        {"棋譜を保存(&S)...", "Ctrl+S"},
        {"棋譜を開く(&O)...", "Ctrl+O"},
        {"-"},
        {"ヒント(&I)", "Ctrl+H"}}},
      {"検討(&A)",
       {{"候補手の評価を表示(&E)", "Ctrl+E"},
        {"-"},
        {"対局を振り返る(&R)", "Ctrl+R", false},
        {"最善手順を表示(&P)", "Ctrl+P"},
        {"最善手順の次の手を打つ(&N)", "Ctrl+Shift+P", false}}},
      {"ヘルプ(&H)", {{"トピックの検索(&T)", "F1"}, {"-"}, {"バージョン情報(&A)..."}}},
  };
  for (int m = 0; m < 5; ++m) {
    SCOPED_TRACE(expected[m].title);
    EXPECT_EQ(menus[m]->text(), QString::fromUtf8(expected[m].title));
    const QList<QAction*> actions = menus[m]->menu()->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected[m].items.size()));
    for (qsizetype i = 0; i < actions.size(); ++i) {
      QAction* item = actions[i];
      const Item& want = expected[m].items[static_cast<std::size_t>(i)];
      EXPECT_EQ(item->isSeparator() ? QStringLiteral("-") : item->text(),
                QString::fromUtf8(want.text));
      if (item->isSeparator()) continue;
      QStringList keys;
      for (const QKeySequence& key : item->shortcuts())
        keys << key.toString(QKeySequence::PortableText);
      EXPECT_EQ(keys.join(QStringLiteral("; ")), QString::fromUtf8(want.shortcuts)) << want.text;
      EXPECT_EQ(item->isEnabled(), want.enabled) << want.text;
    }
  }
  QStringList tips;
  for (QAction* button : frame->toolBar()->actions()) {
    if (button->isSeparator()) {
      tips << QStringLiteral("-");
      continue;
    }
    tips << button->toolTip();
    EXPECT_FALSE(button->icon().isNull());
  }
  EXPECT_EQ(tips,
            (QStringList{"新規ゲーム開始", "ゲームのやり直し", "環境設定", "-", "トピックの検索"}));
  CloseMainWindow();
}

}  // namespace
