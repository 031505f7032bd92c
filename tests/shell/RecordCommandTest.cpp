// SPDX-License-Identifier: MIT
// The menu 棋譜 in the real program: take back and replay through their
// shortcuts, the record window following the game, copy, save and open with
// their failures, and the hint.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <QDir>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <regex>
#include <utility>

#include "AppFixture.h"
#include "ModalScript.h"
#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "record/GgfGameChooser.h"
#include "record/RecordCommands.h"
#include "record/RecordWindow.h"
#include "shell/CCorvaneDoc.h"
#include "shell/CMainFrame.h"
#include "shell/statusbar/StatusBar.h"
#include "view/CCorvaneView.h"

namespace {

using Cells = std::array<int32_t, 64>;

class RecordCommandTest : public AppFixture {
 protected:
  void Start() { StartQuickGame(); }
  CGame& game() { return app->document()->game(); }
  RecordCommands& commands() { return *app->mainFrame()->recordCommands(); }
  QString Pane(StatusPane pane) { return app->mainFrame()->statusBarPanes()->PaneText(pane); }
  Cells Board() {
    Cells cells{};
    EngineBinding& engine = app->document()->engine();
    for (int i = 0; i < 64; ++i)
      cells[static_cast<std::size_t>(i)] = engine.BoardRead(i % 8, i / 8);
    return cells;
  }
  // Presses a key on the main window as the player does and waits until
  // the game thread has handed the turn back.
  void Press(QKeyCombination key) {
    QTest::keySequence(app->mainFrame(), QKeySequence(key));
    ASSERT_TRUE(WaitForHuman());
    QApplication::processEvents();
  }
};

TEST_F(RecordCommandTest, ShortcutsTakeBackAndReplayWithTheItemsFollowing) {
  Start();
  EXPECT_FALSE(commands().actionTakeBack->isEnabled()) << "nothing to take back yet";
  PlayAHumanMove();
  const Cells afterOne = Board();
  PlayAHumanMove();
  const Cells afterTwo = Board();
  ASSERT_TRUE(SpinUntil([&] { return commands().actionTakeBack->isEnabled(); }));
  EXPECT_FALSE(commands().actionReplay->isEnabled());

  Press(Qt::CTRL | Qt::Key_Z);
  EXPECT_EQ(Board(), afterOne);
  EXPECT_EQ(game().record.Played().size(), 2u);
  EXPECT_EQ(Pane(StatusPane::Turn), QStringLiteral("YOUの番です"));
  ASSERT_TRUE(SpinUntil([&] { return commands().actionReplay->isEnabled(); }));

  Press(Qt::CTRL | Qt::Key_Y);
  EXPECT_EQ(Board(), afterTwo);
  Press(Qt::CTRL | Qt::Key_Z);
  Press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  EXPECT_EQ(Board(), afterTwo);
  ASSERT_TRUE(SpinUntil([&] { return !commands().actionReplay->isEnabled(); }));
  CloseMainWindow();
}

TEST_F(RecordCommandTest, TheRecordWindowStandsBesideTheMainWindowAndFollowsTheGame) {
  Start();
  PlayAHumanMove();
  commands().actionShowRecord->trigger();
  RecordWindow* window = commands().recordWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_GE(window->x(), app->mainFrame()->frameGeometry().right());
  QListWidget* list = window->list();
  ASSERT_EQ(list->count(), 2);
  const std::vector<RecordedMove> played = game().record.Played();
  EXPECT_EQ(list->item(0)->text(),
            QStringLiteral("  1. 黒 ") +
                QString::fromStdString(SquareNameUpper(played[0].x, played[0].y)));
  EXPECT_TRUE(list->item(1)->text().startsWith(QStringLiteral("▶ 2. 白 ")));

  PlayAHumanMove();
  ASSERT_TRUE(SpinUntil([&] { return list->count() == 4; })) << "it follows the game";
  ASSERT_TRUE(SpinUntil([&] { return commands().actionTakeBack->isEnabled(); }));
  commands().actionTakeBack->trigger();
  ASSERT_TRUE(WaitForHuman());
  ASSERT_TRUE(SpinUntil([&] { return list->item(1)->text().startsWith(QStringLiteral("▶")); }));
  EXPECT_EQ(list->count(), 4) << "the moves taken back stay listed after the current one";

  commands().actionShowRecord->trigger();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(commands().actionShowRecord->isChecked());
  CloseMainWindow();
}

TEST_F(RecordCommandTest, CopyPutsTheTranscriptOnTheClipboard) {
  Start();
  PlayAHumanMove();
  PlayAHumanMove();
  ASSERT_TRUE(SpinUntil([&] { return commands().actionCopy->isEnabled(); }));
  commands().actionCopy->trigger();
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_TRUE(std::regex_match(copied, std::regex("([a-h][1-8]){4}"))) << copied;
  EXPECT_EQ(copied, WriteTranscript(game().record.Played()));
  CloseMainWindow();
}

TEST_F(RecordCommandTest, SavedGameOpensAgainAtItsPosition) {
  Start();
  PlayAHumanMove();
  PlayAHumanMove();
  const Cells saved = Board();
  const std::vector<RecordedMove> record = game().record.Played();
  const QString path = folder_.filePath(QStringLiteral("game.ggf"));
  ASSERT_TRUE(commands().SaveTo(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.startsWith(QStringLiteral("(;GM[Othello]PC[Valdora]DT["))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("PB[YOU]PW[basemind (普通)]"))) << text.toStdString();

  PlayAHumanMove();
  ASSERT_NE(Board(), saved);
  ASSERT_TRUE(commands().OpenFrom(path));
  ASSERT_TRUE(WaitForHuman());
  EXPECT_EQ(Board(), saved);
  EXPECT_EQ(game().record.Played(), record);
  EXPECT_EQ(Pane(StatusPane::Turn), QStringLiteral("YOUの番です"));
  CloseMainWindow();
}

TEST_F(RecordCommandTest, AFileOfSeveralGamesOpensTheOneThePlayerChooses) {
  Start();
  PlayAHumanMove();
  const std::vector<RecordedMove> before = game().record.Played();
  const QString path = folder_.filePath(QStringLiteral("archive.ggf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "(;GM[Othello]PC[GGS/os]PB[Saio]PW[Zebra]RE[+18.000]TY[8]\n"
      "BO[8 -------- -------- -------- ---O*--- ---*O--- -------- -------- -------- *]\n"
      "B[f5//0.01]W[d6]B[c3]W[d3]B[c4];)\n"
      "(;GM[Othello]PB[x]PW[y]B[z9];)\n"
      "(;GM[Othello]PB[花子]PW[太郎]B[d3]W[c5];)\n");
  file.close();

  auto openChoosing = [&](const std::function<void(GgfGameChooser*)>& answer) {
    ModalScript script;
    script.Then([&](QWidget* modal) {
      auto* chooser = qobject_cast<GgfGameChooser*>(modal);
      ASSERT_NE(chooser, nullptr) << modal->metaObject()->className();
      answer(chooser);
    });
    const bool opened = commands().OpenFrom(path);
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(script.Seen().size(), 1) << "no box after the chooser";
    return opened;
  };
  auto clickRow = [](GgfGameChooser* chooser, int row) {
    QTreeWidget* list = chooser->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(row)).center());
  };

  // Cancel opens nothing.
  EXPECT_FALSE(openChoosing([](GgfGameChooser* chooser) { chooser->reject(); }));
  EXPECT_EQ(game().record.Played(), before);
  EXPECT_EQ(game().inputEnabled.load(), 1);

  ASSERT_TRUE(openChoosing([&](GgfGameChooser* chooser) {
    QTreeWidget* list = chooser->list();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const QStringList first = {QStringLiteral("1"), QStringLiteral("Saio"), QStringLiteral("Zebra"),
                               QStringLiteral("+18.000"), QStringLiteral("5")};
    for (int column = 0; column < first.size(); ++column)
      EXPECT_EQ(list->topLevelItem(0)->text(column), first[column]);
    EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("花子"));
    EXPECT_EQ(list->topLevelItem(2)->text(4), QStringLiteral("2"));
    EXPECT_EQ(chooser->Chosen(), std::optional<std::size_t>(0)) << "the first game to begin with";
    clickRow(chooser, 1);
    EXPECT_EQ(chooser->Chosen(), std::optional<std::size_t>(0)) << "the broken game is not taken";
    clickRow(chooser, 2);
    EXPECT_EQ(chooser->Chosen(), std::optional<std::size_t>(2));
    chooser->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
  }));
  ASSERT_TRUE(WaitForHuman());
  const std::vector<RecordedMove> third = {{Cell::Black, 3, 2}, {Cell::White, 2, 4}};
  EXPECT_EQ(game().record.Played(), third);
  CloseMainWindow();
}

