// SPDX-License-Identifier: MIT
#include "view/BoardAccessible.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "view/AccessibleFactory.h"
#include "view/AccessiblePart.h"
#include "view/CCorvaneView.h"

namespace {

constexpr int kSide = 8;
constexpr int kCells = kSide * kSide;
constexpr int kColumnHeaderKey = 100;
constexpr int kRowHeaderKey = 200;

bool ValidCell(int index) {
  return index >= 0 && index < kCells;
}

bool ValidLine(int line) {
  return line >= 0 && line < kSide;
}

QString ColumnLabel(int column) {
  return QString(QChar(u'A' + column));
}

QString RowLabel(int row) {
  return QString::number(row + 1);
}

QString PlayActionName() {
  return QCoreApplication::translate("CCorvaneView", "打つ");
}

// What the cells and the headers have in common: they belong to the board,
// which answers for them, and have no children.
class BoardPart : public AccessiblePart {
 public:
  explicit BoardPart(const BoardAccessible* board) : AccessiblePart(board), board_(board) {}

 protected:
  const BoardAccessible* board_;
};

// A column or row header: its label and nothing else.
class HeaderAccessible final : public BoardPart {
 public:
  HeaderAccessible(const BoardAccessible* board, bool column, int line)
      : BoardPart(board), column_(column), line_(line) {}

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return QString();
    return column_ ? ColumnLabel(line_) : RowLabel(line_);
  }
  QRect rect() const override {
    // The label on the frame beside the first cell of the line.
    const QRect first = board_->CellRect(column_ ? line_ : kSide * line_);
    return column_ ? first.translated(0, -first.height()) : first.translated(-first.width(), 0);
  }
  QAccessible::Role role() const override {
    return column_ ? QAccessible::ColumnHeader : QAccessible::RowHeader;
  }
  QAccessible::State state() const override { return {}; }

 private:
  bool column_;
  int line_;
};

// One cell of the board. It holds no state of its own: its name, place and
// focus are asked of the board each time. Its actions: "打つ" plays it, and
// Qt's set-focus action makes it the current cell, which is how a screen
// reader's grabFocus reaches it.
class CellAccessible final : public BoardPart,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface {
 public:
  CellAccessible(const BoardAccessible* board, int index) : BoardPart(board), index_(index) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return board_->CellName(index_);
    if (kind == QAccessible::Description) return board_->CellDescription(index_);
    return QString();
  }
  QRect rect() const override { return board_->CellRect(index_); }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.focused = board_->IsCurrentCell(index_) && board_->view()->hasFocus();
    return state;
  }

  // The table cell.
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    return {board_->ColumnHeader(columnIndex())};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    return {board_->RowHeader(rowIndex())};
  }
  int columnIndex() const override { return index_ % kSide; }
  int rowIndex() const override { return index_ / kSide; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // The actions.
  QStringList actionNames() const override { return {PlayActionName(), setFocusAction()}; }
  QString localizedActionName(const QString& name) const override {
    if (name == PlayActionName()) return name;
    return QAccessibleActionInterface::localizedActionName(name);
  }
  QString localizedActionDescription(const QString& name) const override {
    if (name == PlayActionName()) {
      return QCoreApplication::translate("CCorvaneView", "このマスに石を置きます");
    }
    return QAccessibleActionInterface::localizedActionDescription(name);
  }
  void doAction(const QString& name) override {
    if (name == PlayActionName() || name == pressAction()) {
      board_->view()->PlayCellFromAccessibility(columnIndex(), rowIndex());
    } else if (name == setFocusAction()) {
      board_->view()->FocusCellFromAccessibility(columnIndex(), rowIndex());
    }
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == PlayActionName()) return {QStringLiteral("Return")};
    return {};
  }

 private:
  int index_;
};

QAccessibleInterface* MakeCell(const BoardAccessible* board, int index) {
  return new CellAccessible(board, index);
}

QAccessibleInterface* MakeColumnHeader(const BoardAccessible* board, int key) {
  return new HeaderAccessible(board, true, key - kColumnHeaderKey);
}

QAccessibleInterface* MakeRowHeader(const BoardAccessible* board, int key) {
  return new HeaderAccessible(board, false, key - kRowHeaderKey);
}

}  // namespace

BoardAccessible::BoardAccessible(CCorvaneView* view)
    : QAccessibleWidget(view, QAccessible::Table) {}

