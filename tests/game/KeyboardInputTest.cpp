// SPDX-License-Identifier: MIT
// Keyboard play on the real board view: the keys reach the same cells, with
// the same refusals and hand-overs, as clicks do.

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "view/CCorvaneView.h"
#include "view/KeyboardInput.h"
#include "view/PointerInput.h"

namespace {

struct Square {
  int32_t x;
  int32_t y;
  bool operator==(const Square&) const = default;
};

QPoint CellCentre(Square c) {
  return {32 + 32 * c.x + 16, 32 + 32 * c.y + 16};
}

// Counts the paint events that reach a widget.
class Paints final : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return QObject::eventFilter(watched, event);
  }
};

// The real board view over a real game with basemind, with both inputs
// attached as the main window attaches them. With `resume` false the game
// thread stays suspended, so a handed-over move waits in its queue.
struct Board {
  explicit Board(bool resume)
      : h(resume),
        view(h.game, h.engine, h.settings),
        pointer({&h.game, &h.engine, &h.settings, &h.thread, [this] { view.RepaintNow(); }}),
        keys({&h.game, &pointer, [this] { view.RepaintNow(); }, {}, {}}) {
    view.SetPointerInput(&pointer);
    view.SetKeyboardInput(&keys);
    view.installEventFilter(&paints);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
  }
  ~Board() {
    view.SetKeyboardInput(nullptr);
    view.SetPointerInput(nullptr);
  }

  void Keys(const std::vector<Qt::Key>& keys) {
    for (Qt::Key key : keys) QTest::keyClick(&view, key);
  }
  void Click(Square c) { QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, CellCentre(c)); }
  Square Current() const { return {h.game.cursorX.load(), h.game.cursorY.load()}; }
  bool MovePosted() { return !h.thread.TryClaimIdle().owns_lock(); }

  GameHarness h;
  CCorvaneView view;
  PointerInput pointer;
  KeyboardInput keys;
  Paints paints;
};

// The keys that type a cell's name: its column letter, then its row digit.
std::vector<Qt::Key> Typed(Square c) {
  return {static_cast<Qt::Key>(Qt::Key_A + c.x), static_cast<Qt::Key>(Qt::Key_1 + c.y)};
}

// What a try at a cell leaves behind.
struct Outcome {
  Square current;
  std::vector<std::string> events;
  int32_t inputEnabled;
  bool posted;
  std::array<int32_t, 64> position;
  bool operator==(const Outcome&) const = default;
};

Outcome Observe(Board& b) {
  Outcome o{b.Current(), Trace(b.h.TakeEvents()), b.h.game.inputEnabled.load(), b.MovePosted(), {}};
  for (int32_t i = 0; i < 64; ++i) o.position[i] = b.h.engine.BoardRead(i % 8, i / 8);
  return o;
}

TEST(KeyboardInput, EveryWayOfPlayingACellByKeysEndsAsAClickOnItDoes) {
  struct Target {
    const char* name;
    Square cell;
  };
  const Target targets[] = {{"a stone", {3, 3}},
                            {"an empty cell that turns nothing", {0, 0}},
                            {"an empty cell next to a stone, still illegal", {5, 5}},
                            {"a legal move", {3, 2}}};
  struct Way {
    const char* name;
    std::vector<Qt::Key> (*keys)(Square);
  };
  const Way ways[] = {
      {"typed, then Return",
       [](Square c) {
         auto k = Typed(c);
         k.push_back(Qt::Key_Return);
         return k;
       }},
      {"typed, then Space",
       [](Square c) {
         auto k = Typed(c);
         k.push_back(Qt::Key_Space);
         return k;
       }},
      {"walked to with the arrows from A1, then Enter",
       [](Square c) {
         // From the new game's current cell A1; pressing against the edges
         // first checks that they hold.
         std::vector<Qt::Key> k{Qt::Key_Up, Qt::Key_Left};
         for (int32_t i = 0; i < c.x; ++i) k.push_back(Qt::Key_Right);
         for (int32_t i = 0; i < c.y; ++i) k.push_back(Qt::Key_Down);
         k.push_back(Qt::Key_Enter);
         return k;
       }},
  };
  for (const Target& t : targets) {
    SCOPED_TRACE(t.name);
    Outcome clicked;
    {
      Board b(/*resume=*/false);
      b.h.StartGame(Cell::Black, 1);
      b.h.TakeEvents();
      b.Click(t.cell);
      clicked = Observe(b);
    }
    EXPECT_EQ(clicked.current, t.cell);
    for (const Way& w : ways) {
      SCOPED_TRACE(w.name);
      Board b(/*resume=*/false);
      b.h.StartGame(Cell::Black, 1);
      b.h.TakeEvents();
      b.Keys(w.keys(t.cell));
      const Outcome keyed = Observe(b);
      EXPECT_EQ(keyed, clicked);
    }
  }
}

