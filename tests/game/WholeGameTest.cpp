// SPDX-License-Identifier: MIT
// A whole game played by clicking the real board view, to the result box.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "QtWindowSide.h"

namespace {

TEST(WholeGame, ClickedToTheEndShowsTheResultThatTheCountsCallFor) {
  QtWindowSide w;
  w.AcceptBoxesAutomatically();
  w.settings.gamespeed.store(1);
  w.game.StartGame(0, Cell::Black, 0);

  const QString gameOver = "ゲームは終了しました";
  int clicks = 0;
  for (;;) {
    ASSERT_TRUE(WaitUntil(
        [&] {
          return w.game.inputEnabled.load() == 1 ||
                 w.statusBar->PaneText(StatusPane::Turn) == gameOver;
        },
        30000))
        << "the game thread never handed the board back";
    if (w.statusBar->PaneText(StatusPane::Turn) == gameOver) break;
    ASSERT_LT(clicks, 64);
    // The first playable cell in reading order, found the way the cursor
    // display finds it.
    int32_t cell = -1;
    for (int32_t i = 0; i < 64 && cell < 0; ++i) {
      if (w.engine.BoardRead(i % 8, i / 8) == 0 && w.engine.Probe(1, i % 8, i / 8)) cell = i;
    }
    ASSERT_GE(cell, 0) << "the board was handed back with no move to make";
    QTest::mouseMove(w.view, w.CellCentre(cell % 8, cell / 8));
    QTest::mouseClick(w.view, Qt::LeftButton, Qt::NoModifier, w.CellCentre(cell % 8, cell / 8));
    ASSERT_EQ(w.game.inputEnabled.load(), 0) << "the click was not accepted";
    ++clicks;
  }
  // Let the sequence that announced the result finish.
  ASSERT_TRUE(WaitUntil([&] { return w.thread.TryClaimIdle().owns_lock(); }, 30000));

  const int32_t black = w.game.blackCount.load();
  const int32_t white = w.game.whiteCount.load();
  const char* expected = black == white  ? "ゲーム終了\n引き分けです！"
                         : black > white ? "ゲーム終了\nあなたの勝ちです！"
                                         : "ゲーム終了\nあなたの負けです！";
  ASSERT_FALSE(w.boxes.empty());
  EXPECT_EQ(w.boxes.back().text, expected);
  EXPECT_EQ(w.boxes.back().parent, &w.frame);
  for (const ShownBox& box : w.boxes) {
    if (box.text == "打てるところがありません\nパスします") {
      EXPECT_EQ(box.parent, w.view);
    }
  }

  char counts[64];
  std::snprintf(counts, sizeof counts, "黒 : %2d , 白 : %2d", black, white);
  EXPECT_EQ(w.statusBar->PaneText(StatusPane::Counts), QString(counts));
  EXPECT_EQ(w.statusBar->PaneText(StatusPane::Match), QString("ローカル対戦[弱い]"));
  // Every stone on the board beyond the first four was placed with a sound.
  std::size_t placed = 0;
  for (Sound sound : w.sound.Played()) placed += sound == Sound::StonePlaced ? 1 : 0;
  EXPECT_EQ(placed, static_cast<std::size_t>(black + white - 4));
  EXPECT_GE(clicks, 10);
  EXPECT_EQ(w.game.inputEnabled.load(), 0);
  std::printf("%d clicks, black %d, white %d, %zu boxes\n", clicks, black, white, w.boxes.size());
}

}  // namespace