TEST_F(RecordCommandTest, AnotherProgramsEvaluationsShowInTheReviewTable) {
  Start();
  const QString plain = folder_.filePath(QStringLiteral("plain.ggf"));
  const QString valued = folder_.filePath(QStringLiteral("valued.ggf"));
  for (const auto& [path, moves] :
       {std::pair{plain, "B[f5]W[d6]B[c3]"},
        // move/evaluation/time, a value rounded for the table, one
        // missing, one that is no number.
        std::pair{valued, "B[f5/+2.00/0.3]W[d6/-1.50]B[c3//1.0]W[d3/x]"}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("(;GM[Othello]PC[GGS/os]PB[Saio]PW[Zebra]TY[8]");
    file.write(moves);
    file.write(";)\n");
  }
  // Without values the game opens as ever, the window not asked for.
  ASSERT_TRUE(commands().OpenFrom(plain));
  ASSERT_TRUE(WaitForHuman());
  EXPECT_TRUE(commands().recordWindow() == nullptr || !commands().recordWindow()->isVisible());

  ASSERT_TRUE(commands().OpenFrom(valued));
  ASSERT_TRUE(WaitForHuman());
  RecordWindow* window = commands().recordWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  ASSERT_TRUE(window->ShowsTable());
  const QStringList values = {QStringLiteral("+2"), QStringLiteral("-2"), QString(), QString()};
  ASSERT_EQ(window->table()->topLevelItemCount(), values.size());
  for (int row = 0; row < values.size(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(window->table()->topLevelItem(row)->text(3), values[row]);
    EXPECT_EQ(window->table()->topLevelItem(row)->text(6), QString()) << "no loss without a best";
  }
  EXPECT_FALSE(window->totals()->text().contains(QStringLiteral("損失の合計")));
  // Saved, they stay as the other program wrote them.
  const QString path = folder_.filePath(QStringLiteral("kept.ggf"));
  ASSERT_TRUE(commands().SaveTo(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("B[f5/+2.00]W[d6/-1.50]B[c3]W[d3];)")) << text.toStdString();
  CloseMainWindow();
}

TEST_F(RecordCommandTest, FilesThatCannotBeOpenedSayWhyAndKeepTheGame) {
  Start();
  PlayAHumanMove();
  const Cells before = Board();
  const std::vector<RecordedMove> record = game().record.Played();
  // What the path names: a file with this content, or something else.
  enum class Kind { Missing, File, Folder, Fifo, Socket, Device, Large };
  struct Case {
    const char* what;
    Kind kind;
    QByteArray content;
    QString expected;  // a piece of the box's text
  };
  const QString notAFile = QStringLiteral("通常のファイルではありません");
  const Case cases[] = {
      {"no such file", Kind::Missing, {}, QStringLiteral("ファイルがありません")},
      {"not a game", Kind::File, "f5d6\nhello", QStringLiteral("2行目の「hello」")},
      {"an illegal move", Kind::File, "f5d6\nc3d6",
       QStringLiteral("2行目: 4手目 D6 には置けません")},
      {"a broken GGF", Kind::File, "(;GM[Othello]B[f5]", QStringLiteral(";)")},
      {"an empty GGF", Kind::File, "(;;)", QStringLiteral("GM[Othello]がなく")},
      {"a GGF without moves", Kind::File, "(;GM[Othello];)",
       QStringLiteral("棋譜が書かれていません")},
      {"an empty file", Kind::File, "", QStringLiteral("棋譜が書かれていません")},
      {"a folder", Kind::Folder, {}, notAFile},
      {"a FIFO", Kind::Fifo, {}, notAFile},
      {"a socket", Kind::Socket, {}, notAFile},
      {"an endless device", Kind::Device, {}, notAFile},
      {"over a MiB", Kind::Large, {}, QStringLiteral("ファイルが大きすぎます")},
      {"a program", Kind::File,
       QByteArray("\x7F"
                  "ELF\x02\x01\x01\0\0\0\0",
                  11),
       QStringLiteral("棋譜ファイルではありません")},
      {"another start position", Kind::File,
       "(;GM[Othello]BO[8 -------- -------- -------- ---*O--- ---O*--- -------- -------- "
       "-------- *]B[f5];)",
       QStringLiteral("（8 -------- -------- -------- ---*O--- ---O*--- -------- -------- -------- "
                      "*）")},
  };
  int serial = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString path = folder_.filePath(QStringLiteral("hostile-%1").arg(++serial));
    const std::string local = QFile::encodeName(path).toStdString();
    switch (c.kind) {
      case Kind::Missing:
        break;
      case Kind::File:
      case Kind::Large: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (c.kind == Kind::File) file.write(c.content);
        // Sparse: the size counts, not the bytes on the disk.
        if (c.kind == Kind::Large) {
          ASSERT_TRUE(file.resize((1 << 20) + 1));
        }
        break;
      }
      case Kind::Folder:
        ASSERT_TRUE(QDir().mkdir(path));
        break;
      case Kind::Fifo:
        // Whoever opened it for reading would wait for a writer for ever.
        ASSERT_EQ(::mkfifo(local.c_str(), 0600), 0);
        break;
      case Kind::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(local.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, local.c_str(), local.size() + 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        break;
      }
      case Kind::Device:
        path = QStringLiteral("/dev/zero");
        break;
    }
    QString boxText;
    ModalScript script;
    script.Then([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box != nullptr) {
        boxText = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
      }
      Accept()(modal);
    });
    EXPECT_FALSE(commands().OpenFrom(path));
    EXPECT_TRUE(boxText.contains(c.expected)) << boxText.toStdString();
    // Nothing of a file's bytes that is no text reaches the box.
    EXPECT_FALSE(boxText.contains(QStringLiteral("ELF")) || boxText.contains(QChar(0xFFFD)))
        << boxText.toStdString();
    // A file read but not a game says the game goes on; one not read names it.
    EXPECT_TRUE(boxText.contains(
        c.kind == Kind::File ? QStringLiteral("今のゲームはそのまま続きます") : path))
        << boxText.toStdString();
    EXPECT_EQ(Board(), before);
    EXPECT_EQ(game().record.Played(), record);
    EXPECT_EQ(game().inputEnabled.load(), 1);
  }
  CloseMainWindow();
}

