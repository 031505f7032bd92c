// SPDX-License-Identifier: MIT
// The menu 検討 in the real program: its place between 棋譜 and ヘルプ, the
// candidate values on the board following the game (equal to what a copy of
// the routine gives for the position), the picture unchanged once they are
// off, and the review in the record window.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "AppFixture.h"
#include "ModalScript.h"
#include "analysis/AnalysisCommands.h"
#include "analysis/GameReview.h"
#include "analysis/RoutineCopy.h"
#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "record/RecordCommands.h"
#include "record/RecordWindow.h"
#include "shell/CCorvaneDoc.h"
#include "shell/CMainFrame.h"
#include "shell/config/CConfig.h"
#include "shell/statusbar/StatusBar.h"
#include "view/CCorvaneView.h"

namespace {

class AnalysisCommandTest : public AppFixture {
 protected:
  void Start() {
    StartQuickGame();
    ActivateMainWindow();
  }
  // The shortcuts reach the main window once it is the active one again
  // after the new-game dialog, as a window manager makes it; Qt's offscreen
  // platform may leave the hidden dialog active.
  static void ActivateMainWindow() {
    app->mainFrame()->activateWindow();
    ASSERT_TRUE(SpinUntil([] { return QApplication::activeWindow() == app->mainFrame(); }, 5.0));
  }
  CGame& game() { return app->document()->game(); }
  AnalysisCommands& analysis() { return *app->mainFrame()->analysisCommands(); }
  CCorvaneView& view() { return *app->mainFrame()->view(); }
  // The values a copy of the bound routine gives for the current position.
  std::vector<MoveValue> ExpectedValues() {
    RoutineCopy copy = OpenRoutineCopy(app->document()->engine().LoadedFile());
    EXPECT_TRUE(copy.engine) << copy.failure;
    if (!copy.engine) return {};
    PositionAnalysis position(*copy.engine);
    EXPECT_TRUE(position.SetUp(game().level.load(), game().record.Played()));
    return Analyst::ValueCandidates(
        position, [] { return false; }, nullptr);
  }
  bool MarksMatch(const std::vector<MoveValue>& expected) {
    const std::vector<CCorvaneView::CandidateMark>& marks = view().CandidateMarks();
    if (marks.size() != expected.size() || expected.empty()) return false;
    int32_t best = expected.front().value;
    for (const MoveValue& value : expected) best = std::max(best, value.value);
    for (std::size_t i = 0; i < marks.size(); ++i) {
      if (marks[i].x != expected[i].x || marks[i].y != expected[i].y ||
          marks[i].text != AnalysisCommands::ValueText(expected[i].value) ||
          marks[i].best != (expected[i].value == best)) {
        return false;
      }
    }
    return true;
  }
};

TEST_F(AnalysisCommandTest, CandidateValuesFollowTheGameAndLeaveThePictureAsItWas) {
  Start();
  EXPECT_FALSE(analysis().actionCandidates->isChecked()) << "off by default";
  EXPECT_TRUE(analysis().actionCandidates->isCheckable());
  const QImage plain = view().ComposeBoardImage();
  QTest::keySequence(app->mainFrame(), QKeySequence(Qt::CTRL | Qt::Key_E));
  EXPECT_EQ(app->document()->config().analysis.load(), 1);
  std::vector<MoveValue> expected = ExpectedValues();
  ASSERT_EQ(expected.size(), 4u) << "the four opening moves";
  ASSERT_TRUE(SpinUntil([&] { return MarksMatch(expected); }));
  EXPECT_NE(view().ComposeBoardImage(), plain) << "the digits are drawn";
  // The last value is on the board just before the job reports its end.
  EXPECT_TRUE(SpinUntil([&] {
    return app->mainFrame()
        ->statusBarPanes()
        ->PaneText(StatusPane::Message)
        .startsWith(QStringLiteral("最善 "));
  }));

  // After a move and the reply, the values are those of the new position.
  PlayAHumanMove();
  expected = ExpectedValues();
  ASSERT_TRUE(SpinUntil([&] { return MarksMatch(expected); }));

  QTest::keySequence(app->mainFrame(), QKeySequence(Qt::CTRL | Qt::Key_E));
  EXPECT_EQ(app->document()->config().analysis.load(), 0);
  ASSERT_TRUE(SpinUntil([&] { return view().CandidateMarks().empty(); }));
  const QImage withoutValues = view().ComposeBoardImage();
  view().SetCandidateMarks({});
  EXPECT_EQ(withoutValues, view().ComposeBoardImage());
  // On again, it is kept for the next start.
  QTest::keySequence(app->mainFrame(), QKeySequence(Qt::CTRL | Qt::Key_E));
  CloseMainWindow();
  EXPECT_EQ(SettingsValue("analysis"), "1");
}

TEST_F(AnalysisCommandTest, TheSettingKeptFromTheLastRunShowsTheValuesAtStart) {
  std::string settings = QuickSettings("basemind.so");
  settings.insert(settings.find("</config>"), "<analysis>1</analysis>");
  WriteSettings(settings);
  ModalScript script;
  script.Then(Accept());  // the new-game dialog: black, 普通
  ASSERT_TRUE(app->InitInstance());
  ASSERT_TRUE(SpinUntil([&] { return script.Pending() == 0; }));
  ASSERT_TRUE(WaitForHuman());
  EXPECT_TRUE(analysis().actionCandidates->isChecked());
  const std::vector<MoveValue> expected = ExpectedValues();
  ASSERT_TRUE(SpinUntil([&] { return MarksMatch(expected); }));
  CloseMainWindow();
}

TEST_F(AnalysisCommandTest, TheReviewFillsTheRecordWindowWithEveryMovesLoss) {
  Start();
  for (int i = 0; i < 3; ++i) PlayAHumanMove();
  const std::vector<RecordedMove> played = game().record.Played();
  QTest::keySequence(app->mainFrame(), QKeySequence(Qt::CTRL | Qt::Key_R));
  ASSERT_TRUE(SpinUntil([&] { return analysis().LastReview().size() == played.size(); }));
  RecordWindow* window = app->mainFrame()->recordCommands()->recordWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->ShowsTable());
  ASSERT_EQ(window->table()->topLevelItemCount(), static_cast<int>(played.size()));

