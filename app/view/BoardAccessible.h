// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <cstdint>

class CCorvaneView;
class QObject;
class QString;

// The board as screen readers see it: the board view with one child per
// cell, row by row (index 8y + x), each named after its coordinate and what
// it holds, "D3 黒", "D3 白" or "D3 空き". The current cell is the focused
// child while the board has the keyboard focus.
class BoardAccessible : public QAccessibleWidget {
 public:
  explicit BoardAccessible(CCorvaneView* view);
  ~BoardAccessible() override;

  // Makes Qt's accessibility use this class for the board view. Once per
  // process; later calls do nothing.
  static void Install();

  QString text(QAccessible::Text kind) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  CCorvaneView* view() const;
  // "D3 黒" and the like; the board is read as it stands after the last real
  // change, so a search in progress is never waited for.
  QString CellName(int32_t index) const;
  QRect CellRect(int32_t index) const;  // in screen coordinates
  bool IsCurrentCell(int32_t index) const;

 private:
  mutable QHash<int, QAccessible::Id> cells_;  // created on first use
};
