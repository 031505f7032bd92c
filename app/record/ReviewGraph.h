// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/GameReview.h"

// The value of the game move by move after a review, from black's point of
// view (above the middle line black stands better), drawn under the review's
// table: a line through the value after every valued move, the move whose
// position the board shows marked. A click picks the move nearest to it.
// Screen readers read each point in words (ReviewGraphAccessible.h).
class ReviewGraph : public QWidget {
  Q_OBJECT

 public:
  explicit ReviewGraph(QWidget* parent = nullptr);

  // The value after each move from black's side: the mover's value of the
  // move played, turned for white; none for a pass.
  static std::vector<std::optional<int32_t>> BlackValues(const std::vector<ReviewedMove>& review);

  void SetReview(const std::vector<ReviewedMove>& review);
  // The position after `moves` moves is the one shown (0: the start).
  void SetCurrent(int32_t moves);
  int32_t Current() const { return current_; }
  // The number of moves, valued or not, and each one's point in words,
  // its value from black's side as drawn: "12手目 黒 D3 +4", "13手目 白 パス",
  // "14手目 黒 E6 評価なし".
  std::size_t MoveCount() const { return values_.size(); }
  QString PointText(std::size_t index) const;
  // Where the value after move `index` (0 = the first move) is drawn; the
  // middle line for a move without a value.
  QPointF PointOf(std::size_t index) const;
  // The largest value the height stands for (above and below the middle).
  int32_t Scale() const { return scale_; }

  QSize sizeHint() const override;

 signals:
  // The player clicked near the point of move `moves` (1 = the first).
  void PositionChosen(int moves);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QRectF PlotArea() const;

  std::vector<std::optional<int32_t>> values_;
  std::vector<RecordedMove> moves_;
  int32_t scale_ = 10;
  int32_t current_ = 0;
};
