// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <cstdint>

class CCorvaneView;
class QObject;
class QString;

// The board as screen readers see it: a table of 8 rows ("1"-"8") by 8
// columns ("A"-"H") whose children are the 64 cells, row by row (index
// 8y + x). Each cell is named after its coordinate and what it holds ("D3
// 黒", "D3 白", "D3 空き"), says in its description whether the human may
// play there now ("打てます"), and has the action "打つ", which plays it as a
// click would. The current cell is the focused child while the board has
// the keyboard focus. What happens in the game is said apart from the
// board (CCorvaneView::Announce).
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit BoardAccessible(CCorvaneView* view);
  ~BoardAccessible() override;

  // Makes Qt's accessibility use this class for the board view. Once per
  // process; later calls do nothing.
  static void Install();

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::Role role() const override;
  QString text(QAccessible::Text kind) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  // The table: 8 x 8 cells, no selection.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // The header cell of a column ("A"-"H") or a row ("1"-"8").
  QAccessibleInterface* ColumnHeader(int column) const;
  QAccessibleInterface* RowHeader(int row) const;

  CCorvaneView* view() const;
  // "D3 黒" and the like; the board is read as it stands after the last real
  // change, so a search in progress is never waited for.
  QString CellName(int32_t index) const;
  // "打てます" where the human may play now ("打てます、評価 +2" while the
  // 検討 menu's values are shown), otherwise empty.
  QString CellDescription(int32_t index) const;
  QRect CellRect(int32_t index) const;  // in screen coordinates
  bool IsCurrentCell(int32_t index) const;

 private:
  QAccessibleInterface* Registered(int key, QAccessibleInterface* (*make)(const BoardAccessible*,
                                                                          int)) const;

  // Cells under their index, column headers under 100 + column, row
  // headers under 200 + row; created on first use.
  mutable QHash<int, QAccessible::Id> parts_;
};
