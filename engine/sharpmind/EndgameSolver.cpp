// SPDX-License-Identifier: MIT
// The endgame search is a fail-soft NegaScout over the exact final disc
// difference. How it orders its work depends on the empty cells left:
//  - 10 or more: transposition table, stability cut-off, fastest-first
//    ordering (the reply that leaves the opponent fewest moves first), and
//    from 12 empties up the evaluation of the reply beside it;
//  - 5 to 9: fastest-first without the table;
//  - 4 or fewer: the empty cells themselves are listed, in parity order (cells
//    of a quadrant with an odd number of empties first), and tried in turn
//    without a move generator; the last empty cell has code of its own.
#include "EndgameSolver.h"

#include <algorithm>

#include "Evaluation.h"
#include "MoveOrdering.h"
#include "Stability.h"

namespace sharpmind {
namespace {

constexpr int kTableEmpties = 10;
constexpr int kOrderedEmpties = 5;
constexpr int kListedEmpties = 4;
constexpr int kStabilityEmpties = 8;
// From here up the evaluation helps to order the moves.
constexpr int kEvaluatedEmpties = 12;
constexpr int kEvaluationShare = 12;  // 12/64 disc of value weighs as one reply less

// The quadrant masks for parity.
constexpr Board kQuadrant[4] = {0x000000000f0f0f0fULL, 0x00000000f0f0f0f0ULL, 0x0f0f0f0f00000000ULL,
                                0xf0f0f0f000000000ULL};
constexpr Board kCorners = 0x8100000000000081ULL;

// Cells of quadrants with an odd number of empties.
Board OddQuadrants(Board empty) {
  Board odd = 0;
  for (Board q : kQuadrant) {
    if (bits::Count(empty & q) & 1) odd |= q;
  }
  return odd;
}

}  // namespace

EndgameSolver::Result EndgameSolver::Solve(const Position& p, int alpha, int beta,
                                           SearchControl& control) {
  control_ = &control;
  Result result;
  int move = kNoMove;
  if (p.Moves() == 0) {
    // The side to move passes: the opponent's best reply decides.
    const Position q = AfterPass(p);
    if (q.Moves() == 0) {
      result.score = FinalScore(p.own, p.opponent);
      result.complete = true;
      return result;
    }
    result.score = -Search(q.own, q.opponent, -beta, -alpha, true, &move);
  } else {
    result.score = Search(p.own, p.opponent, alpha, beta, false, &move);
  }
  result.move = p.Moves() == 0 ? kNoMove : move;
  result.complete = !control.Stopped();
  return result;
}

EndgameSolver::Result EndgameSolver::SolveExact(const Position& p, SearchControl& control) {
  const Result wld = Solve(p, -1, 1, control);
  if (!wld.complete) return wld;
  if (wld.score == 0) return wld;  // inside the window: exactly a draw
  Result exact = wld.score > 0 ? Solve(p, 0, 64, control) : Solve(p, -64, 0, control);
  if (!exact.complete) return wld;
  return exact;
}

int EndgameSolver::LastEmpty(Board own, Board opponent, int square) {
  control_->Visit();
  Board flips = bits::Flips(square, own, opponent);
  if (flips != 0) return 2 * (bits::Count(own) + bits::Count(flips) + 1) - 64;
  flips = bits::Flips(square, opponent, own);
  if (flips != 0) return 64 - 2 * (bits::Count(opponent) + bits::Count(flips) + 1);
  const int difference = bits::Count(own) - bits::Count(opponent);
  return difference > 0 ? difference + 1 : difference - 1;
}

int EndgameSolver::SearchLast(Board own, Board opponent, int alpha, int beta, const int* squares,
                              int count, bool passed) {
  if (count == 1) return LastEmpty(own, opponent, squares[0]);
  if (control_->Visit()) return 0;
  int best = -65;
  int rest[kListedEmpties];
  for (int i = 0; i < count; ++i) {
    const int square = squares[i];
    const Board flips = bits::Flips(square, own, opponent);
    if (flips == 0) continue;
    int n = 0;
    for (int j = 0; j < count; ++j) {
      if (j != i) rest[n++] = squares[j];
    }
    const int value = -SearchLast(opponent & ~flips, own | flips | bits::Bit(square), -beta,
                                  -std::max(alpha, best), rest, n, false);
    if (value > best) {
      best = value;
      if (best >= beta) return best;
    }
  }
  if (best > -65) return best;
  if (passed) return FinalScore(own, opponent);
  return -SearchLast(opponent, own, -beta, -alpha, squares, count, true);
}

int EndgameSolver::SearchShallow(Board own, Board opponent, int alpha, int beta, bool passed) {
  const Board empty = ~(own | opponent);
  const int empties = bits::Count(empty);
  if (empties <= kListedEmpties) {
    int squares[kListedEmpties];
    int n = 0;
    const Board odd = OddQuadrants(empty);
    for (Board rest = empty & odd; rest != 0; rest &= rest - 1)
      squares[n++] = std::countr_zero(rest);
    for (Board rest = empty & ~odd; rest != 0; rest &= rest - 1) {
      squares[n++] = std::countr_zero(rest);
    }
    return SearchLast(own, opponent, alpha, beta, squares, n, passed);
  }
  if (control_->Visit()) return 0;
  const Board moves = bits::LegalMoves(own, opponent);
  if (moves == 0) {
    if (passed) return FinalScore(own, opponent);
    return -SearchShallow(opponent, own, -beta, -alpha, true);
  }
  OrderedMove list[32];
  int count = 0;
  const Board odd = OddQuadrants(empty);
  for (Board rest = moves; rest != 0; rest &= rest - 1) {
    const int square = std::countr_zero(rest);
    const Board flips = bits::Flips(square, own, opponent);
    int key = (odd >> square) & 1;
    if (empties >= kOrderedEmpties + 1) {
      const Board replies = bits::LegalMoves(opponent & ~flips, own | flips | bits::Bit(square));
      key += -4 * bits::Count(replies) - 4 * bits::Count(replies & kCorners);
    }
    list[count++] = {square, flips, key};
  }
  SortMoves(list, count);
  int best = -65;
  for (int i = 0; i < count; ++i) {
    const Board nextOwn = opponent & ~list[i].flips;
    const Board nextOpponent = own | list[i].flips | bits::Bit(list[i].square);
    const int floor = std::max(alpha, best);
    int value;
    if (i == 0) {
      value = -SearchShallow(nextOwn, nextOpponent, -beta, -floor, false);
    } else {
      value = -SearchShallow(nextOwn, nextOpponent, -floor - 1, -floor, false);
      if (value > floor && value < beta) {
        value = -SearchShallow(nextOwn, nextOpponent, -beta, -value, false);
      }
    }
    if (value > best) {
      best = value;
      if (best >= beta) break;
    }
  }
  return best;
}

int EndgameSolver::Search(Board own, Board opponent, int alpha, int beta, bool passed,
                          int* bestMove) {
  const Board empty = ~(own | opponent);
  const int empties = bits::Count(empty);
  if (empties < kTableEmpties && bestMove == nullptr) {
    return SearchShallow(own, opponent, alpha, beta, passed);
  }
  if (control_->Visit()) return 0;
  const Board moves = bits::LegalMoves(own, opponent);
  if (moves == 0) {
    if (passed) return FinalScore(own, opponent);
    if (bits::LegalMoves(opponent, own) == 0) return FinalScore(own, opponent);
    return -Search(opponent, own, -beta, -alpha, true, nullptr);
  }
  // Stability: the opponent's stable stones bound what the side can reach.
  if (empties >= kStabilityEmpties && alpha >= 64 - 2 * bits::Count(opponent)) {
    const int upper = 64 - 2 * bits::Count(StableStones(opponent, own));
    if (upper <= alpha) return upper;
    beta = std::min(beta, upper);
  }
  const Position position{own, opponent};
  int tableMove = kNoMove;
  if (const TranspositionTable::Entry* entry = table_.Find(position)) {
    tableMove = entry->move;
  }
  // The root searches its moves itself, so that it knows the best one.
  if (const TranspositionTable::Entry* entry = table_.Find(position); entry && !bestMove) {
    if (entry->lower >= beta) return entry->lower;
    if (entry->upper <= alpha) return entry->upper;
    if (entry->lower == entry->upper) return entry->lower;
    alpha = std::max<int>(alpha, entry->lower);
    beta = std::min<int>(beta, entry->upper);
  }
  const int alphaIn = alpha;
  OrderedMove list[32];
  int count = 0;
  const Board odd = OddQuadrants(empty);
  for (Board rest = moves; rest != 0; rest &= rest - 1) {
    const int square = std::countr_zero(rest);
    const Board flips = bits::Flips(square, own, opponent);
    const Board nextOwn = opponent & ~flips;
    const Board nextOpponent = own | flips | bits::Bit(square);
    const Board replies = bits::LegalMoves(nextOwn, nextOpponent);
    int key = -16 * bits::Count(replies) - 16 * bits::Count(replies & kCorners) +
              ((odd >> square) & 1) * 2;
    // Stones of the mover that become safe on the edge also help.
    key += 2 * bits::Count(bits::LegalMoves(nextOpponent, nextOwn));
    if (empties >= kEvaluatedEmpties) {
      key -= Evaluator::Trained().Evaluate({nextOwn, nextOpponent}) / kEvaluationShare;
    }
    if (square == tableMove) key = 1 << 20;
    list[count++] = {square, flips, key};
  }
  SortMoves(list, count);
  int best = -65;
  int move = list[0].square;
  for (int i = 0; i < count; ++i) {
    const Board nextOwn = opponent & ~list[i].flips;
    const Board nextOpponent = own | list[i].flips | bits::Bit(list[i].square);
    const int floor = std::max(alpha, best);
    int value;
    if (i == 0) {
      value = -Search(nextOwn, nextOpponent, -beta, -floor, false, nullptr);
    } else {
      value = -Search(nextOwn, nextOpponent, -floor - 1, -floor, false, nullptr);
      if (value > floor && value < beta) {
        value = -Search(nextOwn, nextOpponent, -beta, -value, false, nullptr);
      }
    }
    if (control_->Stopped()) return 0;
    if (value > best) {
      best = value;
      move = list[i].square;
      if (best >= beta) break;
    }
  }
  table_.Store(position, empties, alphaIn, beta, best, move);
  if (bestMove != nullptr) *bestMove = move;
  return best;
}

}  // namespace sharpmind
