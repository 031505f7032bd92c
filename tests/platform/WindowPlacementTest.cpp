// SPDX-License-Identifier: MIT
// Where a window opens, from the frames alone: over or beside the main
// window, on screens large and small, with the main window at each edge.
#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/placement/WindowPlacement.h"

namespace {

using windowplacement::Beside;
using windowplacement::CentredOver;
using windowplacement::KeptInside;

// A 1600x900 screen with a 30-pixel panel at its top.
const QRect kScreen(0, 30, 1600, 870);
// The main window's frame and the record window's, the new-game dialog's
// and the help window's, with their decoration.
constexpr QSize kMain(514, 415);
constexpr QSize kRecord(162, 415);
constexpr QSize kDialog(368, 194);
constexpr QSize kHelp(562, 506);

struct Case {
  const char* what;
  QSize size;
  QPoint mainAt;
  QRect available;
  QPoint expected;
};

void Check(const Case& c, QPoint (*place)(const QSize&, const QRect&, const QRect&)) {
  SCOPED_TRACE(c.what);
  const QPoint at = place(c.size, QRect(c.mainAt, kMain), c.available);
  EXPECT_EQ(at, c.expected);
  // Never outside the available area when it fits there.
  const QRect placed(at, c.size);
  if (c.size.width() <= c.available.width() && c.size.height() <= c.available.height()) {
    EXPECT_TRUE(c.available.contains(placed)) << placed.x() << "," << placed.y();
  }
}

TEST(WindowPlacementTest, ABoxOrDialogOpensCentredOverTheMainWindowInsideTheScreen) {
  const Case cases[] = {
      {"main window in the middle", kDialog, {543, 257}, kScreen, {616, 367}},
      {"an odd difference leans up and left", QSize(367, 194), {543, 257}, kScreen, {616, 367}},
      {"main window at the top-left corner", kDialog, {0, 30}, kScreen, {73, 140}},
      // A help window wider and taller than the main window would reach
      // past the screen's edges beside which the main window lies.
      {"help, main window at the left edge", kHelp, {0, 300}, kScreen, {0, 254}},
      {"help, main window at the right edge", kHelp, {1086, 300}, kScreen, {1038, 254}},
      {"help, main window at the top edge", kHelp, {500, 30}, kScreen, {476, 30}},
      {"help, main window at the bottom edge", kHelp, {500, 485}, kScreen, {476, 394}},
      {"main window partly off the screen", kDialog, {1400, 800}, kScreen, {1232, 706}},
      {"a second screen to the right",
       kDialog,
       {1700, 100},
       QRect(1600, 0, 1280, 1024),
       {1773, 210}},
      {"larger than the screen keeps its top-left corner on it",
       kHelp,
       {0, 0},
       QRect(0, 0, 500, 400),
       {0, 0}},
  };
  for (const Case& c : cases) Check(c, CentredOver);
}

TEST(WindowPlacementTest, TheRecordWindowOpensBesideTheMainWindowWhereItFits) {
  const Case cases[] = {
      {"both sides fit: the right", kRecord, {543, 257}, kScreen, {1057, 257}},
      {"main window at the left edge: the right", kRecord, {0, 257}, kScreen, {514, 257}},
      {"main window at the right edge: the left", kRecord, {1086, 257}, kScreen, {924, 257}},
      // The case of a main window at x 1080 on a 1600-pixel screen.
      {"too little room on the right: the left", kRecord, {1080, 100}, kScreen, {918, 100}},
      {"main window at the top edge", kRecord, {543, 30}, kScreen, {1057, 30}},
      {"main window at the bottom edge", kRecord, {543, 485}, kScreen, {1057, 485}},
      {"main window below the screen's bottom: moved up",
       kRecord,
       {543, 600},
       kScreen,
       {1057, 485}},
      {"main window above the panel: moved down", kRecord, {543, 0}, kScreen, {1057, 30}},
      // 640 pixels: 126 on either side of a centred main window.
      {"small screen, no side fits, right has more room",
       kRecord,
       {26, 30},
       QRect(0, 30, 640, 450),
       {478, 30}},
      {"small screen, no side fits, left has more room",
       kRecord,
       {100, 30},
       QRect(0, 30, 640, 450),
       {0, 30}},
      {"small screen, even room: the right", kRecord, {63, 30}, QRect(0, 30, 640, 450), {478, 30}},
      {"a screen left of the primary one",
       kRecord,
       {-600, 100},
       QRect(-1280, 0, 1280, 1024),
       {-762, 100}},
      {"a panel on the left edge", kRecord, {1086, 257}, QRect(48, 0, 1552, 900), {924, 257}},
      {"larger than the screen keeps its top-left corner on it",
       QSize(700, 900),
       {0, 0},
       QRect(0, 0, 640, 480),
       {0, 0}},
  };
  for (const Case& c : cases) Check(c, Beside);
}

TEST(WindowPlacementTest, AWindowIsMovedTheLeastThatBringsItInside) {
  struct Move {
    QRect frame;
    QPoint expected;
  };
  const Move moves[] = {
      {QRect(100, 100, 514, 415), {100, 100}},    // inside: stays
      {QRect(1200, 100, 514, 415), {1086, 100}},  // past the right edge
      {QRect(-40, 700, 514, 415), {0, 485}},      // past the left and bottom edges
      {QRect(100, 10, 514, 415), {100, 30}},      // under the panel
      {QRect(300, 300, 2000, 1000), {0, 30}},     // too large: its corner inside
  };
  for (const Move& move : moves) {
    EXPECT_EQ(KeptInside(move.frame, kScreen), move.expected)
        << move.frame.x() << "," << move.frame.y();
  }
}

}  // namespace
