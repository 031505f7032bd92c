// SPDX-License-Identifier: MIT
// The record window as a screen reader reads it, through Qt's
// accessibility: every row of the list (the current move and the moves taken
// back said in words, not by a mark or a grey) and every row of the review's
// table with its values, and the review's graph point by point, in both
// languages of the program.
#include <QAccessible>
#include <QListWidget>
#include <QTranslator>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "AccessibilityEvents.h"
#include "analysis/GameReview.h"
#include "record/RecordWindow.h"
#include "record/ReviewGraph.h"
#include "shell/InterfaceLanguage.h"

namespace {

// Each row as the accessibility interface gives it, its cells' names joined
// by " | ".
QStringList Rows(QWidget* view) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
  EXPECT_NE(accessible, nullptr);
  QAccessibleTableInterface* table = accessible ? accessible->tableInterface() : nullptr;
  EXPECT_NE(table, nullptr);
  if (table == nullptr) return {};
  QStringList rows;
  for (int row = 0; row < table->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column) {
      QAccessibleInterface* cell = table->cellAt(row, column);
      cells << (cell != nullptr ? cell->text(QAccessible::Name) : QStringLiteral("<none>"));
    }
    rows << cells.join(QStringLiteral(" | "));
  }
  return rows;
}

// The graph's points as the accessibility interface gives them, the
// selected one (the position shown) marked with "*".
QStringList Points(QWidget* graph) {
  QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(graph);
  EXPECT_NE(chart, nullptr);
  if (chart == nullptr) return {};
  EXPECT_EQ(chart->role(), QAccessible::Chart);
  QStringList points;
  for (int i = 0; i < chart->childCount(); ++i) {
    QAccessibleInterface* point = chart->child(i);
    EXPECT_EQ(point->parent()->object(), graph);
    EXPECT_EQ(chart->indexOfChild(point), i);
    points << point->text(QAccessible::Name) + (point->state().selected ? "*" : "");
  }
  return points;
}

struct Language {
  InterfaceLanguage language;
  QStringList list;
  QStringList review;
  // The graph: its name and description, then its points.
  QStringList graph;
  QStringList points;
};

TEST(RecordAccessibility, EveryRowReadsWithItsMoveAndValuesInEachLanguage) {
  const RecordedMove d3{Cell::Black, 3, 2};
  const RecordedMove c5{Cell::White, 2, 4};
  const RecordedMove e6{Cell::Black, 4, 5};
  MoveRecord::Snapshot record;
  record.played = {d3, c5, RecordedMove::Pass(Cell::Black)};
  record.takenBack = {e6};
  // D3 the best, C5 a mistake (loss 5), the pass unvalued; then a blunder.
  const std::vector<ReviewedMove> review = {
      {d3, true, 3, {3, 2, 3}},
      {c5, true, -6, {2, 2, -1}},
      {RecordedMove::Pass(Cell::Black), false, 0, {}},
      {e6, true, -4, {5, 4, 8}},
  };
  const Language languages[] = {
      {InterfaceLanguage::Japanese,
       {"1. 黒 D3", "2. 白 C5", "3. 黒 パス、現在の手", "4. 黒 E6、取り消した手"},
       {"1 | 黒 | D3 | +3 | D3 | +3 | 0", "2 | 白 | C5 | -6 | C3 | -1 | 5、悪手",
        "3 | 黒 | パス |  |  |  | ", "4 | 黒 | E6 | -4 | F5 | +8 | 12、大悪手"},
       {"評価のグラフ", "黒から見た一手ごとの評価（プラスなら黒が良い）"},
       {"1手目 黒 D3 +3", "2手目 白 C5 +6*", "3手目 黒 パス", "4手目 黒 E6 -4"}},
      {InterfaceLanguage::English,
       {"1. Black D3", "2. White C5", "3. Black pass, current move", "4. Black E6, taken back"},
       {"1 | Black | D3 | +3 | D3 | +3 | 0", "2 | White | C5 | -6 | C3 | -1 | 5, mistake",
        "3 | Black | pass |  |  |  | ", "4 | Black | E6 | -4 | F5 | +8 | 12, blunder"},
       {"Graph of the values", "Each move's value from black's side (plus: black is better)"},
       {"Move 1, Black D3 +3", "Move 2, White C5 +6*", "Move 3, Black pass",
        "Move 4, Black E6 -4"}},
  };
  for (const Language& language : languages) {
    SCOPED_TRACE(language.language == InterfaceLanguage::English ? "English" : "Japanese");
    auto translator = std::make_unique<QTranslator>();
    if (language.language == InterfaceLanguage::English) {
      ASSERT_TRUE(InstallLanguage(language.language, *translator));
    }
    RecordWindow window(nullptr);
    window.Show(record);
    QStringList list = Rows(window.list());
    // The mark of the current move is for the eye; the words are what is read.
    EXPECT_EQ(list, language.list);

    window.ShowReview(review, QStringLiteral("石"));
    EXPECT_EQ(Rows(window.table()), language.review);

    // The graph in words, seen from black's side as it is drawn (white's
    // -6 is black's +6), the point of the position shown selected.
    ReviewGraph* graph = window.graph();
    {
      // Screen readers are told which point stopped and which started
      // being the selected one.
      AccessibilityEvents told(graph);
      graph->SetCurrent(2);
      std::vector<int> points;
      for (const auto& seen : told.Of(QAccessible::StateChanged)) points.push_back(seen.child);
      EXPECT_EQ(points, (std::vector<int>{2, 1}));
    }
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(graph);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ((QStringList{chart->text(QAccessible::Name), chart->text(QAccessible::Description)}),
              language.graph);
    EXPECT_EQ(Points(graph), language.points);
    // A shorter review: the points follow, the ones gone read nothing.
    QAccessibleInterface* last = chart->child(3);
    graph->SetReview({review.begin(), review.begin() + 2});
    EXPECT_EQ(Points(graph), language.points.mid(0, 2));
    EXPECT_FALSE(last->isValid());
    QCoreApplication::removeTranslator(translator.get());
  }
}

}  // namespace
