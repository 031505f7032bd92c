// SPDX-License-Identifier: MIT
#include "record/ReviewGraphAccessible.h"

#include <QCoreApplication>
#include <QRect>

#include "record/ReviewGraph.h"
#include "view/AccessibleFactory.h"
#include "view/AccessiblePart.h"

namespace {

// One point of the graph: its words and where it is drawn, asked of the
// graph each time.
class PointAccessible final : public AccessiblePart {
 public:
  PointAccessible(const ReviewGraphAccessible* chart, int index)
      : AccessiblePart(chart), chart_(chart), index_(index) {}

  bool isValid() const override {
    return AccessiblePart::isValid() &&
           static_cast<std::size_t>(index_) < chart_->graph()->MoveCount();
  }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name || !isValid()) return QString();
    return chart_->graph()->PointText(static_cast<std::size_t>(index_));
  }
  QRect rect() const override {
    if (!isValid()) return QRect();
    const ReviewGraph* graph = chart_->graph();
    const QPoint at = graph->PointOf(static_cast<std::size_t>(index_)).toPoint();
    return QRect(graph->mapToGlobal(at) - QPoint(4, 4), QSize(9, 9));
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.selectable = true;
    state.selected = isValid() && chart_->graph()->Current() == index_ + 1;
    return state;
  }

 private:
  const ReviewGraphAccessible* chart_;
  int index_;
};

}  // namespace

ReviewGraphAccessible::ReviewGraphAccessible(ReviewGraph* graph)
    : QAccessibleWidget(graph, QAccessible::Chart) {}

ReviewGraphAccessible::~ReviewGraphAccessible() {
  for (QAccessible::Id id : std::as_const(points_)) {
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }
}

void ReviewGraphAccessible::Install() {
  InstallAccessibleFor<ReviewGraph, ReviewGraphAccessible>();
}

ReviewGraph* ReviewGraphAccessible::graph() const {
  return static_cast<ReviewGraph*>(widget());
}

QString ReviewGraphAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Description) {
    return QCoreApplication::translate("ReviewGraph",
                                       "黒から見た一手ごとの評価（プラスなら黒が良い）");
  }
  return QAccessibleWidget::text(kind);
}

int ReviewGraphAccessible::childCount() const {
  return static_cast<int>(graph()->MoveCount());
}

QAccessibleInterface* ReviewGraphAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  while (points_.size() <= index) points_.append(0);
  if (points_[index] == 0) {
    points_[index] = QAccessible::registerAccessibleInterface(new PointAccessible(this, index));
  }
  return QAccessible::accessibleInterface(points_[index]);
}

int ReviewGraphAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr) return -1;
  const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
  const int index = static_cast<int>(points_.indexOf(id));
  return index < childCount() ? index : -1;
}