  // The same review as a copy of the routine gives.
  RoutineCopy copy = OpenRoutineCopy(app->document()->engine().LoadedFile());
  ASSERT_TRUE(copy.engine);
  PositionAnalysis position(*copy.engine);
  const std::optional<std::vector<ReviewedMove>> review =
      ReviewGame(position, game().level.load(), played, 0, nullptr, [] { return false; });
  ASSERT_TRUE(review.has_value());
  for (std::size_t i = 0; i < review->size(); ++i) {
    const ReviewedMove& move = (*review)[i];
    QTreeWidgetItem* row = window->table()->topLevelItem(static_cast<int>(i));
    EXPECT_EQ(row->text(0), QString::number(i + 1));
    EXPECT_EQ(row->text(6), move.valued
                                ? QString::number(move.Loss()) + RecordWindow::LossMark(move)
                                : QString());
  }
  EXPECT_TRUE(window->totals()->text().contains(QStringLiteral("黒: 損失の合計")));
  EXPECT_TRUE(window->totals()->text().contains(QStringLiteral("評価値"))) << "basemind's scale";

  // The game moves on: the list comes back.
  PlayAHumanMove();
  ASSERT_TRUE(SpinUntil([&] { return !window->ShowsTable(); }));
  CloseMainWindow();
}

