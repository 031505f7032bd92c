// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

class QObject;
class QWindow;

// A part of a widget that screen readers see as a child of the widget's
// accessible object (a board cell, a point of a graph): no object of its
// own and no children; it lives as long as the widget's accessible object,
// which answers for it. Subclasses give its text, place, role and state.
class AccessiblePart : public QAccessibleInterface {
 public:
  explicit AccessiblePart(const QAccessibleWidget* owner) : owner_(owner) {}

  bool isValid() const override { return owner_->isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return owner_->window(); }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(owner_->object());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 private:
  const QAccessibleWidget* owner_;
};
