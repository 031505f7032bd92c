// SPDX-License-Identifier: MIT
// Where the running program opens its windows: every dialog and box centred
// over the main window, the help over it, the record window beside it, each
// inside the screen, with the main window at the screen's corners and edges.
#include <QApplication>
#include <QScreen>

#include "AppFixture.h"
#include "ModalScript.h"
#include "platform/help/HelpWindow.h"
#include "record/RecordCommands.h"
#include "record/RecordWindow.h"
#include "shell/CMainFrame.h"

namespace {

class WindowPlacementAppTest : public AppFixture {
 protected:
  static QRect Available() { return app->mainFrame()->screen()->availableGeometry(); }

  // Moves the main window so that its frame's top-left corner is at the
  // given fractions of the room the screen leaves around it.
  static QRect PutMainWindow(double across, double down) {
    CMainFrame* frame = app->mainFrame();
    const QRect available = Available();
    const QSize size = frame->frameGeometry().size();
    frame->move(available.left() + static_cast<int>(across * (available.width() - size.width())),
                available.top() + static_cast<int>(down * (available.height() - size.height())));
    SpinUntil([&] { return false; }, 0.05);
    return frame->frameGeometry();
  }

  // A step that notes where the modal window is, then answers it.
  static ModalScript::Step Noting(QRect& where, ModalScript::Step answer) {
    return [&where, answer](QWidget* modal) {
      where = modal->frameGeometry();
      answer(modal);
    };
  }

  // Inside the screen, and on each axis centred over the main window unless
  // the screen's edge stops it on the way.
  static void ExpectCentredOver(const QRect& window, const QRect& main) {
    const QRect available = Available();
    const auto where = [&] {
      return QStringLiteral("%1x%2 at %3,%4 over %5x%6 at %7,%8")
          .arg(window.width())
          .arg(window.height())
          .arg(window.x())
          .arg(window.y())
          .arg(main.width())
          .arg(main.height())
          .arg(main.x())
          .arg(main.y())
          .toStdString();
    };
    EXPECT_TRUE(available.contains(window)) << "inside the screen: " << where();
    const bool acrossAtEdge =
        window.left() == available.left() || window.right() == available.right();
    const bool downAtEdge =
        window.top() == available.top() || window.bottom() == available.bottom();
    EXPECT_TRUE(std::abs(window.center().x() - main.center().x()) <= 1 || acrossAtEdge) << where();
    EXPECT_TRUE(std::abs(window.center().y() - main.center().y()) <= 1 || downAtEdge) << where();
  }
};

TEST_F(WindowPlacementAppTest, TheFirstNewGameDialogOpensCentredOverTheMainWindow) {
  WriteSettings(QuickSettings("basemind.so"));
  QRect dialog;
  ModalScript script;
  script.Then(Noting(dialog, Reject()));
  ASSERT_TRUE(app->InitInstance());
  ASSERT_TRUE(SpinUntil([&] { return script.Pending() == 0; }));
  ASSERT_EQ(script.Seen().value(0), QString::fromUtf8("ゲームの開始設定"));
  ExpectCentredOver(dialog, app->mainFrame()->frameGeometry());
  CloseMainWindow();
}

TEST_F(WindowPlacementAppTest, EveryDialogAndBoxOpensCentredOverTheMainWindowWhereverItIs) {
  StartQuickGame();
  struct Place {
    const char* name;
    double across, down;
  };
  const Place places[] = {{"top-left corner", 0, 0},
                          {"right edge", 1, 0.5},
                          {"bottom-right corner", 1, 1},
                          {"bottom edge", 0.3, 1},
                          {"middle", 0.5, 0.5}};
  for (const Place& place : places) {
    const QRect main = PutMainWindow(place.across, place.down);
    for (const Modal& box : EveryKindOfModal()) {
      SCOPED_TRACE(std::string(place.name) + ": " + box.name);
      ASSERT_TRUE(WaitForHuman());
      QRect where;
      ModalScript script;
      script.Then(Noting(where, box.answer));
      box.open();
      ASSERT_TRUE(SpinUntil([&] { return script.Pending() == 0; }));
      ExpectCentredOver(where, main);
    }
  }
  CloseMainWindow();
}

TEST_F(WindowPlacementAppTest, TheHelpOpensOverTheMainWindowAndTheRecordBesideIt) {
  StartQuickGame();
  CMainFrame* frame = app->mainFrame();
  const QRect available = Available();
  struct Place {
    const char* name;
    double across, down;
    // Where the record window goes: -1 left of the main window, 1 right of
    // it, 0 over it (no side has room).
    int recordSide;
  };
  const Place places[] = {{"left edge", 0, 0.5, 1},
                          {"right edge", 1, 0.2, -1},
                          {"bottom-left corner", 0, 1, 1},
                          {"middle of a screen too narrow for either side", 0.5, 0.5, 0}};
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    const QRect main = PutMainWindow(place.across, place.down);

    frame->actionHelpTopics->trigger();
    HelpWindow* help = frame->helpWindow();
    ASSERT_TRUE(SpinUntil([&] { return help->isVisible(); }));
    const QRect helpFrame = help->frameGeometry();
    EXPECT_TRUE(available.contains(helpFrame));
    EXPECT_TRUE(helpFrame.contains(main.center())) << "over the game";
    help->CloseHelp();

    RecordWindow* record = frame->recordCommands()->ShowRecordWindow();
    ASSERT_TRUE(SpinUntil([&] { return record->isVisible(); }));
    const QRect recordFrame = record->frameGeometry();
    EXPECT_TRUE(available.contains(recordFrame))
        << recordFrame.x() << "," << recordFrame.y() << " " << recordFrame.width();
    EXPECT_EQ(recordFrame.top(), main.top()) << "level with the main window";
    if (place.recordSide > 0) {
      EXPECT_EQ(recordFrame.left(), main.right() + 1) << "right of it";
    } else if (place.recordSide < 0) {
      EXPECT_EQ(recordFrame.right(), main.left() - 1) << "left of it";
    } else {
      EXPECT_TRUE(recordFrame.intersects(main)) << "over it";
    }
    frame->recordCommands()->OnShowRecord();  // hides it again
    ASSERT_FALSE(record->isVisible());
  }
  CloseMainWindow();
}

}  // namespace
