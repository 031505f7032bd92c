// SPDX-License-Identifier: MIT
// The record window as a screen reader reads it, through Qt's
// accessibility: every row of the list (the current move and the moves taken
// back said in words, not by a mark or a grey) and every row of the review's
// table with its values, in both languages of the program.
#include <QAccessible>
#include <QListWidget>
#include <QTranslator>
#include <QTreeWidget>
#include <memory>

#include <gtest/gtest.h>

#include "analysis/GameReview.h"
#include "record/RecordWindow.h"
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

struct Language {
  InterfaceLanguage language;
  QStringList list;
  QStringList review;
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
        "3 | 黒 | パス |  |  |  | ", "4 | 黒 | E6 | -4 | F5 | +8 | 12、大悪手"}},
      {InterfaceLanguage::English,
       {"1. Black D3", "2. White C5", "3. Black pass, current move", "4. Black E6, taken back"},
       {"1 | Black | D3 | +3 | D3 | +3 | 0", "2 | White | C5 | -6 | C3 | -1 | 5, mistake",
        "3 | Black | pass |  |  |  | ", "4 | Black | E6 | -4 | F5 | +8 | 12, blunder"}},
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
    QCoreApplication::removeTranslator(translator.get());
  }
}

}  // namespace
