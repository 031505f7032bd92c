// SPDX-License-Identifier: MIT
// The middle-game search and its move ordering.
// How it works: docs/sharpmind.md.
// Sources:
// - A. Reinefeld, "An Improvement to the Scout Tree Search Algorithm",
//   ICCA Journal 6(4), 1983 (NegaScout).
// - D. J. Slate and L. R. Atkin, "CHESS 4.5 - The Northwestern University
//   Chess Program", in Chess Skill in Man and Machine, 1977 (iterative deepening).
// - M. Buro, "Experiments with Multi-ProbCut and a New High-Quality
//   Evaluation Function for Othello", NECI technical report, 1997, also in Games
//   in AI Research (Multi-ProbCut, stage-wise pattern evaluation
//   fitted by least squares).
#include "sharpmind/MidgameSearch.h"

#include <algorithm>

#include "sharpmind/MoveOrdering.h"
#include "sharpmind/NegaScout.h"
#include "sharpmind/ProbCut.h"

namespace sharpmind {
namespace {

constexpr int kInfinity = 32000;
constexpr int kAspiration = 2 * kEvalScale;
constexpr int kOrderMargin = 8 * kEvalScale;
constexpr Board kCorners = 0x8100000000000081ULL;
// The ordering key of the transposition table's move: above every key
// OrderKey can give (values within kInfinity), so that move is tried first.
constexpr int kTableMoveKey = 1 << 28;

// The depth of the ordering search at a node of `depth` plies: half of
// the plies beyond six, at least one. Deeper ones rank the moves a little
// better, but with ProbCut cutting most null windows the ordering searches
// themselves were most of the tree.
constexpr int OrderDepth(int depth) {
  return std::max(1, (depth - 6) / 2);
}

// From this depth up a node first looks its children up in the table: one
// whose stored bound already refutes the node's beta cuts it before any
// ordering search (enhanced transposition cut-off).
constexpr int kChildCutMinDepth = 6;

// An aspiration window that fails grows to this factor of its width on the
// failing side; past kAspirationLimit it opens to infinity.
constexpr int kAspirationGrowth = 2;
constexpr int kAspirationLimit = 32 * kEvalScale;

int Final(Board own, Board opponent) {
  return FinalScore(own, opponent) * kEvalScale;
}

}  // namespace

// Likely good moves first: at depth the opponent's value from a shallow
// search of the reply; near the leaves the opponent's mobility (fastest
// first) beside the static evaluation. The shallow search only needs to rank
// the moves near the node's window (alpha, beta), so it searches a window
// kOrderMargin wider on each side: a move far outside gets a bound, which
// ranks it well enough, for fewer nodes than its exact value. `indices` are
// the node's, `square` and `flips` the move.
VALDORA_HOT_PATH int MidgameSearch::OrderKey(Board nextOwn, Board nextOpponent, Board replies,
                                             const PatternIndices& indices, int square, Board flips,
                                             int depth, int alpha, int beta) {
  const int mobility = bits::Count(replies) + bits::Count(replies & kCorners);
  if (depth < 3) return -mobility;
  if (depth >= 6) {
    const PatternIndices next = IndicesAfterMove(indices, square, flips);
    const int low = std::max(-kInfinity, alpha - kOrderMargin);
    const int high = std::min(kInfinity, beta + kOrderMargin);
    return -Node(nextOwn, nextOpponent, replies, next, OrderDepth(depth), -high, -low, false) -
           8 * mobility;
  }
  alignas(32) uint16_t view[kIndexLanes];
  ViewAfterMove(indices, square, flips, view);
  return -evaluator_.Evaluate({nextOwn, nextOpponent}, view, replies) - 16 * mobility;
}

// Whether a shallow search puts the node's value beyond the null window by
// probCut_ standard deviations: then `cut` is the bound it proves with that
// confidence. The shallow searches are themselves selective.
bool MidgameSearch::ProbCut(Board own, Board opponent, Board moves, const PatternIndices& indices,
                            int depth, int alpha, int beta, int& cut) {
  const int margin =
      static_cast<int>(probCut_ * ProbCutSigma(bits::Count(~(own | opponent)), depth));
  const int shallow = ProbCutDepth(depth);
  const int high = beta + margin;
  if (high < kEvalLimit &&
      Node(own, opponent, moves, indices, shallow, high - 1, high, false) >= high) {
    cut = beta;
    return true;
  }
  const int low = alpha - margin;
  if (low > -kEvalLimit &&
      Node(own, opponent, moves, indices, shallow, low, low + 1, false) <= low) {
    cut = alpha;
    return true;
  }
  return false;
}

VALDORA_HOT_PATH int MidgameSearch::Node(Board own, Board opponent, Board moves,
                                         const PatternIndices& indices, int depth, int alpha,
                                         int beta, bool passed) {
  if (control_->Visit()) return 0;
  if (depth == 0) {
    if ((own | opponent) == ~Board{0}) return Final(own, opponent);
    return evaluator_.Evaluate({own, opponent}, indices, moves);
  }
  if (moves == 0) {
    if (passed) return Final(own, opponent);
    const Board replies = bits::LegalMoves(opponent, own);
    if (replies == 0) return Final(own, opponent);
    return -Node(opponent, own, replies, IndicesAfterPass(indices), depth, -beta, -alpha, true);
  }
  const Position position{own, opponent};
  int tableMove = kNoMove;
  if (const TranspositionTable::Entry* entry = table_.Find(position)) {
    tableMove = entry->move;
    int cut;
    if (entry->depth >= depth && entry->Decides(alpha, beta, cut)) return cut;
  }
  if (probCut_ > 0 && depth >= kProbCutMinDepth && beta == alpha + 1) {
    int cut;
    const bool cuts = ProbCut(own, opponent, moves, indices, depth, alpha, beta, cut);
    if (control_->Stopped()) return 0;
    if (cuts) return cut;
  }
  if (depth == 1) {
    int move;
    const int best = SearchLeaves(own, opponent, indices, moves, alpha, beta, move);
    if (control_->Stopped()) return 0;
    table_.Store(position, depth, alpha, beta, best, move);
    return best;
  }
  const int alphaIn = alpha;
  OrderedMove list[32];
  int count = 0;
  for (Board rest = moves; rest != 0; rest &= rest - 1) {
    const int square = std::countr_zero(rest);
    const Board flips = bits::Flips(square, own, opponent);
    const Board nextOwn = opponent & ~flips;
    const Board nextOpponent = own | flips | bits::Bit(square);
    // The replies rank the move and are the child's moves when it is searched.
    const Board replies = bits::LegalMoves(nextOwn, nextOpponent);
    if (depth >= kChildCutMinDepth) {
      if (const TranspositionTable::Entry* child = table_.Find({nextOwn, nextOpponent})) {
        if (child->depth >= depth - 1 && -child->upper >= beta) return -child->upper;
      }
    }
    const int key = square == tableMove ? kTableMoveKey
                                        : OrderKey(nextOwn, nextOpponent, replies, indices, square,
                                                   flips, depth, alpha, beta);
    list[count++] = {square, flips, key, replies};
  }
  SortMoves(list, count);
  if (control_->Stopped()) return 0;
  int best = -kInfinity;
  int move = list[0].square;
  for (int i = 0; i < count; ++i) {
    const Board nextOwn = opponent & ~list[i].flips;
    const Board nextOpponent = own | list[i].flips | bits::Bit(list[i].square);
    const PatternIndices next = IndicesAfterMove(indices, list[i].square, list[i].flips);
    const int value = ScoutChild(
        [&](int a, int b) {
          return Node(nextOwn, nextOpponent, list[i].replies, next, depth - 1, a, b, false);
        },
        i == 0, std::max(alpha, best), beta);
    if (control_->Stopped()) return 0;
    if (value > best) {
      best = value;
      move = list[i].square;
      if (best >= beta) break;
    }
  }
  table_.Store(position, depth, alphaIn, beta, best, move);
  return best;
}

// The children of a node one ply above the leaves, in square order (no
// ordering pays there), each evaluated in place instead of in a node of its
// own. A leaf's value does not depend on the window, so where NegaScout
// would search a child again in a wider window (ScoutChild) its value is
// kept; the second search still counts as a node visited, as in Node.
VALDORA_HOT_PATH int MidgameSearch::SearchLeaves(Board own, Board opponent,
                                                 const PatternIndices& indices, Board moves,
                                                 int alpha, int beta, int& move) {
  int best = -kInfinity;
  move = std::countr_zero(moves);
  for (Board rest = moves; rest != 0; rest &= rest - 1) {
    const int square = std::countr_zero(rest);
    const Board flips = bits::Flips(square, own, opponent);
    const Board nextOwn = opponent & ~flips;
    const Board nextOpponent = own | flips | bits::Bit(square);
    if (control_->Visit()) return 0;
    int leaf;
    if ((nextOwn | nextOpponent) == ~Board{0}) {
      leaf = Final(nextOwn, nextOpponent);
    } else {
      alignas(32) uint16_t view[kIndexLanes];
      ViewAfterMove(indices, square, flips, view);
      leaf = evaluator_.Evaluate({nextOwn, nextOpponent}, view,
                                 bits::LegalMoves(nextOwn, nextOpponent));
    }
    const int value = -leaf;
    // Where a null window would search the child again in the full window.
    const int floor = std::max(alpha, best);
    if (rest != moves && value > floor && value < beta && control_->Visit()) return 0;
    if (value > best) {
      best = value;
      move = square;
      if (best >= beta) break;
    }
  }
  return best;
}

// `*bestMove` and the front of the move order only ever change to a move
// known to be the best so far: the first one searched (the best of the last
// iteration, or a move proven better than it), or one that a null window
// proved better than all before it. So when the budget runs out halfway
// through an iteration, the move it has proven better can still be played.
int MidgameSearch::Root(const Position& p, int depth, int alpha, int beta, int* bestMove) {
  int best = -kInfinity;
  const PatternIndices indices = IndicesOf(p);
  for (int i = 0; i < rootCount_; ++i) {
    const int square = rootOrder_[i];
    const Board flips = bits::Flips(square, p.own, p.opponent);
    const Position next = AfterMove(p, square, flips);
    const PatternIndices nextIndices = IndicesAfterMove(indices, square, flips);
    const Board nextMoves = next.Moves();
    const auto child = [&](int a, int b) {
      return -Node(next.own, next.opponent, nextMoves, nextIndices, depth - 1, -b, -a, false);
    };
    const int floor = std::max(alpha, best);
    int value;
    if (i == 0) {
      value = child(alpha, beta);
    } else {
      value = child(floor, floor + 1);
      if (!control_->Stopped() && value > floor && value < beta) {
        value = child(value, beta);
        if (control_->Stopped()) {
          *bestMove = square;
          return floor + 1;
        }
      }
    }
    if (control_->Stopped()) return best;
    if (i == 0 || value > floor) {
      *bestMove = square;
      // The best move so far leads the next iteration.
      std::rotate(rootOrder_, rootOrder_ + i, rootOrder_ + i + 1);
    }
    best = std::max(best, value);
    if (best >= beta) break;
  }
  return best;
}

MidgameSearch::Result MidgameSearch::Search(const Position& p, int maxDepth,
                                            SearchControl& control) {
  control_ = &control;
  Result result;
  // A first guess that needs no budget: the move with the best static value.
  OrderedMove list[32];
  rootCount_ = 0;
  for (Board rest = p.Moves(); rest != 0; rest &= rest - 1) {
    const int square = std::countr_zero(rest);
    const Position next = AfterMove(p, square, bits::Flips(square, p.own, p.opponent));
    list[rootCount_++] = {square, 0, -evaluator_.Evaluate(next), 0};
  }
  SortMoves(list, rootCount_);
  for (int i = 0; i < rootCount_; ++i) rootOrder_[i] = list[i].square;
  result.move = rootOrder_[0];
  result.score = list[0].key;
  const int depthLimit = std::min(maxDepth, p.Empties());
  for (int depth = 1; depth <= depthLimit; ++depth) {
    int alpha = depth == 1 ? -kInfinity : result.score - kAspiration;
    int beta = depth == 1 ? kInfinity : result.score + kAspiration;
    int move = kNoMove;
    int score;
    int width = kAspiration;
    for (;;) {
      score = Root(p, depth, alpha, beta, &move);
      if (control.Stopped()) {
        if (move != kNoMove) result.move = move;
        break;
      }
      width *= kAspirationGrowth;
      const bool open = width > kAspirationLimit;
      if (score <= alpha && alpha > -kInfinity) {
        alpha = open ? -kInfinity : std::max(-kInfinity, score - width);
      } else if (score >= beta && beta < kInfinity) {
        beta = open ? kInfinity : std::min(kInfinity, score + width);
      } else {
        break;
      }
    }
    if (control.Stopped()) break;
    result.score = score;
    result.move = move;
    result.depth = depth;
  }
  return result;
}

}  // namespace sharpmind
