// A thinking routine with a correct Reversi board that breaks the contract in
// one chosen way at a time, so the binding can be shown to survive each
// fault: testSetMisbehaviour picks the fault (0 = none).
//
// It also counts overlapping calls (testOverlapCount): the binding promises
// that no two entry points ever run at once.
#include <atomic>

#include "valdora/thinking_routine.h"

namespace {

enum Misbehaviour : int32_t {
  kNone = 0,
  kBadCellCode = 1,       // othBoardRead gives 7 at (0, 0) and -123456 at (7, 7)
  kOffBoardMove = 2,      // othCPUThink answers (12, -3) with a score
  kRefusedMove = 3,       // othCPUThink answers an occupied cell with a score
  kBoardNotRestored = 4,  // othCPUThink plays its move instead of only choosing it
  kPassWithGarbage = 5,   // othCPUThink passes but writes (99, 99)
  kHugeCellCode = 6,      // othBoardRead gives 2000000000 everywhere
};

std::atomic<int32_t> misbehaviour{kNone};
std::atomic<int32_t> inside{0};
std::atomic<int32_t> overlaps{0};
std::atomic<int32_t> versionCalls{0};

int32_t board[100];  // padded 10 x 10, border 0
int32_t undoBoard[100];

struct CallGuard {
  CallGuard() {
    if (inside.fetch_add(1) != 0) overlaps.fetch_add(1);
  }
  ~CallGuard() { inside.fetch_sub(1); }
};

int Index(int32_t x, int32_t y) {
  return (y + 1) * 10 + (x + 1);
}
bool OnBoard(int32_t x, int32_t y) {
  return x >= 0 && x < 8 && y >= 0 && y < 8;
}

int32_t Place(int32_t colour, int32_t x, int32_t y) {
  for (int i = 0; i < 100; ++i) undoBoard[i] = board[i];
  if (!OnBoard(x, y) || board[Index(x, y)] != 0) return OTH_ILLEGAL;
  const int steps[] = {-11, -10, -9, -1, 1, 9, 10, 11};
  int32_t flipped = 0;
  int at = Index(x, y);
  for (int step : steps) {
    int walk = at + step;
    int run = 0;
    while (board[walk] == 3 - colour) {
      walk += step;
      ++run;
    }
    if (run > 0 && board[walk] == colour) {
      for (int back = at + step; back != walk; back += step) board[back] = colour;
      flipped += run;
    }
  }
  if (flipped == 0) return OTH_ILLEGAL;
  board[at] = colour;
  return flipped;
}

bool FirstLegal(int32_t colour, int32_t* x, int32_t* y) {
  int32_t saved[100];
  for (int i = 0; i < 100; ++i) saved[i] = board[i];
  for (int32_t row = 0; row < 8; ++row) {
    for (int32_t column = 0; column < 8; ++column) {
      int32_t result = Place(colour, column, row);
      for (int i = 0; i < 100; ++i) board[i] = saved[i];
      if (result != OTH_ILLEGAL) {
        *x = column;
        *y = row;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

extern "C" {

OTH_EXPORT void testSetMisbehaviour(int32_t which) {
  misbehaviour.store(which);
}
OTH_EXPORT int32_t testOverlapCount() {
  return overlaps.load();
}
// othGetVersion has no fixed form, so the program must never call it; this
// one counts the calls that should not happen.
OTH_EXPORT int32_t othGetVersion() {
  return versionCalls.fetch_add(1) + 1;
}
OTH_EXPORT int32_t testVersionCallCount() {
  return versionCalls.load();
}

OTH_EXPORT int32_t OTH_CALL othGameReset(int32_t) {
  CallGuard guard;
  for (int32_t& cell : board) cell = 0;
  board[Index(3, 3)] = 2;
  board[Index(4, 4)] = 2;
  board[Index(4, 3)] = 1;
  board[Index(3, 4)] = 1;
  return 0;
}

OTH_EXPORT int32_t OTH_CALL othBoardRead(int32_t x, int32_t y) {
  CallGuard guard;
  if (misbehaviour.load() == kHugeCellCode) return 2000000000;
  if (misbehaviour.load() == kBadCellCode) {
    if (x == 0 && y == 0) return 7;
    if (x == 7 && y == 7) return -123456;
  }
  return OnBoard(x, y) ? board[Index(x, y)] : 0;
}

OTH_EXPORT int32_t OTH_CALL othBoardWrite(int32_t colour, int32_t x, int32_t y) {
  CallGuard guard;
  return Place(colour, x, y);
}

OTH_EXPORT int32_t OTH_CALL othBoardUndo(int32_t) {
  CallGuard guard;
  for (int i = 0; i < 100; ++i) board[i] = undoBoard[i];
  return 0;
}

OTH_EXPORT int32_t OTH_CALL othCPUThink(int32_t colour, int32_t* x, int32_t* y) {
  CallGuard guard;
  int32_t moveX = -1;
  int32_t moveY = -1;
  bool found = FirstLegal(colour, &moveX, &moveY);
  switch (misbehaviour.load()) {
    case kOffBoardMove:
      *x = 12;
      *y = -3;
      return 10;
    case kRefusedMove:
      *x = 3;  // (3, 3) holds a stone from the start on
      *y = 3;
      return 10;
    case kBoardNotRestored:
      if (found) Place(colour, moveX, moveY);
      break;
    case kPassWithGarbage:
      *x = 99;
      *y = 99;
      return OTH_ILLEGAL;
    default:
      break;
  }
  *x = moveX;
  *y = moveY;
  return found ? 1 : OTH_ILLEGAL;
}
}
