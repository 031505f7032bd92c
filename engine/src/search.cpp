#include "search.h"

#include <cstring>

#include "placement.h"

namespace basemind {
namespace {

int32_t SearchMoves(EngineState& state, SearchOutcome& outcome, int32_t ply, int32_t mover,
                    int32_t root) {
  if (ply == state.searchDepth) return 0;
  int32_t saved[kPaddedCells];
  int32_t scores[kPaddedCells];
  std::memcpy(saved, state.board, sizeof saved);
  for (int32_t& s : scores) s = OTH_ILLEGAL;
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      const int index = PaddedIndex(column, row);
      const int32_t value = PlaceStone(state, outcome, mover, column, row);
      scores[index] = value;
      if (value != OTH_ILLEGAL) {
        if (mover == root) {
          scores[index] = value - SearchMoves(state, outcome, ply + 1, Opponent(root), root);
        } else {
          scores[index] = value + SearchMoves(state, outcome, ply + 1, root, root) / 2;
        }
      }
      for (int r = 1; r <= 8; ++r) {
        std::memcpy(&state.board[PaddedIndex(1, r)], &saved[PaddedIndex(1, r)],
                    8 * sizeof(int32_t));
      }
    }
  }
  int32_t best = OTH_ILLEGAL;
  int bestIndex = 0;
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      const int index = PaddedIndex(column, row);
      if (scores[index] > best) {
        best = scores[index];
        bestIndex = index;
      }
    }
  }
  outcome.bestColumn = bestIndex % kPaddedWidth;
  outcome.bestRow = bestIndex / kPaddedWidth;
  return best;
}

}  // namespace

int32_t SearchBestMove(EngineState& state, SearchOutcome& outcome, int32_t colour) {
  return SearchMoves(state, outcome, 0, colour, colour);
}

}  // namespace basemind
