// SPDX-License-Identifier: MIT
// The board as screen readers see it, asked through Qt's accessibility.
#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <vector>

#include <gtest/gtest.h>

#include "AccessibilityEvents.h"
#include "ViewTestSupport.h"
#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "game/GameSettings.h"
#include "view/CCorvaneView.h"
#include "view/SpokenNotice.h"

namespace {

QString ExpectedName(const Board& cells, int index) {
  const char* const contents[] = {"空き", "黒", "白"};
  return QStringLiteral("%1%2 %3")
      .arg(QChar(u'A' + index % 8))
      .arg(index / 8 + 1)
      .arg(QString::fromUtf8(contents[cells[index]]));
}

class BoardAccessibility : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadBasemind(engine_);
    engine_.GameReset(1);
    game_.engineReady.store(1);
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    board_ = QAccessible::queryAccessibleInterface(&view_);
    ASSERT_NE(board_, nullptr);
  }

  // Every cell's name as the board interface gives it.
  void ExpectNames(const Board& cells) {
    ASSERT_EQ(board_->childCount(), 64);
    for (int i = 0; i < 64; ++i) {
      QAccessibleInterface* cell = board_->child(i);
      ASSERT_NE(cell, nullptr) << i;
      EXPECT_EQ(cell->text(QAccessible::Name), ExpectedName(cells, i));
    }
  }

  CGame game_;
  GameSettings settings_;
  EngineBinding engine_;
  CCorvaneView view_{game_, engine_, settings_};
  QAccessibleInterface* board_ = nullptr;
};

TEST_F(BoardAccessibility, EachCellIsNamedByItsCoordinateAndWhatItHolds) {
  EXPECT_EQ(board_->text(QAccessible::Name), QStringLiteral("盤面"));
  ExpectNames(StartBoard());
  // Black D3, white C3: the names follow the moves played.
  ASSERT_NE(engine_.BoardWrite(1, 3, 2), OTH_ILLEGAL);
  ASSERT_NE(engine_.BoardWrite(2, 2, 2), OTH_ILLEGAL);
  ExpectNames(BoardFromRows({"........", "........", "..WB....", "...WB...", "...BW...", "........",
                             "........", "........"}));
  EXPECT_EQ(board_->child(8 * 2 + 3)->text(QAccessible::Name), QStringLiteral("D3 黒"));

  // A probe is no move: nothing changes.
  EXPECT_TRUE(engine_.Probe(1, 1, 2));
  EXPECT_EQ(board_->child(8 * 2 + 1)->text(QAccessible::Name), QStringLiteral("B3 空き"));

  // With no routine bound the board holds nothing.
  game_.engineReady.store(0);
  ExpectNames(Board{});
}

TEST_F(BoardAccessibility, TheCellsAreChildrenOfTheBoardAtTheirPlaceOnScreen) {
  for (int i = 0; i < 64; ++i) {
    SCOPED_TRACE(i);
    QAccessibleInterface* cell = board_->child(i);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell, board_->child(i)) << "asked again, the same cell";
    EXPECT_EQ(cell->parent(), board_);
    EXPECT_EQ(board_->indexOfChild(cell), i);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    const QRect expected(view_.mapToGlobal(QPoint(32 + 32 * (i % 8), 32 + 32 * (i / 8))),
                         QSize(32, 32));
    EXPECT_EQ(cell->rect(), expected);
    EXPECT_EQ(board_->childAt(expected.center().x(), expected.center().y()), cell);
  }
  const QPoint frame = view_.mapToGlobal(QPoint(10, 10));
  EXPECT_EQ(board_->childAt(frame.x(), frame.y()), nullptr);
  EXPECT_EQ(board_->child(64), nullptr);
  EXPECT_EQ(board_->child(-1), nullptr);
}

TEST_F(BoardAccessibility, TheCurrentCellIsTheFocusedOneWhileTheBoardHasTheFocus) {
  view_.setFocusPolicy(Qt::StrongFocus);
  game_.cursorX.store(5);
  game_.cursorY.store(4);
  EXPECT_EQ(board_->focusChild(), nullptr) << "the board has no focus yet";
  view_.activateWindow();
  view_.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view_));
  ASSERT_TRUE(view_.hasFocus());
  QAccessibleInterface* focused = board_->focusChild();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(board_->indexOfChild(focused), 8 * 4 + 5);
  EXPECT_TRUE(focused->state().focused);
  EXPECT_FALSE(board_->child(0)->state().focused);
  // Off the board (the computer's pass leaves -1, -1) nothing is focused.
  game_.cursorX.store(-1);
  game_.cursorY.store(-1);
  EXPECT_EQ(board_->focusChild(), nullptr);
}