TEST(KeyboardInput, TheKeysShowTheCursorInEveryModeAndThePointerTakesItBack) {
  Board b(/*resume=*/false);
  for (int32_t mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "cursor " << mode);
    b.h.settings.cursor.store(mode);
    b.h.StartGame(Cell::Black, 1);
    b.h.TakeEvents();
    const QImage untouched = b.view.ComposeBoardImage();
    b.view.setFocus();
    QCoreApplication::processEvents();
    b.paints.count = 0;
    b.Keys({Qt::Key_F});  // a letter alone changes nothing yet
    EXPECT_EQ(b.view.ComposeBoardImage(), untouched) << "the focus and a letter draw nothing";
    EXPECT_EQ(b.paints.count, 0);

    b.Keys({Qt::Key_6});  // F6: empty, and black cannot play there
    EXPECT_EQ((b.Current()), (Square{5, 5}));
    EXPECT_EQ(b.h.game.cursorShown.load(), 1);
    EXPECT_EQ(b.paints.count, 1);
    b.Keys({Qt::Key_Up, Qt::Key_Left});  // E5, a white stone
    EXPECT_EQ((b.Current()), (Square{4, 4}));
    EXPECT_EQ(b.h.game.cursorShown.load(), 1);

    // The pointer moving over the board takes the keys' cursor away.
    b.paints.count = 0;
    QTest::mouseMove(&b.view, CellCentre({4, 4}) + QPoint(mode, mode));
    EXPECT_EQ(b.h.game.cursorShown.load(), 0);
    EXPECT_GE(b.paints.count, 1);
    EXPECT_TRUE(b.h.TakeEvents().empty()) << "no status text from moving the cursor";
    EXPECT_FALSE(b.MovePosted());
  }
}

TEST(KeyboardInput, OnAStoneTheCursorLeavesTheStoneVisible) {
  Board b(/*resume=*/false);
  b.h.StartGame(Cell::Black, 1);
  const QImage before = b.view.ComposeBoardImage();
  b.Keys(Typed({3, 3}));  // D4, white
  const QImage after = b.view.ComposeBoardImage();
  const QRect cell(32 + 32 * 3, 32 + 32 * 3, 32, 32);
  EXPECT_EQ(after.copy(cell.adjusted(4, 4, -4, -4)), before.copy(cell.adjusted(4, 4, -4, -4)))
      << "the stone is still drawn";
  EXPECT_NE(after.copy(cell), before.copy(cell)) << "and the cell is marked";
  EXPECT_EQ(after.copy(0, 0, 512, 128), before.copy(0, 0, 512, 128)) << "nothing else changed";
}

