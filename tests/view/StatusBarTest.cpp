#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "StatusBar.h"

namespace {

TEST(StatusBarTest, PanesEndAtTheirDividedRightEdges) {
  StatusBar bar;
  bar.show();
  bar.resize(800, bar.sizeHint().height());
  bar.DividePanes();
  EXPECT_FALSE(bar.isSizeGripEnabled());

  const int expected[] = {450, 600, 690, 800};
  const auto panes = bar.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(panes.size(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bar.PaneRightEdge(static_cast<StatusPane>(i)), expected[i]) << "pane " << i;
    EXPECT_EQ(panes[i]->geometry().right() + 1, expected[i]) << "pane " << i;
  }
  EXPECT_EQ(panes[0]->geometry().left(), 0);

  // Later resizes keep the divided edges; the last pane runs to the new edge.
  bar.resize(1000, bar.height());
  EXPECT_EQ(bar.PaneRightEdge(StatusPane::Counts), 690);
  EXPECT_EQ(bar.PaneRightEdge(StatusPane::Match), 1000);
  EXPECT_EQ(panes[3]->geometry().right() + 1, 1000);

  // A bar too narrow for the fixed panes squeezes them instead of failing.
  StatusBar narrow;
  narrow.resize(200, narrow.sizeHint().height());
  narrow.DividePanes();
  for (QLabel* pane : narrow.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    EXPECT_GE(pane->width(), 0);
  }
}

TEST(StatusBarTest, WritesOnePaneAndLeavesTheOthers) {
  StatusBar bar;
  EXPECT_EQ(bar.SetStatusText(StatusPane::Turn, "YOUの番です"), 0);
  EXPECT_EQ(bar.SetStatusText(StatusPane::Counts, "黒 :  2 , 白 :  2"), 0);
  EXPECT_EQ(bar.SetStatusText(StatusPane::Match, "ローカル対戦[普通]"), 0);
  EXPECT_EQ(bar.SetStatusText(StatusPane::Message, "そこには置けません"), 0);
  EXPECT_EQ(bar.PaneText(StatusPane::Turn), QString::fromUtf8("YOUの番です"));
  EXPECT_EQ(bar.PaneText(StatusPane::Message), QString::fromUtf8("そこには置けません"));
  EXPECT_EQ(bar.PaneText(StatusPane::Counts), QString::fromUtf8("黒 :  2 , 白 :  2"));
  EXPECT_EQ(bar.PaneText(StatusPane::Match), QString::fromUtf8("ローカル対戦[普通]"));

  // Values that name no pane are refused and change nothing.
  for (int32_t value : {-1, 4, 1000}) {
    const auto pane = static_cast<StatusPane>(value);
    EXPECT_EQ(bar.SetStatusText(pane, "x"), -1);
    EXPECT_TRUE(bar.PaneText(pane).isEmpty());
  }
  EXPECT_EQ(bar.PaneText(StatusPane::Message), QString::fromUtf8("そこには置けません"));
  EXPECT_EQ(bar.SetStatusText(StatusPane::Message, ""), 0);
  EXPECT_TRUE(bar.PaneText(StatusPane::Message).isEmpty());
}

TEST(StatusBarTest, TextFromTheGameThreadIsInItsPaneWhenTheCallReturns) {
  StatusBar bar;
  bar.show();
  bar.SetStatusText(StatusPane::Turn, "YOUの番です");
  bar.SetStatusText(StatusPane::Counts, "黒 :  2 , 白 :  2");
  bar.SetStatusText(StatusPane::Match, "ローカル対戦[強い]");

  QString seenOnReturn;
  int32_t result = -2;
  QEventLoop loop;
  std::thread gameThread([&] {
    result = bar.SetStatusText(StatusPane::Message, "相手は思考中です");
    // The window thread is idle in its event loop; the blocking hand-over
    // orders its write before this read.
    seenOnReturn = bar.PaneText(StatusPane::Message);
    bar.RepaintNow();
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  gameThread.join();

  EXPECT_EQ(result, 0);
  EXPECT_EQ(seenOnReturn, QString::fromUtf8("相手は思考中です"));
  EXPECT_EQ(bar.PaneText(StatusPane::Turn), QString::fromUtf8("YOUの番です"));
  EXPECT_EQ(bar.PaneText(StatusPane::Counts), QString::fromUtf8("黒 :  2 , 白 :  2"));
  EXPECT_EQ(bar.PaneText(StatusPane::Match), QString::fromUtf8("ローカル対戦[強い]"));
}

}  // namespace
