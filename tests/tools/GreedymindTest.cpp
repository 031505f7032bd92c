// The example routine, loaded the way the game loads it: dlopen by path and
// the five entry points by name.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <valdora/thinking_routine.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

namespace {

struct Greedymind {
  Greedymind() {
    handle = dlopen(GREEDYMIND_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return;
    reset = reinterpret_cast<othGameResetProc>(dlsym(handle, OTH_NAME_GAME_RESET));
    read = reinterpret_cast<othBoardReadProc>(dlsym(handle, OTH_NAME_BOARD_READ));
    write = reinterpret_cast<othBoardWriteProc>(dlsym(handle, OTH_NAME_BOARD_WRITE));
    undo = reinterpret_cast<othBoardUndoProc>(dlsym(handle, OTH_NAME_BOARD_UNDO));
    think = reinterpret_cast<othCPUThinkProc>(dlsym(handle, OTH_NAME_CPU_THINK));
  }
  ~Greedymind() {
    if (handle != nullptr) dlclose(handle);
  }
  bool Complete() const { return reset && read && write && undo && think; }
  std::array<int32_t, 64> Cells() const {
    std::array<int32_t, 64> cells{};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) cells[8 * y + x] = read(x, y);
    return cells;
  }
  // Plays a game in which both sides follow the routine; returns the moves.
  std::vector<std::pair<int32_t, int32_t>> SelfPlay() const {
    std::vector<std::pair<int32_t, int32_t>> moves;
    reset(1);
    int32_t colour = 1;
    for (int passes = 0; passes < 2;) {
      int32_t x = 0;
      int32_t y = 0;
      if (think(colour, &x, &y) == OTH_ILLEGAL) {
        ++passes;
      } else {
        passes = 0;
        EXPECT_NE(write(colour, x, y), OTH_ILLEGAL);
        moves.emplace_back(x, y);
      }
      colour = 3 - colour;
    }
    return moves;
  }

  void* handle = nullptr;
  othGameResetProc reset = nullptr;
  othBoardReadProc read = nullptr;
  othBoardWriteProc write = nullptr;
  othBoardUndoProc undo = nullptr;
  othCPUThinkProc think = nullptr;
};

class GreedymindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(mind.handle, nullptr) << dlerror();
    ASSERT_TRUE(mind.Complete());
    mind.reset(0);
  }
  Greedymind mind;
};

TEST_F(GreedymindTest, WriteFlipsAndUndoRestoresAfterLegalAndIllegalWrites) {
  const auto start = mind.Cells();
  EXPECT_EQ(start[8 * 3 + 3], 2);
  EXPECT_EQ(start[8 * 3 + 4], 1);

  EXPECT_EQ(mind.write(1, 3, 2), 1) << "D3 turns one stone";
  EXPECT_EQ(mind.read(3, 3), 1);
  mind.undo(1);
  EXPECT_EQ(mind.Cells(), start);

  struct Case {
    int32_t x, y;
    const char* why;
  } illegal[] = {{3, 3, "occupied"}, {0, 0, "turns nothing"}, {2, 2, "diagonal with no bracket"}};
  for (const Case& c : illegal) {
    EXPECT_EQ(mind.write(1, c.x, c.y), OTH_ILLEGAL) << c.why;
    EXPECT_EQ(mind.Cells(), start) << c.why;
    mind.undo(1);
    EXPECT_EQ(mind.Cells(), start) << c.why;
  }
}

TEST_F(GreedymindTest, ThinkTakesAMoveTurningTheMostStonesAndLeavesTheBoard) {
  // Along a whole game, in every position: the chosen move turns as many
  // stones as the best legal write, the score says how many, and the board is
  // untouched by the thinking.
  int32_t colour = 1;
  for (int passes = 0, turn = 0; passes < 2 && turn < 80; ++turn, colour = 3 - colour) {
    int most = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const int32_t value = mind.write(colour, x, y);
        mind.undo(1);
        if (value != OTH_ILLEGAL) most = std::max(most, static_cast<int>(value));
      }
    const auto before = mind.Cells();
    int32_t x = -7;
    int32_t y = -7;
    const int32_t score = mind.think(colour, &x, &y);
    ASSERT_EQ(mind.Cells(), before) << "turn " << turn;
    if (most == 0) {
      ASSERT_EQ(score, OTH_ILLEGAL) << "turn " << turn;
      ++passes;
      continue;
    }
    passes = 0;
    ASSERT_EQ(score, most) << "turn " << turn;
    ASSERT_EQ(mind.write(colour, x, y), most) << "turn " << turn << " move " << x << "," << y;
  }
}

TEST_F(GreedymindTest, ThinkPassesWithMinusOneOnlyWithoutAMove) {
  mind.SelfPlay();  // ends when neither side can move
  const auto end = mind.Cells();
  for (int32_t colour : {1, 2}) {
    int32_t x = 5;
    int32_t y = 5;
    EXPECT_EQ(mind.think(colour, &x, &y), OTH_ILLEGAL);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(mind.Cells(), end);
  }
}

TEST_F(GreedymindTest, TiesAreBrokenAtRandomAndEveryNewGameRepeatsTheChoices) {
  // At the start all four moves turn one stone. Asking again and again in
  // the same position walks through the random numbers.
  const auto answers = [this] {
    std::vector<std::pair<int32_t, int32_t>> moves;
    for (int i = 0; i < 16; ++i) {
      int32_t x = 0;
      int32_t y = 0;
      EXPECT_EQ(mind.think(1, &x, &y), 1);
      moves.emplace_back(x, y);
    }
    return moves;
  };
  mind.reset(0);
  const auto first = answers();
  mind.reset(2);
  const auto second = answers();
  EXPECT_EQ(first, second) << "a new game restarts the random numbers";
  const std::set<std::pair<int32_t, int32_t>> distinct(first.begin(), first.end());
  EXPECT_GT(distinct.size(), 1u) << "ties must not always go to the same move";
  EXPECT_EQ(mind.SelfPlay(), mind.SelfPlay());
}

}  // namespace