TEST_F(AnalysisCommandTest, ThePerfectLineIsShownAndItsNextMovePlayedStepByStep) {
  // A recorded game read up to 18 empty cells, black (the human) to move,
  // against sharpmind, which solves such a position exactly.
  WriteSettings(QuickSettings("sharpmind.so"));
  ModalScript script;
  script.Then(Reject());
  ASSERT_TRUE(app->InitInstance());
  ASSERT_TRUE(SpinUntil([&] { return script.Pending() == 0; }));
  ASSERT_TRUE(WaitForHuman());
  const QString file = folder_.filePath(QStringLiteral("endgame.txt"));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(
        "c4c5f6c3b5g7e3e6c2f3g3a5h8b3f4f2b4f5f7h3a3d2e2e1a6e7d7c1c6g8f1g4d1b6b1d3g6b7f8a7c7h6\n");
  }
  ASSERT_TRUE(app->mainFrame()->recordCommands()->OpenFrom(file));
  ASSERT_TRUE(WaitForHuman());
  const std::vector<RecordedMove> before = game().record.Played();
  ASSERT_EQ(before.size(), 42u);
  EXPECT_FALSE(analysis().actionLineStep->isEnabled()) << "no line shown yet";

  ActivateMainWindow();
  QTest::keySequence(app->mainFrame(), QKeySequence(Qt::CTRL | Qt::Key_P));
  RecordWindow* window = nullptr;
  ASSERT_TRUE(SpinUntil(
      [&] {
        window = app->mainFrame()->recordCommands()->recordWindow();
        return window != nullptr && window->NextLineMove().has_value();
      },
      60.0));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("棋譜 - 最善手順"));
  const int rows = window->table()->topLevelItemCount();
  ASSERT_GE(rows, 18) << "every empty cell filled, passes included";
  for (int row = 0; row < rows; ++row) {
    QTreeWidgetItem* item = window->table()->topLevelItem(row);
    EXPECT_EQ(item->text(0), QString::number(43 + row));
  }
  const RecordedMove first = *window->NextLineMove();
  EXPECT_EQ(first.colour, Cell::Black);
  EXPECT_EQ(window->table()->topLevelItem(0)->text(2),
            QString::fromStdString(SquareNameUpper(first.x, first.y)));
  ASSERT_TRUE(SpinUntil([&] { return analysis().actionLineStep->isEnabled(); }));

  // The step: the line's move is played as the human's, and the computer
  // replies as it always does.
  QTest::keySequence(app->mainFrame(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  ASSERT_TRUE(SpinUntil([&] { return game().record.Played().size() >= 44; }, 60.0));
  ASSERT_TRUE(WaitForHuman() || game().gameOver.load() == 1);
  QApplication::processEvents();
  const std::vector<RecordedMove> after = game().record.Played();
  EXPECT_EQ(after[42], first) << "the line's move, as the human's";
  ASSERT_TRUE(SpinUntil([&] { return window->NextLineMove() != first; }));
  if (window->ShowsTable()) {
    // The computer followed the line: it stays, its next move is the third.
    ASSERT_TRUE(window->NextLineMove().has_value());
    EXPECT_EQ(window->table()->topLevelItem(2)->text(2),
              QString::fromStdString(
                  SquareNameUpper(window->NextLineMove()->x, window->NextLineMove()->y)));
    EXPECT_TRUE(window->table()->topLevelItem(2)->font(0).bold());
  } else {
    // It left the line: the list of moves is back.
    EXPECT_FALSE(window->NextLineMove().has_value());
  }
  CloseMainWindow();
}

TEST_F(AnalysisCommandTest, TheReviewsValuesAreSavedWithTheGameAndShownWhenItOpens) {
  Start();
  for (int i = 0; i < 3; ++i) PlayAHumanMove();
  const std::vector<RecordedMove> played = game().record.Played();
  QTest::keySequence(app->mainFrame(), QKeySequence(Qt::CTRL | Qt::Key_R));
  ASSERT_TRUE(SpinUntil([&] { return analysis().LastReview().size() == played.size(); }));
  const std::vector<ReviewedMove> review = analysis().LastReview();

  RecordCommands& record = *app->mainFrame()->recordCommands();
  const QString path = folder_.filePath(QStringLiteral("reviewed.ggf"));
  ASSERT_TRUE(record.SaveTo(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const ParseOutcome saved = ReadGameText(file.readAll().toStdString());
  ASSERT_FALSE(saved.error);
  ASSERT_EQ(saved.game.evaluations.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(saved.game.evaluations[i],
              review[i].valued ? std::optional<double>(review[i].playedValue) : std::nullopt);
  }

  // Opened again (after the game moved on), the values are in the table.
  PlayAHumanMove();
  RecordWindow* window = record.recordWindow();
  ASSERT_TRUE(SpinUntil([&] { return !window->ShowsTable(); }));
  ASSERT_TRUE(record.OpenFrom(path));
  ASSERT_TRUE(WaitForHuman());
  ASSERT_TRUE(window->isVisible());
  ASSERT_TRUE(window->ShowsTable());
  ASSERT_EQ(window->table()->topLevelItemCount(), static_cast<int>(played.size()));
  for (std::size_t i = 0; i < played.size(); ++i) {
    QTreeWidgetItem* row = window->table()->topLevelItem(static_cast<int>(i));
    EXPECT_EQ(row->text(3),
              review[i].valued ? AnalysisCommands::ValueText(review[i].playedValue) : QString());
    EXPECT_EQ(row->text(4), QString()) << "a file holds no best move";
  }
  // Saved again, the file says the same.
  const QString again = folder_.filePath(QStringLiteral("again.ggf"));
  ASSERT_TRUE(record.SaveTo(again));
  QFile second(again);
  ASSERT_TRUE(second.open(QIODevice::ReadOnly));
  EXPECT_EQ(ReadGameText(second.readAll().toStdString()).game.evaluations, saved.game.evaluations);
  CloseMainWindow();
}

}  // namespace