TEST_F(RecordCommandTest, TheHintMarksTheRoutinesCellAndNamesItInTheStatusBar) {
  Start();
  PlayAHumanMove();
  const Cells before = Board();
  ASSERT_TRUE(SpinUntil([&] { return commands().actionHint->isEnabled(); }));
  commands().actionHint->trigger();
  ASSERT_TRUE(WaitForHuman());
  CCorvaneView* view = app->mainFrame()->view();
  ASSERT_TRUE(SpinUntil([&] { return view->HintMarkShown(); }));
  int32_t x = -1;
  int32_t y = -1;
  ASSERT_NE(app->document()->engine().CPUThink(CellCode(Cell::Black), &x, &y), OTH_ILLEGAL);
  EXPECT_EQ(Pane(StatusPane::Message),
            QStringLiteral("ヒント: ") + QString::fromStdString(SquareNameUpper(x, y)));
  EXPECT_EQ(Board(), before);
  CloseMainWindow();
}

TEST_F(RecordCommandTest, WithoutARoutineOnlyTheRecordWindowIsOffered) {
  WriteSettings(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config><username>YOU</username>"
      "<cursor>1</cursor><animation>0</animation><sound>0</sound><cpupoint>0</cpupoint>"
      "<gamespeed>1</gamespeed><flipspeed>1</flipspeed>"
      "<thinkdll>/nonexistent/nothing.so</thinkdll></config>\n");
  ModalScript script;
  script.Then(Accept());  // the library's warning
  ASSERT_TRUE(app->InitInstance());
  ASSERT_TRUE(SpinUntil([&] { return script.Pending() == 0; }));
  SpinFor(200);
  ASSERT_EQ(game().engineReady.load(), 0);
  RecordCommands& record = commands();
  for (QAction* action : {record.actionTakeBack, record.actionReplay, record.actionCopy,
                          record.actionSave, record.actionOpen, record.actionHint}) {
    EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
  }
  EXPECT_TRUE(record.actionShowRecord->isEnabled());
  // Opening a file needs the routine to check its moves: nothing happens.
  const QString path = folder_.filePath(QStringLiteral("game.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("f5d6");
  file.close();
  EXPECT_FALSE(record.OpenFrom(path));
  EXPECT_TRUE(game().record.Played().empty());
  CloseMainWindow();
}

}  // namespace
