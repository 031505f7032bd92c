// SPDX-License-Identifier: MIT
// The way back through the game in the real program: a row of the record
// window shows its position on the board, the keys step through the game,
// a click on the board brings the game back, and "ここから打つ" continues
// the game from the position shown.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "AppFixture.h"
#include "game/CGame.h"
#include "record/RecordCommands.h"
#include "record/RecordWindow.h"
#include "record/ReviewGraph.h"
#include "shell/CCorvaneDoc.h"
#include "shell/CMainFrame.h"
#include "shell/statusbar/StatusBar.h"
#include "view/CCorvaneView.h"

namespace {

class RecordNavigationTest : public AppFixture {
 protected:
  CGame& game() { return app->document()->game(); }
  RecordCommands& commands() { return *app->mainFrame()->recordCommands(); }
  CCorvaneView& view() { return *app->mainFrame()->view(); }
  QString Message() { return app->mainFrame()->statusBarPanes()->PaneText(StatusPane::Message); }
  // A game of three turns with the record window open.
  RecordWindow* StartWithRecord() {
    StartQuickGame();
    for (int i = 0; i < 3; ++i) PlayAHumanMove();
    commands().actionShowRecord->trigger();
    RecordWindow* window = commands().recordWindow();
    EXPECT_NE(window, nullptr);
    return window;
  }
  static void ClickRow(QListWidget* list, int row) {
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }
  static void Key(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }
  // Until the board shows the position after `moves` (-1: the game), the
  // human may play again and the record window has followed (its refresh
  // comes after the game thread's change).
  bool Shows(int32_t moves) {
    return SpinUntil([&] {
      const RecordWindow* window = commands().recordWindow();
      return game().pastMoves.load() == moves && game().inputEnabled.load() == 1 &&
             (window == nullptr || window->pastNote()->isVisible() == (moves >= 0));
    });
  }
};

TEST_F(RecordNavigationTest, RowsAndKeysShowPastPositionsAndTheGameStaysAsItIs) {
  RecordWindow* window = StartWithRecord();
  ASSERT_NE(window, nullptr);
  QListWidget* list = window->list();
  ASSERT_EQ(list->count(), 6);
  const std::vector<RecordedMove> played = game().record.Played();
  const QImage live = view().ComposeBoardImage();
  EXPECT_FALSE(window->playFromHereButton()->isEnabled());
  EXPECT_FALSE(window->pastNote()->isVisible());

  ClickRow(list, 1);
  ASSERT_TRUE(Shows(2));
  EXPECT_TRUE(Message().startsWith(QStringLiteral("過去の局面: 2手目のあと")))
      << Message().toStdString();
  EXPECT_TRUE(window->pastNote()->isVisible());
  EXPECT_TRUE(window->playFromHereButton()->isEnabled());
  EXPECT_EQ(list->currentRow(), 1);
  const QImage afterTwo = view().ComposeBoardImage();
  EXPECT_NE(afterTwo, live);
  EXPECT_EQ(game().record.Played(), played) << "the game is not changed";
  EXPECT_FALSE(commands().actionReplay->isEnabled());

  // ← one move back, → one on, Home the start, End the game as it stands.
  struct Step {
    Qt::Key key;
    int32_t shown;
    int row;
  };
  for (const Step& step :
       {Step{Qt::Key_Left, 1, 0}, Step{Qt::Key_Right, 2, 1}, Step{Qt::Key_Down, 3, 2},
        Step{Qt::Key_Home, 0, -1}, Step{Qt::Key_Up, 0, -1}, Step{Qt::Key_End, -1, 5}}) {
    SCOPED_TRACE(step.shown);
    Key(list, step.key);
    ASSERT_TRUE(Shows(step.shown));
    EXPECT_EQ(list->currentRow(), step.row);
  }
  EXPECT_EQ(view().ComposeBoardImage(), live) << "the game's own picture, as before";
  EXPECT_FALSE(window->pastNote()->isVisible());
  EXPECT_EQ(Message(), QString());
  CloseMainWindow();
}

TEST_F(RecordNavigationTest, AClickOnTheBoardBringsTheGameBackWithoutAMove) {
  RecordWindow* window = StartWithRecord();
  ASSERT_NE(window, nullptr);
  const std::vector<RecordedMove> played = game().record.Played();
  const QImage live = view().ComposeBoardImage();
  ClickRow(window->list(), 0);
  ASSERT_TRUE(Shows(1));
  // A click on any cell: the game comes back; the move is not played.
  const QPointF at(32 + 16, 32 + 16);
  QMouseEvent press(QEvent::MouseButtonPress, at, view().mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&view(), &press);
  ASSERT_TRUE(Shows(-1));
  EXPECT_EQ(game().record.Played(), played);
  EXPECT_EQ(view().ComposeBoardImage(), live);
  // The list follows with the window's next refresh.
  EXPECT_TRUE(SpinUntil([&] { return window->list()->currentRow() == 5; }));
  CloseMainWindow();
}

TEST_F(RecordNavigationTest, AfterTheEndPastPositionsAreShownAndAClickBringsTheEndBack) {
  StartQuickGame();
  // A whole recorded game: the end, the board closed to moves.
  const QString file = folder_.filePath(QStringLiteral("ended.txt"));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(
        "c4c5f6c3b5g7e3e6c2f3g3a5h8b3f4f2b4f5f7h3a3d2e2e1a6e7d7c1c6g8f1g4d1b6b1d3g6b7f8a7c7"
        "h6a8b2g5g2a1d6h2h5a4d8c8h7e8a2h4b8g1h1\n");
  }
  ASSERT_TRUE(commands().OpenFrom(file));
  ASSERT_TRUE(SpinUntil([&] { return game().gameOver.load() == 1; }));
  commands().actionShowRecord->trigger();
  RecordWindow* window = commands().recordWindow();
  ASSERT_NE(window, nullptr);
  const QImage end = view().ComposeBoardImage();
  const int rows = static_cast<int>(game().record.Played().size());