TEST_F(BoardAccessibility, TheBoardIsAnEightByEightTableWithLabelledRowsAndColumns) {
  EXPECT_EQ(board_->role(), QAccessible::Table);
  QAccessibleTableInterface* table = board_->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 8);
  EXPECT_EQ(table->columnCount(), 8);
  EXPECT_EQ(table->cellAt(8, 0), nullptr);
  EXPECT_EQ(table->cellAt(0, -1), nullptr);
  for (int line = 0; line < 8; ++line) {
    EXPECT_EQ(table->rowDescription(line), QString::number(line + 1));
    EXPECT_EQ(table->columnDescription(line), QString(QChar(u'A' + line)));
  }
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      SCOPED_TRACE(8 * row + column);
      QAccessibleInterface* cell = table->cellAt(row, column);
      ASSERT_EQ(cell, board_->child(8 * row + column));
      QAccessibleTableCellInterface* place = cell->tableCellInterface();
      ASSERT_NE(place, nullptr);
      EXPECT_EQ(place->rowIndex(), row);
      EXPECT_EQ(place->columnIndex(), column);
      EXPECT_EQ(place->rowExtent(), 1);
      EXPECT_EQ(place->columnExtent(), 1);
      EXPECT_EQ(place->table(), board_);
      const QList<QAccessibleInterface*> rowHeaders = place->rowHeaderCells();
      const QList<QAccessibleInterface*> columnHeaders = place->columnHeaderCells();
      ASSERT_EQ(rowHeaders.size(), 1);
      ASSERT_EQ(columnHeaders.size(), 1);
      EXPECT_EQ(rowHeaders[0]->role(), QAccessible::RowHeader);
      EXPECT_EQ(columnHeaders[0]->role(), QAccessible::ColumnHeader);
      EXPECT_EQ(rowHeaders[0]->text(QAccessible::Name), QString::number(row + 1));
      EXPECT_EQ(columnHeaders[0]->text(QAccessible::Name), QString(QChar(u'A' + column)));
      EXPECT_EQ(rowHeaders[0]->parent(), board_);
      // Cell name and headers agree: "D3" is column D, row 3.
      EXPECT_TRUE(cell->text(QAccessible::Name)
                      .startsWith(columnHeaders[0]->text(QAccessible::Name) +
                                  rowHeaders[0]->text(QAccessible::Name)));
    }
  }
}

TEST_F(BoardAccessibility, TheDescriptionSaysWhereTheHumanMayPlayNow) {
  const auto playable = [this] {
    std::vector<QString> cells;
    for (int i = 0; i < 64; ++i) {
      const QString description = board_->child(i)->text(QAccessible::Description);
      if (!description.isEmpty()) {
        EXPECT_EQ(description, QStringLiteral("打てます")) << i;
        cells.push_back(board_->child(i)->text(QAccessible::Name));
      }
    }
    return cells;
  };
  // While the game thread has the game, the routine is not asked.
  EXPECT_TRUE(playable().empty());
  game_.inputEnabled.store(1);
  EXPECT_EQ(playable(), (std::vector<QString>{"D3 空き", "C4 空き", "F5 空き", "E6 空き"}));
  game_.humanColor.store(Cell::White);
  EXPECT_EQ(playable(), (std::vector<QString>{"E3 空き", "F4 空き", "C5 空き", "D6 空き"}));
  // The probes leave the position as it was.
  ExpectNames(StartBoard());
  game_.engineReady.store(0);
  EXPECT_TRUE(playable().empty());
}

TEST_F(BoardAccessibility, EveryCellThatChangesTellsItsNewName) {
  AccessibilityEvents events(&view_);
  view_.repaint();
  events.Clear();
  ASSERT_NE(engine_.BoardWrite(1, 3, 2), OTH_ILLEGAL);  // black D3 turns D4
  view_.repaint();
  using Seen = AccessibilityEvents::Seen;
  EXPECT_EQ(events.Of(QAccessible::NameChanged),
            (std::vector<Seen>{{QAccessible::NameChanged, 8 * 2 + 3, {}},
                               {QAccessible::NameChanged, 8 * 3 + 3, {}}}));
  events.Clear();
  view_.repaint();  // nothing changed since
  EXPECT_TRUE(events.Of(QAccessible::NameChanged).empty());
}

