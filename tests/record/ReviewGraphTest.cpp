// SPDX-License-Identifier: MIT
// The graph of a review, rendered for real (offscreen): the values seen
// from black's side, the line through every valued move's point, the marker
// following the position shown, and a click choosing the nearest move.
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <optional>
#include <vector>

#include "record/ReviewGraph.h"

namespace {

ReviewedMove Valued(Cell colour, int32_t x, int32_t y, int32_t value) {
  ReviewedMove move;
  move.move = {colour, x, y};
  move.valued = true;
  move.playedValue = value;
  move.best = {x, y, value};
  return move;
}

ReviewedMove Pass(Cell colour) {
  ReviewedMove move;
  move.move = RecordedMove::Pass(colour);
  return move;
}

// Black +4, white -8 (black +8), black +12, white passes, black -20.
std::vector<ReviewedMove> Fixture() {
  return {Valued(Cell::Black, 5, 3, 4), Valued(Cell::White, 3, 2, -8),
          Valued(Cell::Black, 2, 2, 12), Pass(Cell::White), Valued(Cell::Black, 1, 1, -20)};
}

bool IsLine(QRgb pixel) {
  return qBlue(pixel) > 150 && qRed(pixel) < 110 && qGreen(pixel) < 170;
}
bool IsMarker(QRgb pixel) {
  return qRed(pixel) > 170 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}
QRgb At(const QImage& image, QPointF point) {
  return image.pixel(point.toPoint());
}

TEST(ReviewGraph, ValuesAreSeenFromBlacksSide) {
  const std::vector<std::optional<int32_t>> values = ReviewGraph::BlackValues(Fixture());
  const std::vector<std::optional<int32_t>> expected = {4, 8, 12, std::nullopt, -20};
  EXPECT_EQ(values, expected);
}

class ReviewGraphPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    graph.resize(300, 110);
    graph.SetReview(Fixture());
  }
  QImage Render() { return graph.grab().toImage(); }
  ReviewGraph graph;
};

TEST_F(ReviewGraphPicture, TheLinePassesThroughEveryValuedMovesPoint) {
  EXPECT_EQ(graph.Scale(), 20) << "the largest value sets the height";
  const QImage image = Render();
  for (const std::size_t i : {0u, 1u, 2u, 4u}) {
    EXPECT_TRUE(IsLine(At(image, graph.PointOf(i)))) << "move " << i + 1;
  }
  // Between two points the line runs straight; over the pass it goes on to
  // the next value.
  const QPointF between = (graph.PointOf(0) + graph.PointOf(1)) / 2;
  EXPECT_TRUE(IsLine(At(image, between)));
  const QPointF overThePass = (graph.PointOf(2) + graph.PointOf(4)) / 2;
  EXPECT_TRUE(IsLine(At(image, overThePass)));
  // Higher values stand higher; -20, the largest, at the bottom edge.
  EXPECT_LT(graph.PointOf(2).y(), graph.PointOf(1).y());
  EXPECT_LT(graph.PointOf(1).y(), graph.PointOf(0).y());
  EXPECT_GT(graph.PointOf(4).y(), 100.0);
  EXPECT_LT(graph.PointOf(0).x(), graph.PointOf(1).x());
}

TEST_F(ReviewGraphPicture, TheMarkerFollowsThePositionShown) {
  graph.SetCurrent(0);
  const QImage start = Render();
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FALSE(IsMarker(At(start, graph.PointOf(i))));

  graph.SetCurrent(3);
  const QImage third = Render();
  EXPECT_TRUE(IsMarker(At(third, graph.PointOf(2))));
  EXPECT_TRUE(IsLine(At(third, graph.PointOf(1))));

  graph.SetCurrent(5);
  const QImage last = Render();
  EXPECT_TRUE(IsMarker(At(last, graph.PointOf(4))));
  EXPECT_FALSE(IsMarker(At(last, graph.PointOf(2)))) << "the marker moved on";
  EXPECT_TRUE(IsLine(At(last, graph.PointOf(2))));
}

TEST_F(ReviewGraphPicture, AClickChoosesTheNearestMove) {
  QSignalSpy chosen(&graph, &ReviewGraph::PositionChosen);
  graph.show();
  struct Case {
    QPoint at;
    int moves;
  };
  const QPoint second = graph.PointOf(1).toPoint();
  for (const Case& c : {Case{second, 2}, Case{second + QPoint(10, 30), 2}, Case{QPoint(1, 5), 1},
                        Case{QPoint(299, 100), 5}}) {
    QTest::mouseClick(&graph, Qt::LeftButton, {}, c.at);
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(chosen.takeLast().at(0).toInt(), c.moves) << c.at.x();
  }
}

}  // namespace