TEST(KeyboardInput, KeysAreIgnoredWhileTheBoardTakesNoInputAndOthersAreNotTheBoards) {
  Board b(/*resume=*/false);
  struct Case {
    const char* name;
    int32_t engineReady;
    int32_t inputEnabled;
  };
  for (const Case& c : {Case{"the computer thinks", 1, 0}, Case{"no engine bound", 0, 1}}) {
    SCOPED_TRACE(c.name);
    b.h.StartGame(Cell::Black, 1);
    b.h.game.engineReady.store(c.engineReady);
    b.h.game.inputEnabled.store(c.inputEnabled);
    b.h.TakeEvents();
    b.paints.count = 0;
    b.Keys({Qt::Key_Right, Qt::Key_D, Qt::Key_3, Qt::Key_Return, Qt::Key_Space});
    EXPECT_EQ((b.Current()), (Square{0, 0}));
    EXPECT_EQ(b.h.game.cursorShown.load(), 0);
    EXPECT_EQ(b.paints.count, 0);
    EXPECT_FALSE(b.MovePosted());
    EXPECT_TRUE(b.h.TakeEvents().empty());
  }

  b.h.game.engineReady.store(1);
  b.h.StartGame(Cell::Black, 1);
  b.h.TakeEvents();
  // A letter needs its digit next: any other key in between drops it, and
  // a digit alone moves nothing.
  b.Keys({Qt::Key_D, Qt::Key_Z, Qt::Key_3, Qt::Key_9, Qt::Key_Return});
  EXPECT_EQ((b.Current()), (Square{0, 0}));
  EXPECT_EQ(b.h.game.cursorShown.load(), 0);
  EXPECT_EQ(Trace(b.h.TakeEvents()), std::vector<std::string>{"S1:そこには置けません"})
      << "Return played the current cell A1";
  // Keys held with Ctrl or Alt belong to the menu and its shortcuts.
  QTest::keyClick(&b.view, Qt::Key_D, Qt::ControlModifier);
  QTest::keyClick(&b.view, Qt::Key_3, Qt::ControlModifier);
  QTest::keyClick(&b.view, Qt::Key_Right, Qt::AltModifier);
  QTest::keyClick(&b.view, Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ((b.Current()), (Square{0, 0}));
  EXPECT_FALSE(b.MovePosted());
  // Shift and the keypad do not stand in the way: "D", keypad 3, keypad Enter.
  QTest::keyClick(&b.view, Qt::Key_D, Qt::ShiftModifier);
  QTest::keyClick(&b.view, Qt::Key_3, Qt::KeypadModifier);
  QTest::keyClick(&b.view, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ((b.Current()), (Square{3, 2}));
  EXPECT_TRUE(b.MovePosted());
}

// A whole game through the real turn flow, once clicked and once keyed: the
// game thread sees the same moves, so everything it does is the same.
std::vector<std::string> PlayWholeGame(bool byKeys) {
  Board b(/*resume=*/true);
  b.h.StartGame(Cell::Black, 0);
  std::vector<std::string> trace;
  Square played{0, 0};
  int32_t moves = 0;
  for (; moves < 64; ++moves) {
    const int32_t done = b.h.SequencesDone();
    Square cell{-1, -1};
    if (b.h.game.inputEnabled.load() == 1) {
      for (int32_t i = 0; i < 64 && cell.x < 0; ++i) {
        if (b.h.engine.BoardRead(i % 8, i / 8) == 0 &&
            b.h.engine.Probe(CellCode(Cell::Black), i % 8, i / 8)) {
          cell = {i % 8, i / 8};
        }
      }
    }
    if (cell.x < 0) break;  // the game is over
    if (!byKeys) {
      b.Click(cell);
    } else if (moves % 2 == 0) {
      auto keys = Typed(cell);
      keys.push_back(moves % 4 == 0 ? Qt::Key_Return : Qt::Key_Space);
      b.Keys(keys);
    } else {
      // Walk there from the cell the keys played last: the computer's move
      // does not take the keyboard cursor with it.
      std::vector<Qt::Key> keys;
      const Square from = played;
      for (int32_t x = from.x; x != cell.x; x += x < cell.x ? 1 : -1)
        keys.push_back(x < cell.x ? Qt::Key_Right : Qt::Key_Left);
      for (int32_t y = from.y; y != cell.y; y += y < cell.y ? 1 : -1)
        keys.push_back(y < cell.y ? Qt::Key_Down : Qt::Key_Up);
      keys.push_back(Qt::Key_Return);
      b.Keys(keys);
    }
    // The game thread may have played the move and its reply already; it
    // has if the move was handed over.
    b.h.WaitForSequences(done + 1);
    played = cell;
    for (const std::string& token : Trace(b.h.TakeEvents())) trace.push_back(token);
  }
  EXPECT_GE(moves, 10);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "S0:ゲームは終了しました"), trace.end());
  return trace;
}

TEST(KeyboardInput, AWholeGamePlayedByKeysRunsAsTheSameGameClicked) {
  const std::vector<std::string> clicked = PlayWholeGame(false);
  const std::vector<std::string> keyed = PlayWholeGame(true);
  ASSERT_FALSE(clicked.empty());
  EXPECT_EQ(keyed, clicked);
}

}  // namespace
