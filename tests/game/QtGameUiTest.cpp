// SPDX-License-Identifier: MIT
// QtGameUi over the real widgets, called from a second thread as the game
// thread calls it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <thread>

#include "QtWindowSide.h"

namespace {

// Runs `work` on another thread while this (the window) thread keeps its
// event loop going, and returns when the work is done.
void OnOtherThread(const std::function<void()>& work) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done.store(true);
  });
  EXPECT_TRUE(WaitUntil([&] { return done.load(); }, 20000));
  worker.join();
}

TEST(QtGameUi, StatusTextsRepaintsAndSoundsAreDoneWhenTheCallReturns) {
  QtWindowSide w;
  w.statusBar->SetStatusText(StatusPane::Turn, "そのまま");
  const int before = w.paints.count.load();
  int paintsAfterRepaint = 0;
  OnOtherThread([&] {
    w.ui->SetStatusText(StatusPane::Counts, "黒 :  4 , 白 :  1");
    w.ui->RepaintNow();
    paintsAfterRepaint = w.paints.count.load();
    w.ui->RepaintStatusBar();
    w.ui->PlaySound(Sound::StonePlaced);
    w.ui->PlaySound(Sound::StoneTurning);
  });
  EXPECT_EQ(w.statusBar->PaneText(StatusPane::Counts), QString("黒 :  4 , 白 :  1"));
  EXPECT_EQ(w.statusBar->PaneText(StatusPane::Turn), QString("そのまま"));
  EXPECT_EQ(paintsAfterRepaint, before + 1);
  EXPECT_EQ(w.sound.Played(), (std::vector<Sound>{Sound::StonePlaced, Sound::StoneTurning}));
}

TEST(QtGameUi, ABoxIsModalOwnedAsAskedAndHoldsTheCallerUntilClosed) {
  QtWindowSide w;
  w.AcceptBoxesAutomatically();
  std::vector<std::size_t> seenWhenReturned;
  OnOtherThread([&] {
    w.ui->ShowInfoBox(GameUi::BoxOwner::BoardView, "打てるところがありません\nパスします");
    seenWhenReturned.push_back(w.boxes.size());
    w.ui->ShowInfoBox(GameUi::BoxOwner::MainFrame, "相手はパスしました");
    seenWhenReturned.push_back(w.boxes.size());
  });
  // Each call returned only after its box had been up and was closed.
  EXPECT_EQ(seenWhenReturned, (std::vector<std::size_t>{1, 2}));
  // And from the window thread itself, without a hand-over.
  w.ui->ShowInfoBox(GameUi::BoxOwner::MainFrame, "ゲーム終了\n引き分けです！");
  ASSERT_EQ(w.boxes.size(), 3u);

  const QWidget* owners[] = {w.view, &w.frame, &w.frame};
  const char* texts[] = {"打てるところがありません\nパスします", "相手はパスしました",
                         "ゲーム終了\n引き分けです！"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.boxes[i].text, texts[i]);
    EXPECT_EQ(w.boxes[i].title, QString("Valdora"));
    EXPECT_EQ(w.boxes[i].icon, QMessageBox::Information);
    EXPECT_EQ(w.boxes[i].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(w.boxes[i].parent, owners[i]);
    EXPECT_TRUE(w.boxes[i].modal);
  }
}

TEST(QtGameUi, OnceClosingABoxIsSkipped) {
  QtWindowSide w;
  w.AcceptBoxesAutomatically();
  w.ui->SetClosing(true);
  OnOtherThread([&] { w.ui->ShowInfoBox(GameUi::BoxOwner::MainFrame, "相手はパスしました"); });
  w.ui->ShowInfoBox(GameUi::BoxOwner::BoardView, "打てるところがありません\nパスします");
  EXPECT_TRUE(w.boxes.empty());
  w.ui->SetClosing(false);
  OnOtherThread([&] { w.ui->ShowInfoBox(GameUi::BoxOwner::MainFrame, "相手はパスしました"); });
  EXPECT_EQ(w.boxes.size(), 1u);
}

TEST(QtGameUi, RunsTheFlipAnimationOnTheRealView) {
  QtWindowSide w;
  w.game.StartGame(0, Cell::Black, 1);
  // Black plays (3, 2) in the engine; the record still shows the position
  // before it, as the turn flow leaves it for the animation.
  w.game.displayMode.store(1);
  w.game.CopyEngineBoard();
  ASSERT_NE(w.engine.BoardWrite(1, 3, 2), OTH_ILLEGAL);
  w.game.cursorX.store(3);
  w.game.cursorY.store(2);
  w.game.sideToMove.store(Cell::Black);
  const int before = w.paints.count.load();
  OnOtherThread([&] { w.ui->AnimateFlips(); });
  EXPECT_EQ(w.paints.count.load() - before, 6) << "one turned stone: six frames";
  EXPECT_EQ(w.sound.Played(), std::vector<Sound>{Sound::StoneTurning});
  w.game.displayMode.store(0);
}

}  // namespace
