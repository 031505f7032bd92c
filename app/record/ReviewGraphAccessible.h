// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>
#include <QList>

class ReviewGraph;

// The review's graph as screen readers read it: a chart named 評価のグラフ,
// described as seen from black's side, whose children are its points in
// the order of the moves, each read as a line of text ("12手目 黒 D3 +4",
// "13手目 白 パス"); the point of the position the board shows is the
// selected one. Nothing of it is drawn; the graph stays as it paints.
class ReviewGraphAccessible final : public QAccessibleWidget {
 public:
  explicit ReviewGraphAccessible(ReviewGraph* graph);
  ~ReviewGraphAccessible() override;

  // Makes Qt's accessibility use this class for review graphs. Once per
  // process; later calls do nothing.
  static void Install();

  QString text(QAccessible::Text kind) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

  ReviewGraph* graph() const;

 private:
  // The points asked for so far, under their index; each asks the graph
  // for what it says, so a new review needs no new ones.
  mutable QList<QAccessible::Id> points_;
};