  Key(window->list(), Qt::Key_Home);
  ASSERT_TRUE(SpinUntil([&] { return game().pastMoves.load() == 0; }));
  Key(window->list(), Qt::Key_Right);
  ASSERT_TRUE(SpinUntil([&] { return game().pastMoves.load() == 1; }));
  EXPECT_EQ(game().gameOver.load(), 1);
  EXPECT_EQ(game().inputEnabled.load(), 0) << "still no move on the ended game";

  const QPointF at(32 + 16, 32 + 16);
  QMouseEvent press(QEvent::MouseButtonPress, at, view().mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&view(), &press);
  ASSERT_TRUE(SpinUntil([&] { return game().pastMoves.load() == -1; }));
  ASSERT_TRUE(SpinUntil([&] { return window->list()->currentRow() == rows - 1; }));
  EXPECT_EQ(view().ComposeBoardImage(), end);
  EXPECT_EQ(static_cast<int>(game().record.Played().size()), rows);
  CloseMainWindow();
}

TEST_F(RecordNavigationTest, PlayFromHereContinuesFromThePositionShown) {
  RecordWindow* window = StartWithRecord();
  ASSERT_NE(window, nullptr);
  const std::vector<RecordedMove> played = game().record.Played();
  ClickRow(window->list(), 1);
  ASSERT_TRUE(Shows(2));
  const QImage past = view().ComposeBoardImage();

  // The shortcut in the record window.
  QTest::keyClick(window->list(), Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(Shows(-1));
  const MoveRecord::Snapshot record = game().record.Take();
  EXPECT_EQ(record.played, std::vector<RecordedMove>(played.begin(), played.begin() + 2));
  EXPECT_EQ(record.takenBack, std::vector<RecordedMove>(played.begin() + 2, played.end()));
  EXPECT_EQ(view().ComposeBoardImage(), past) << "the game now stands where the view stood";
  ASSERT_TRUE(SpinUntil([&] { return commands().actionReplay->isEnabled(); }));
  EXPECT_FALSE(window->playFromHereButton()->isEnabled());
  ASSERT_TRUE(SpinUntil([&] { return window->list()->count() == 6; }));

  // 一手進む plays the moves taken back again; then the button works the same.
  commands().actionReplay->trigger();
  ASSERT_TRUE(WaitForHuman());
  EXPECT_EQ(game().record.Played().size(), 4u);
  // A row clicked before the list shows the replay would be taken back by
  // that refresh, as the player would see; click once it is there.
  ASSERT_TRUE(SpinUntil([&] { return window->list()->currentRow() == 3; }));
  ClickRow(window->list(), 1);
  ASSERT_TRUE(Shows(2));
  window->playFromHereButton()->click();
  ASSERT_TRUE(Shows(-1));
  EXPECT_EQ(game().record.Take().takenBack,
            std::vector<RecordedMove>(played.begin() + 2, played.end()));
  CloseMainWindow();
}

TEST_F(RecordNavigationTest, AfterAReviewTheGraphAndTheTableLeadToThePositions) {
  RecordWindow* window = StartWithRecord();
  ASSERT_NE(window, nullptr);
  QTest::keySequence(app->mainFrame(), QKeySequence(Qt::CTRL | Qt::Key_R));
  ReviewGraph* graph = window->graph();
  ASSERT_TRUE(SpinUntil([&] { return window->ShowsTable() && graph->isVisible(); }));
  EXPECT_EQ(graph->Current(), 6) << "the game's own position: the last move";

  // A click on the graph's third point: the position after move 3, its row
  // chosen in the table and the marker there.
  QTest::mouseClick(graph, Qt::LeftButton, {}, graph->PointOf(2).toPoint());
  ASSERT_TRUE(Shows(3));
  EXPECT_EQ(window->table()->indexOfTopLevelItem(window->table()->currentItem()), 2);
  EXPECT_EQ(graph->Current(), 3);

  // A row of the table: the marker follows.
  QTreeWidgetItem* first = window->table()->topLevelItem(0);
  QTest::mouseClick(window->table()->viewport(), Qt::LeftButton, {},
                    window->table()->visualItemRect(first).center());
  ASSERT_TRUE(Shows(1));
  EXPECT_EQ(graph->Current(), 1);
  EXPECT_TRUE(window->ShowsTable()) << "the review stays while the game is unchanged";
  CloseMainWindow();
}

}  // namespace