// A sentence is said by the notice in the status bar: a notification
// screen readers see appear with the sentence as its name, every time,
// while nothing is drawn, the focus stays on the cell and no cell's
// description changes.
TEST_F(BoardAccessibility, AnAnnouncementIsANotificationThatAppearsEachTime) {
  QWidget bar;
  SpokenNotice* notice = new SpokenNotice(&bar);
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  view_.SetSpokenNotice(notice);
  view_.setFocus();
  game_.inputEnabled.store(1);
  game_.cursorX.store(3);
  game_.cursorY.store(2);
  AccessibilityEvents events(&view_);
  view_.Announce(QStringLiteral("そこには置けません"));
  view_.Announce(QStringLiteral("そこには置けません"));
  view_.Announce(QStringLiteral("相手は思考中です"));
  EXPECT_EQ(events.Spoken(), (std::vector<QString>{QStringLiteral("そこには置けません"),
                                                   QStringLiteral("そこには置けません"),
                                                   QStringLiteral("相手は思考中です")}));
  EXPECT_TRUE(events.Of(QAccessible::DescriptionChanged).empty());
  EXPECT_TRUE(events.Of(QAccessible::Focus).empty());
  EXPECT_EQ(board_->child(8 * 2 + 3)->text(QAccessible::Description), QStringLiteral("打てます"));

  // Sentences close together come from different notifications (a screen
  // reader may drop an appearance that a later one of the same object
  // overtakes); only the latest is shown, in the notice in the bar.
  const auto& all = events.All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NE(all[0].notification, all[1].notification);
  EXPECT_NE(all[1].notification, all[2].notification);
  QAccessibleInterface* voices = QAccessible::queryAccessibleInterface(notice);
  ASSERT_NE(voices, nullptr);
  EXPECT_EQ(voices->parent()->object(), &bar);
  QStringList shown;
  for (int i = 0; i < voices->childCount(); ++i) {
    QAccessibleInterface* said = voices->child(i);
    EXPECT_EQ(said->role(), QAccessible::Notification);
    EXPECT_FALSE(said->state().focusable);
    if (!said->state().invisible) shown << said->text(QAccessible::Name);
  }
  EXPECT_EQ(shown, QStringList{QStringLiteral("相手は思考中です")});
  EXPECT_FALSE(notice->isVisible()) << "the notice is never drawn";
  EXPECT_EQ(view_.Announcement(), QStringLiteral("相手は思考中です"));
  view_.SetSpokenNotice(nullptr);
}

// The 検討 menu's values: in the playable cells' descriptions, one change
// event for each cell whose value came, changed or went, and no sentence on
// the board for them.
TEST_F(BoardAccessibility, CandidateValuesAreReadInTheCellsAndEachChangeIsToldOnce) {
  game_.inputEnabled.store(1);
  game_.cursorX.store(0);
  game_.cursorY.store(0);
  const int d3 = 8 * 2 + 3;
  const int c4 = 8 * 3 + 2;
  const int f5 = 8 * 4 + 5;
  const int e6 = 8 * 5 + 4;
  const auto description = [this](int index) {
    return board_->child(index)->text(QAccessible::Description);
  };
  const auto told = [](const AccessibilityEvents& events) {
    std::vector<int> cells;
    for (const auto& seen : events.Of(QAccessible::DescriptionChanged)) cells.push_back(seen.child);
    return cells;
  };
  struct Step {
    const char* name;
    std::vector<CCorvaneView::CandidateMark> marks;
    std::vector<int> told;
    std::vector<QString> descriptions;  // D3, C4, F5, E6
  };
  const Step steps[] = {
      {"the first values",
       {{3, 2, "+2", true}, {2, 3, "-1", false}},
       {d3, c4},
       {"打てます、評価 +2", "打てます、評価 -1", "打てます", "打てます"}},
      {"one more, one changed",
       {{3, 2, "+2", true}, {2, 3, "+3", true}, {5, 4, "0", false}},
       {c4, f5},
       {"打てます、評価 +2", "打てます、評価 +3", "打てます、評価 0", "打てます"}},
      {"the same again", {{3, 2, "+2", true}, {2, 3, "+3", true}, {5, 4, "0", false}}, {}, {}},
      {"all gone", {}, {d3, c4, f5}, {"打てます", "打てます", "打てます", "打てます"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    AccessibilityEvents events(&view_);
    view_.SetCandidateMarks(step.marks);
    EXPECT_EQ(told(events), step.told);
    const int cells[] = {d3, c4, f5, e6};
    for (std::size_t i = 0; i < step.descriptions.size(); ++i) {
      EXPECT_EQ(description(cells[i]), step.descriptions[i]);
    }
  }

  // An announcement does not hold back the value of the cell the player is
  // on.
  game_.cursorX.store(3);
  game_.cursorY.store(2);
  view_.Announce(QStringLiteral("あなたの番です。"));
  AccessibilityEvents events(&view_);
  view_.SetCandidateMarks({{3, 2, "+2", true}, {2, 3, "-1", false}});
  EXPECT_EQ(told(events), (std::vector<int>{d3, c4}));
  EXPECT_EQ(description(d3), QStringLiteral("打てます、評価 +2"));
  // Values are only of the human's turn.
  game_.inputEnabled.store(0);
  EXPECT_EQ(description(c4), QString());
}

}  // namespace
