// SPDX-License-Identifier: MIT
#include "record/ReviewGraph.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "record/GameNotation.h"
#include "record/ReviewGraphAccessible.h"

namespace {

constexpr int kHeight = 110;
constexpr qreal kMargin = 6.0;
// The height never stands for less than this, so a quiet game stays flat.
constexpr int32_t kSmallestScale = 10;
const QColor kBlackSide(60, 60, 60);
const QColor kWhiteSide(235, 235, 235);
const QColor kLine(0, 90, 200);
const QColor kMarker(220, 40, 40);

}  // namespace

ReviewGraph::ReviewGraph(QWidget* parent) : QWidget(parent) {
  ReviewGraphAccessible::Install();
  setAccessibleName(tr("評価のグラフ"));
  setMinimumHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

std::vector<std::optional<int32_t>> ReviewGraph::BlackValues(
    const std::vector<ReviewedMove>& review) {
  std::vector<std::optional<int32_t>> values;
  values.reserve(review.size());
  for (const ReviewedMove& move : review) {
    if (!move.valued) {
      values.emplace_back();
    } else {
      values.emplace_back(move.move.colour == Cell::Black ? move.playedValue : -move.playedValue);
    }
  }
  return values;
}

void ReviewGraph::SetReview(const std::vector<ReviewedMove>& review) {
  values_ = BlackValues(review);
  moves_.clear();
  for (const ReviewedMove& move : review) moves_.push_back(move.move);
  scale_ = kSmallestScale;
  for (const std::optional<int32_t>& value : values_) {
    if (value) scale_ = std::max(scale_, std::abs(*value));
  }
  update();
  // Other points: screen readers read the children again.
  QAccessibleEvent reordered(this, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&reordered);
}

void ReviewGraph::SetCurrent(int32_t moves) {
  if (moves == current_) return;
  const int32_t before = std::exchange(current_, moves);
  update();
  // The point of the position shown is the selected one.
  QAccessible::State selected;
  selected.selected = true;
  for (const int32_t point : {before, current_}) {
    if (point < 1 || static_cast<std::size_t>(point) > values_.size()) continue;
    QAccessibleStateChangeEvent event(this, selected);
    event.setChild(point - 1);
    QAccessible::updateAccessibility(&event);
  }
}

QString ReviewGraph::PointText(std::size_t index) const {
  if (index >= values_.size() || index >= moves_.size()) return QString();
  const RecordedMove& move = moves_[index];
  const QString colour = move.colour == Cell::Black ? tr("黒") : tr("白");
  const QString number = tr("%1手目").arg(index + 1);
  if (move.IsPass()) return tr("%1 %2 パス").arg(number, colour);
  const QString square = QString::fromStdString(SquareNameUpper(move.x, move.y));
  if (!values_[index]) return tr("%1 %2 %3 評価なし").arg(number, colour, square);
  const int32_t value = *values_[index];
  const QString shown = value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
  return tr("%1 %2 %3 %4").arg(number, colour, square, shown);
}

QSize ReviewGraph::sizeHint() const {
  return {300, kHeight};
}

QRectF ReviewGraph::PlotArea() const {
  return QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

QPointF ReviewGraph::PointOf(std::size_t index) const {
  const QRectF area = PlotArea();
  const qreal step = values_.size() > 1 ? area.width() / static_cast<qreal>(values_.size() - 1) : 0;
  const qreal x =
      values_.size() > 1 ? area.left() + step * static_cast<qreal>(index) : area.center().x();
  const int32_t value = index < values_.size() ? values_[index].value_or(0) : 0;
  const qreal y = area.center().y() - area.height() / 2 * value / static_cast<qreal>(scale_);
  return {x, y};
}

void ReviewGraph::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRectF area = PlotArea();
  // Black's half above the middle line, white's below.
  painter.fillRect(QRectF(area.left(), area.top(), area.width(), area.height() / 2), kBlackSide);
  painter.fillRect(QRectF(area.left(), area.center().y(), area.width(), area.height() / 2),
                   kWhiteSide);
  if (values_.empty()) return;
  painter.setRenderHint(QPainter::Antialiasing);

  QPainterPath line;
  bool started = false;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (!values_[i]) continue;  // a pass: the line goes on to the next value
    const QPointF point = PointOf(i);
    if (started) {
      line.lineTo(point);
    } else {
      line.moveTo(point);
      started = true;
    }
  }
  painter.setPen(QPen(kLine, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(line);

  // The move whose position the board shows; nothing at the start.
  if (current_ >= 1 && static_cast<std::size_t>(current_) <= values_.size()) {
    const QPointF at = PointOf(static_cast<std::size_t>(current_ - 1));
    painter.setPen(QPen(kMarker, 1, Qt::DashLine));
    painter.drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMarker);
    painter.drawEllipse(at, 4, 4);
  }
}

void ReviewGraph::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || values_.empty()) return;
  const QRectF area = PlotArea();
  const qreal step = values_.size() > 1 ? area.width() / static_cast<qreal>(values_.size() - 1) : 1;
  const auto index = static_cast<int>(std::lround((event->position().x() - area.left()) / step));
  const int moves = std::clamp(index, 0, static_cast<int>(values_.size()) - 1) + 1;
  emit PositionChosen(moves);
}
