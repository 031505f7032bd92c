// SPDX-License-Identifier: MIT
// The five exported entry points of sharpmind, one switch for tests and the
// threaded think of the analysis (SolverEntry.h).
// The board lives here as 64 cells; the searches work on bit boards built
// from it and never touch the cells or the undo snapshot. Arguments outside
// the contract never reach outside the arrays: an off-board cell reads as
// empty and cannot be played, a colour other than 1 or 2 plays nothing and
// finds no move, any level but 0 and 1 plays as level 2.
#include <cstring>
#include <memory>

#include "sharpmind/Position.h"
#include "sharpmind/SolverEntry.h"
#include "sharpmind/Thinker.h"
#include "sharpmind/ThreadedThink.h"
#include "valdora/thinking_routine.h"

namespace {

using sharpmind::Board;
namespace bits = valdora::bits;

constexpr int32_t kEmpty = 0;
constexpr int32_t kBlack = 1;
constexpr int32_t kWhite = 2;

struct RoutineState {
  int32_t cells[64] = {};
  int32_t undoCells[64] = {};
  int32_t level = 2;
  uint64_t nodeCap = 0;
  std::unique_ptr<sharpmind::Thinker> thinker;
  sharpmind::ThreadedSolveTable solveTable;

  RoutineState() { Start(); }
  void Start() {
    std::memset(cells, 0, sizeof cells);
    cells[8 * 3 + 3] = kWhite;
    cells[8 * 4 + 4] = kWhite;
    cells[8 * 3 + 4] = kBlack;
    cells[8 * 4 + 3] = kBlack;
  }
  Board StonesOf(int32_t colour) const {
    Board stones = 0;
    for (int i = 0; i < 64; ++i) {
      if (cells[i] == colour) stones |= bits::Bit(i);
    }
    return stones;
  }
  sharpmind::Thinker& Searcher() {
    // The tables are made at the first think, not at load.
    if (!thinker) thinker = std::make_unique<sharpmind::Thinker>();
    return *thinker;
  }
};

RoutineState state;

bool IsColour(int32_t colour) {
  return colour == kBlack || colour == kWhite;
}
bool IsOnBoard(int32_t x, int32_t y) {
  return x >= 0 && x < 8 && y >= 0 && y < 8;
}

}  // namespace

extern "C" {

OTH_EXPORT int32_t OTH_CALL othGameReset(int32_t level) {
  state.Start();
  state.level = level;
  if (state.thinker) state.thinker->Clear();
  state.solveTable.Clear();
  return 0;
}

OTH_EXPORT int32_t OTH_CALL othBoardRead(int32_t x, int32_t y) {
  if (!IsOnBoard(x, y)) return kEmpty;
  return state.cells[8 * y + x];
}

OTH_EXPORT int32_t OTH_CALL othBoardWrite(int32_t colour, int32_t x, int32_t y) {
  std::memcpy(state.undoCells, state.cells, sizeof state.cells);
  if (!IsColour(colour) || !IsOnBoard(x, y)) return OTH_ILLEGAL;
  const int square = 8 * y + x;
  if (state.cells[square] != kEmpty) return OTH_ILLEGAL;
  const Board flips = bits::Flips(square, state.StonesOf(colour), state.StonesOf(3 - colour));
  if (flips == 0) return OTH_ILLEGAL;
  state.cells[square] = colour;
  for (Board rest = flips; rest != 0; rest &= rest - 1)
    state.cells[std::countr_zero(rest)] = colour;
  // The value of a move: the stones it turns.
  return bits::Count(flips);
}

OTH_EXPORT int32_t OTH_CALL othBoardUndo(int32_t /*ignored*/) {
  std::memcpy(state.cells, state.undoCells, sizeof state.cells);
  return 0;
}

OTH_EXPORT int32_t OTH_CALL othCPUThink(int32_t colour, int32_t* x, int32_t* y) {
  int32_t result = OTH_ILLEGAL;
  int move = sharpmind::kNoMove;
  if (IsColour(colour)) {
    const sharpmind::Position position{state.StonesOf(colour), state.StonesOf(3 - colour)};
    if (position.Moves() != 0) {
      const sharpmind::Thinker::Choice choice =
          state.Searcher().Think(position, sharpmind::SettingsForLevel(state.level), state.nodeCap);
      move = choice.move;
      result = choice.value;
    }
  }
  if (x != nullptr) *x = move == sharpmind::kNoMove ? -1 : move % 8;
  if (y != nullptr) *y = move == sharpmind::kNoMove ? -1 : move / 8;
  return result;
}

// Lowers every node budget of a think to `maxNodes` (0 restores the levels'
// own budgets), so that a contract check over many games stays quick. Not
// part of the contract; the game program never calls it.
OTH_EXPORT void OTH_CALL sharpmindLimitNodes(int32_t maxNodes) {
  state.nodeCap = maxNodes > 0 ? static_cast<uint64_t>(maxNodes) : 0;
}

OTH_EXPORT int32_t OTH_CALL sharpmindThinkOnThreads(int32_t colour, int32_t threads,
                                                    int32_t exactEmpties, sharpmindStopProc stop,
                                                    void* context, int32_t* value, int32_t* x,
                                                    int32_t* y) {
  int32_t result = OTH_ILLEGAL;
  int move = sharpmind::kNoMove;
  if (IsColour(colour)) {
    const sharpmind::Position position{state.StonesOf(colour), state.StonesOf(3 - colour)};
    if (position.Moves() != 0) {
      const auto choice = sharpmind::ThinkOnThreads(
          state.Searcher(), state.solveTable, position, sharpmind::SettingsForLevel(state.level),
          state.nodeCap, threads, exactEmpties,
          [stop, context] { return stop != nullptr && stop(context) != 0; });
      if (!choice) return 0;
      move = choice->move;
      result = choice->value;
    }
  }
  if (value != nullptr) *value = result;
  if (x != nullptr) *x = move == sharpmind::kNoMove ? -1 : move % 8;
  if (y != nullptr) *y = move == sharpmind::kNoMove ? -1 : move / 8;
  return 1;
}

}  // extern "C"