BoardAccessible::~BoardAccessible() {
  for (QAccessible::Id id : std::as_const(parts_)) QAccessible::deleteAccessibleInterface(id);
}

void BoardAccessible::Install() {
  InstallAccessibleFor<CCorvaneView, BoardAccessible>();
}

CCorvaneView* BoardAccessible::view() const {
  return static_cast<CCorvaneView*>(widget());
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::Role BoardAccessible::role() const {
  return QAccessible::Table;
}

QString BoardAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Name) return QCoreApplication::translate("CCorvaneView", "盤面");
  return QAccessibleWidget::text(kind);
}

int BoardAccessible::childCount() const {
  return kCells;
}

QAccessibleInterface* BoardAccessible::Registered(
    int key, QAccessibleInterface* (*make)(const BoardAccessible*, int)) const {
  auto found = parts_.constFind(key);
  if (found != parts_.constEnd()) return QAccessible::accessibleInterface(*found);
  QAccessibleInterface* part = make(this, key);
  parts_.insert(key, QAccessible::registerAccessibleInterface(part));
  return part;
}

QAccessibleInterface* BoardAccessible::child(int index) const {
  if (!ValidCell(index)) return nullptr;
  return Registered(index, MakeCell);
}

QAccessibleInterface* BoardAccessible::ColumnHeader(int column) const {
  if (!ValidLine(column)) return nullptr;
  return Registered(kColumnHeaderKey + column, MakeColumnHeader);
}

QAccessibleInterface* BoardAccessible::RowHeader(int row) const {
  if (!ValidLine(row)) return nullptr;
  return Registered(kRowHeaderKey + row, MakeRowHeader);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr) return -1;
  const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
  for (auto it = parts_.constBegin(); it != parts_.constEnd(); ++it) {
    if (it.value() == id && ValidCell(it.key())) return it.key();
  }
  return -1;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
  for (int index = 0; index < kCells; ++index) {
    if (CellRect(index).contains(x, y)) return child(index);
  }
  return nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
  if (!view()->hasFocus()) return nullptr;
  const int index = view()->CurrentCellIndex();
  return index >= 0 ? child(index) : nullptr;
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
  if (!ValidLine(row) || !ValidLine(column)) return nullptr;
  return child(kSide * row + column);
}

QString BoardAccessible::columnDescription(int column) const {
  return ValidLine(column) ? ColumnLabel(column) : QString();
}

QString BoardAccessible::rowDescription(int row) const {
  return ValidLine(row) ? RowLabel(row) : QString();
}

int BoardAccessible::columnCount() const {
  return kSide;
}

int BoardAccessible::rowCount() const {
  return kSide;
}

QString BoardAccessible::CellName(int32_t index) const {
  if (!ValidCell(index)) return QString();
  int32_t value = 0;
  if (view()->game().engineReady.load() == 1) {
    value = view()->engine().SettledBoard()[static_cast<std::size_t>(index)];
  }
  const char* content = value == 1   ? QT_TRANSLATE_NOOP("CCorvaneView", "黒")
                        : value == 2 ? QT_TRANSLATE_NOOP("CCorvaneView", "白")
                                     : QT_TRANSLATE_NOOP("CCorvaneView", "空き");
  return QStringLiteral("%1%2 %3")
      .arg(ColumnLabel(index % kSide))
      .arg(index / kSide + 1)
      .arg(QCoreApplication::translate("CCorvaneView", content));
}

QString BoardAccessible::CellDescription(int32_t index) const {
  if (!ValidCell(index)) return QString();
  const int x = index % kSide;
  const int y = index / kSide;
  if (!view()->HumanMayPlay(x, y)) return QString();
  const QString value = view()->CandidateText(x, y);
  if (value.isEmpty()) return QCoreApplication::translate("CCorvaneView", "打てます");
  return QCoreApplication::translate("CCorvaneView", "打てます、評価 %1").arg(value);
}

QRect BoardAccessible::CellRect(int32_t index) const {
  if (!ValidCell(index)) return QRect();
  const QPoint origin = view()->ImageOrigin();
  const QRect picture(origin.x() + 32 + 32 * (index % kSide),
                      origin.y() + 32 + 32 * (index / kSide), 32, 32);
  const QRect local = view()->ViewRect(picture);
  return QRect(view()->mapToGlobal(local.topLeft()), local.size());
}

bool BoardAccessible::IsCurrentCell(int32_t index) const {
  return ValidCell(index) && view()->CurrentCellIndex() == index;
}
