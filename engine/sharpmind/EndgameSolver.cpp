// SPDX-License-Identifier: MIT
// The endgame search is a fail-soft NegaScout over the exact final disc
// difference. How it orders its work depends on the empty cells left:
//  - 10 or more: transposition table, stability cut-off, the table's move
//    searched first, the others in fastest-first order (the reply that
//    leaves the opponent fewest moves first), from
//    12 empties up the children's table bounds before any search
//    (enhanced transposition cut-off), from 13 up the evaluation of the
//    reply, from 16 up a one- to three-ply search of it instead;
//  - 6 to 9: fastest-first without the table;
//  - 5: parity order (cells of a quadrant with an odd number of empties
//    first), the cells tried in turn without a move generator;
//  - 4 or fewer: the same with the empty cells listed; the last empty cell
//    has code of its own.
// Fastest-first and parity ordering are the common practice of Othello
// endgame solvers; no one paper introduced them. Sources:
// - A. Reinefeld, "An Improvement to the Scout Tree Search Algorithm",
//   ICCA Journal 6(4), 1983 (NegaScout).
// - A. Plaat, J. Schaeffer, W. Pijls and A. de Bruin, "Exploiting Graph
//   Properties of Game Trees", AAAI 1996 (enhanced transposition cut-off).
// - P. S. Rosenbloom, "A World-Championship-Level Othello Program",
//   Artificial Intelligence 19(3), 1982 (mobility and stability).
#include "sharpmind/EndgameSolver.h"

#include <algorithm>

#include "sharpmind/Evaluation.h"
#include "sharpmind/LastFlips.h"
#include "sharpmind/MidgameSearch.h"
#include "sharpmind/MoveOrdering.h"
#include "sharpmind/Stability.h"

namespace sharpmind {
namespace {

constexpr int kTableEmpties = 10;
constexpr int kListedEmpties = 4;
// Up to here the moves are tried in parity order alone, found by trying the
// empty cells: ordering by mobility costs more than it saves.
constexpr int kParityEmpties = 5;
constexpr int kStabilityEmpties = 8;
// From here up the threads of a parallel search tell each other which
// positions they are searching (below, the subtrees are too small to share).
constexpr int kParallelEmpties = 12;
// From here up the children are looked up in the table before any is
// searched: one whose bound already refutes the window ends the node.
constexpr int kEnhancedCutoffEmpties = 12;
// From here up the evaluation of the reply helps to order the moves, from
// kSearchedEmpties up the value of a shallow search of it instead, which
// predicts the best move far better (see OrderingDepth). At 12 empties the
// evaluations cost more than the 4 % fewer nodes they save.
constexpr int kEvaluatedEmpties = 13;
constexpr int kEvaluationShare = 12;  // 12/64 disc of value weighs as 1/16 reply less
constexpr int kSearchedEmpties = 16;
constexpr int kSearchedShare = 3;  // a searched disc outweighs a reply
// The exact search after the win/loss/draw one starts in a window of this
// many discs either side of a four-ply estimate, doubled on each miss.
constexpr int kAspirationDepth = 4;
constexpr int kAspirationWidth = 4;
// Without the win/loss/draw search (SolveValue), from kGuessedEmpties up the
// first window is the one value (or, for an odd guess, the two) within
// kGuessWidth discs of a middle-game search of kGuessDepth plies with
// Multi-ProbCut as at 強い, on a small table of its own (tens of thousands of
// nodes). On the FFO and self-play sets 10 plies gave fewer nodes than 8,
// 12 or 14, and 2 discs fewer than 4.
constexpr int kGuessedEmpties = 18;
constexpr int kGuessDepth = 10;
constexpr int kGuessWidth = 2;
constexpr double kGuessProbCut = 1.5;
constexpr int kGuessTableLog2 = 16;

// The quadrant masks for parity.
constexpr Board kQuadrant[4] = {0x000000000f0f0f0fULL, 0x00000000f0f0f0f0ULL, 0x0f0f0f0f00000000ULL,
                                0xf0f0f0f000000000ULL};
constexpr Board kCorners = 0x8100000000000081ULL;
// Below every final disc difference (-64 to 64): the best score of a node
// before any move has been tried, and the sign that none could be played.
constexpr int kNoScore = -65;

// The cells around each cell: a stone can only turn something where an
// opponent stone is next to it.
struct Neighbourhoods {
  Board of[64];
};
constexpr Neighbourhoods BuildNeighbourhoods() {
  Neighbourhoods n{};
  for (int square = 0; square < 64; ++square) {
    const Board b = bits::Bit(square);
    n.of[square] = bits::Shift<bits::kEast>(b) | bits::Shift<bits::kWest>(b) |
                   bits::Shift<bits::kNorth>(b) | bits::Shift<bits::kSouth>(b) |
                   bits::Shift<bits::kNorthEast>(b) | bits::Shift<bits::kNorthWest>(b) |
                   bits::Shift<bits::kSouthEast>(b) | bits::Shift<bits::kSouthWest>(b);
  }
  return n;
}
constexpr Neighbourhoods kNeighbours = BuildNeighbourhoods();

// A quadrant's cells from its first cell's bit (0, 4, 32 or 36): the
// products of the four bits do not overlap, so several quadrants at once.
constexpr Board kQuadrantFromCorner = kQuadrant[0];

// Cells of quadrants with an odd number of empties. Folding the rows onto
// each other and then the columns leaves each quadrant's parity in one bit.
VALDORA_INLINE Board OddQuadrants(Board empty) {
  Board fold = empty ^ (empty >> 8);
  fold ^= fold >> 16;  // bits 0-7 and 32-39: the columns of the upper and lower halves
  fold ^= fold >> 1;
  fold ^= fold >> 2;  // bits 0, 4, 32 and 36: the four quadrants
  return (fold & 0x0000001100000011ULL) * kQuadrantFromCorner;
}

// The quadrant of `square`: filling the cell turns its parity.
VALDORA_INLINE Board QuadrantOf(int square) {
  return bits::Bit(square & 36) * kQuadrantFromCorner;
}

// The empty cells (at most four) in the order they are tried: those of
// quadrants with an odd number of empties (`odd`) first, each part from a1
// to h8. Returns how many there are.
VALDORA_INLINE int ParityOrder(Board empty, Board odd, int* squares) {
  int n = 0;
  for (Board rest = empty & odd; rest != 0; rest &= rest - 1) squares[n++] = std::countr_zero(rest);
  for (Board rest = empty & ~odd; rest != 0; rest &= rest - 1)
    squares[n++] = std::countr_zero(rest);
  return n;
}

// The plies of the search that orders the replies: deeper where the
// subtrees are large enough to repay it. (Four plies from 22 empties up
// saved 4 % of the nodes on the FFO set but cost 2.6 % more on positions of
// 24-28 empties from self-play.)
int OrderingDepth(int empties) {
  if (empties >= 21) return 3;
  if (empties >= 20) return 2;
  return 1;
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
  // A win lies in (0, 64], a loss in [-64, 0).
  const int lowest = wld.score > 0 ? 0 : -64;
  const int highest = wld.score > 0 ? 64 : 0;
  control_ = &control;
  const int estimate =
      Estimate(p.own, p.opponent, kAspirationDepth, -kEvalLimit, kEvalLimit) / kEvalScale;
  const Result exact = SolveAround(p, estimate, kAspirationWidth, lowest, highest, control);
  if (exact.complete) return exact;
  Result proof = wld;
  proof.signOnly = true;
  return proof;
}

EndgameSolver::Result EndgameSolver::SolveValue(const Position& p, SearchControl& control) {
  control_ = &control;
  int guess;
  if (p.Empties() >= kGuessedEmpties && p.Moves() != 0) {
    TranspositionTable guessTable(kGuessTableLog2);
    MidgameSearch search(Evaluator::Trained(), guessTable, kGuessProbCut);
    guess = search.Search(p, kGuessDepth, control).score / kEvalScale;
  } else {
    guess = Estimate(p.own, p.opponent, kAspirationDepth, -kEvalLimit, kEvalLimit) / kEvalScale;
  }
  if (control.Stopped()) return Result{};
  return SolveAround(p, guess, kGuessWidth, -64, 64, control);
}

EndgameSolver::Result EndgameSolver::SolveAround(const Position& p, int guess, int width,
                                                 int lowest, int highest, SearchControl& control) {
  guess = std::clamp(guess, lowest + 2, highest - 2);
  int alpha = std::max(lowest, guess - width);
  int beta = std::min(highest, guess + width);
  for (;;) {
    const Result exact = Solve(p, alpha, beta, control);
    if (!exact.complete) return exact;
    width *= 2;
    if (exact.score <= alpha && alpha > lowest) {
      beta = exact.score + 1;
      alpha = std::max(lowest, exact.score - width);
    } else if (exact.score >= beta && beta < highest) {
      alpha = exact.score - 1;
      beta = std::min(highest, exact.score + width);
    } else {
      return exact;
    }
  }
}

// The last four empty cells are searched by the functions below, each cell
// list in parity order (see ParityOrder). The bodies for three and two cells
// are inlined into the callers, so that a node there costs no call; each
// function of its own serves as the entry from larger lists and for passes.

// The stones turned are counted from a table (LastMoveTurns), not found.
[[gnu::always_inline]] inline int EndgameSolver::LastEmpty(Board own, Board opponent, int square) {
  control_->Visit();
  const int ownStones = bits::Count(own);  // and 63 - ownStones the opponent's
  int turned = (kNeighbours.of[square] & opponent) ? LastMoveTurns(own, square) : 0;
  if (turned != 0) return 2 * (ownStones + turned + 1) - 64;
  turned = (kNeighbours.of[square] & own) ? LastMoveTurns(opponent, square) : 0;
  if (turned != 0) return 64 - 2 * (63 - ownStones + turned + 1);
  const int difference = 2 * ownStones - 63;
  return difference > 0 ? difference + 1 : difference - 1;
}

// Each of the two cells is played in turn and the other one ends the game.
[[gnu::always_inline]] inline int EndgameSolver::TwoLeft(Board own, Board opponent, int alpha,
                                                         int beta, int first, int second,
                                                         bool passed) {
  if (control_->Visit()) return 0;
  int best = kNoScore;
  if (kNeighbours.of[first] & opponent) {
    if (const Board flips = bits::Flips(first, own, opponent)) {
      best = -LastEmpty(opponent & ~flips, own | flips | bits::Bit(first), second);
      if (best >= beta) return best;
    }
  }
  if (kNeighbours.of[second] & opponent) {
    if (const Board flips = bits::Flips(second, own, opponent)) {
      best = std::max(best, -LastEmpty(opponent & ~flips, own | flips | bits::Bit(second), first));
    }
  }
  if (best > kNoScore) return best;
  if (passed) return FinalScore(own, opponent);
  return -LastTwo(opponent, own, -beta, -alpha, first, second, true);
}

VALDORA_HOT_PATH int EndgameSolver::LastTwo(Board own, Board opponent, int alpha, int beta,
                                            int first, int second, bool passed) {
  return TwoLeft(own, opponent, alpha, beta, first, second, passed);
}

[[gnu::always_inline]] inline int EndgameSolver::ThreeLeft(Board own, Board opponent, int alpha,
                                                           int beta, const int* squares,
                                                           bool passed) {
  if (control_->Visit()) return 0;
  int best = kNoScore;
  for (int i = 0; i < 3; ++i) {
    const int square = squares[i];
    if (!(kNeighbours.of[square] & opponent)) continue;
    const Board flips = bits::Flips(square, own, opponent);
    if (flips == 0) continue;
    const int value =
        -TwoLeft(opponent & ~flips, own | flips | bits::Bit(square), -beta, -std::max(alpha, best),
                 squares[i == 0 ? 1 : 0], squares[i == 2 ? 1 : 2], false);
    if (value > best) {
      best = value;
      if (best >= beta) return best;
    }
  }
  if (best > kNoScore) return best;
  if (passed) return FinalScore(own, opponent);
  return -LastThree(opponent, own, -beta, -alpha, squares, true);
}

VALDORA_HOT_PATH int EndgameSolver::LastThree(Board own, Board opponent, int alpha, int beta,
                                              const int* squares, bool passed) {
  return ThreeLeft(own, opponent, alpha, beta, squares, passed);
}

VALDORA_HOT_PATH int EndgameSolver::LastFour(Board own, Board opponent, int alpha, int beta,
                                             const int* squares, bool passed) {
  if (control_->Visit()) return 0;
  int best = kNoScore;
  for (int i = 0; i < 4; ++i) {
    const int square = squares[i];
    if (!(kNeighbours.of[square] & opponent)) continue;
    const Board flips = bits::Flips(square, own, opponent);
    if (flips == 0) continue;
    // The other three cells in their order.
    const int rest[3] = {squares[i == 0 ? 1 : 0], squares[i <= 1 ? 2 : 1], squares[i <= 2 ? 3 : 2]};
    const int value = -ThreeLeft(opponent & ~flips, own | flips | bits::Bit(square), -beta,
                                 -std::max(alpha, best), rest, false);
    if (value > best) {
      best = value;
      if (best >= beta) return best;
    }
  }
  if (best > kNoScore) return best;
  if (passed) return FinalScore(own, opponent);
  return -LastFour(opponent, own, -beta, -alpha, squares, true);
}

// Four or fewer empty cells, listed in parity order.
VALDORA_HOT_PATH int EndgameSolver::SearchListed(Board own, Board opponent, int alpha, int beta,
                                                 bool passed, Board empty) {
  int squares[kListedEmpties];
  const int count = ParityOrder(empty, OddQuadrants(empty), squares);
  switch (count) {
    case 4:
      return LastFour(own, opponent, alpha, beta, squares, passed);
    case 3:
      return LastThree(own, opponent, alpha, beta, squares, passed);
    case 2:
      return LastTwo(own, opponent, alpha, beta, squares[0], squares[1], passed);
    case 1:
      return LastEmpty(own, opponent, squares[0]);
    default:
      control_->Visit();
      return FinalScore(own, opponent);
  }
}

// A plain alpha-beta search over the evaluation, for ordering moves and for
// the first window of the exact search: its nodes count against the budget.
VALDORA_HOT_PATH int EndgameSolver::Estimate(Board own, Board opponent, int depth, int alpha,
                                             int beta) {
  if (control_->Visit()) return 0;
  if (depth == 0) return Evaluator::Trained().Evaluate({own, opponent});
  const Board moves = bits::LegalMoves(own, opponent);
  if (moves == 0) {
    if (bits::LegalMoves(opponent, own) == 0) return FinalScore(own, opponent) * kEvalScale;
    return -Estimate(opponent, own, depth, -beta, -alpha);
  }
  int best = -kEvalLimit - 1;
  for (Board rest = moves; rest != 0; rest &= rest - 1) {
    const int square = std::countr_zero(rest);
    const Board flips = bits::Flips(square, own, opponent);
    const int value = -Estimate(opponent & ~flips, own | flips | bits::Bit(square), depth - 1,
                                -beta, -std::max(alpha, best));
    if (value > best) {
      best = value;
      if (best >= beta) break;
    }
  }
  return best;
}

// Five empty cells. The NegaScout step is written out here and in
// SearchShallow instead of calling ScoutChild: a call from a lambda would go
// through the loader's choice of processor copy at every node.
VALDORA_HOT_PATH int EndgameSolver::SearchParity(Board own, Board opponent, int alpha, int beta,
                                                 bool passed, Board empty) {
  const Board odd = OddQuadrants(empty);
  int best = kNoScore;
  for (Board part : {empty & odd, empty & ~odd}) {
    for (; part != 0; part &= part - 1) {
      const int square = std::countr_zero(part);
      if (!(kNeighbours.of[square] & opponent)) continue;
      const Board flips = bits::Flips(square, own, opponent);
      if (flips == 0) continue;
      const Board nextOwn = opponent & ~flips;
      const Board nextOpponent = own | flips | bits::Bit(square);
      int squares[4];
      ParityOrder(empty & ~bits::Bit(square), odd ^ QuadrantOf(square), squares);
      const int floor = std::max(alpha, best);
      int value;
      if (best == kNoScore) {
        value = -LastFour(nextOwn, nextOpponent, -beta, -floor, squares, false);
      } else {
        value = -LastFour(nextOwn, nextOpponent, -floor - 1, -floor, squares, false);
        if (value > floor && value < beta)
          value = -LastFour(nextOwn, nextOpponent, -beta, -value, squares, false);
      }
      if (value > best) {
        best = value;
        if (best >= beta) return best;
      }
    }
  }
  if (best > kNoScore) return best;
  if (passed) return FinalScore(own, opponent);
  return -SearchShallow(opponent, own, -beta, -alpha, true);
}

// A node of five empties reached by a move (so not after a pass).
[[gnu::always_inline]] inline int EndgameSolver::FiveLeft(Board own, Board opponent, int alpha,
                                                          int beta, Board empty) {
  if (control_->Visit()) return 0;
  return SearchParity(own, opponent, alpha, beta, false, empty);
}

VALDORA_HOT_PATH int EndgameSolver::SearchShallow(Board own, Board opponent, int alpha, int beta,
                                                  bool passed, Board moves) {
  const Board empty = ~(own | opponent);
  const int empties = bits::Count(empty);
  if (empties <= kListedEmpties) return SearchListed(own, opponent, alpha, beta, passed, empty);
  if (control_->Visit()) return 0;
  if (empties <= kParityEmpties) return SearchParity(own, opponent, alpha, beta, passed, empty);
  if (moves == kMovesUnknown) moves = bits::LegalMoves(own, opponent);
  if (moves == 0) {
    if (passed) return FinalScore(own, opponent);
    return -SearchShallow(opponent, own, -beta, -alpha, true);
  }
  // The moves with their keys; each turn takes the first of the largest key
  // left, which tries them in the order of a stable sort without sorting
  // all of them first: most nodes here end at their first or second move.
  // A key holds its move's place in the list below the order's value, so
  // the largest key is found without branches and names its move.
  int squares[32];
  Board flips[32];
  Board replies[32];
  int keys[32];
  constexpr int kPlaces = 32;
  int count = 0;
  const Board odd = OddQuadrants(empty);
  for (Board rest = moves; rest != 0; rest &= rest - 1) {
    const int square = std::countr_zero(rest);
    const Board turned = bits::Flips(square, own, opponent);
    const Board after = bits::LegalMoves(opponent & ~turned, own | turned | bits::Bit(square));
    squares[count] = square;
    flips[count] = turned;
    replies[count] = after;
    const int order =
        ((odd >> square) & 1) - 4 * bits::Count(after) - 4 * bits::Count(after & kCorners);
    keys[count] = order * kPlaces + (kPlaces - 1 - count);
    ++count;
  }
  constexpr int kTried = -(1 << 30);
  int best = kNoScore;
  for (int n = 0; n < count; ++n) {
    int largest = keys[0];
    for (int j = 1; j < count; ++j) largest = std::max(largest, keys[j]);
    const int i = kPlaces - 1 - (largest & (kPlaces - 1));
    keys[i] = kTried;
    const Board nextOwn = opponent & ~flips[i];
    const Board nextOpponent = own | flips[i] | bits::Bit(squares[i]);
    const int floor = std::max(alpha, best);
    int value;
    if (empties == kParityEmpties + 1) {
      // The child goes straight to the five-cell search.
      const Board childEmpty = empty & ~bits::Bit(squares[i]);
      if (n == 0) {
        value = -FiveLeft(nextOwn, nextOpponent, -beta, -floor, childEmpty);
      } else {
        value = -FiveLeft(nextOwn, nextOpponent, -floor - 1, -floor, childEmpty);
        if (value > floor && value < beta)
          value = -FiveLeft(nextOwn, nextOpponent, -beta, -value, childEmpty);
      }
    } else if (n == 0) {
      value = -SearchShallow(nextOwn, nextOpponent, -beta, -floor, false, replies[i]);
    } else {
      value = -SearchShallow(nextOwn, nextOpponent, -floor - 1, -floor, false, replies[i]);
      if (value > floor && value < beta)
        value = -SearchShallow(nextOwn, nextOpponent, -beta, -value, false, replies[i]);
    }
    if (value > best) {
      best = value;
      if (best >= beta) break;
    }
  }
  return best;
}

VALDORA_HOT_PATH int EndgameSolver::Search(Board own, Board opponent, int alpha, int beta,
                                           bool passed, int* bestMove) {
  const Board empty = ~(own | opponent);
  const int empties = bits::Count(empty);
  if (empties < kTableEmpties && bestMove == nullptr) {
    return SearchShallow(own, opponent, alpha, beta, passed);
  }
  if (control_->Visit()) return 0;
  table_.Prefetch({own, opponent});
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
  if (TranspositionTable::Entry entry; table_.Probe(position, entry)) {
    tableMove = entry.move;
    // The root searches its moves itself, so that it knows the best one.
    int cut;
    if (!bestMove && entry.Decides(alpha, beta, cut)) return cut;
  }
  const int alphaIn = alpha;
  OrderedMove list[32];
  int count = 0;
  for (Board rest = moves; rest != 0; rest &= rest - 1) {
    const int square = std::countr_zero(rest);
    list[count++] = {square, bits::Flips(square, own, opponent), 0, 0};
  }
  // All the children's bounds before any ordering search: one that refutes
  // the window spares the searches of the others. Their buckets are fetched
  // together, so that the loads overlap.
  if (empties >= kEnhancedCutoffEmpties && !bestMove) {
    for (int i = 0; i < count; ++i)
      table_.Prefetch(AfterMove(position, list[i].square, list[i].flips));
    for (int i = 0; i < count; ++i) {
      TranspositionTable::Entry child;
      if (table_.Probe(AfterMove(position, list[i].square, list[i].flips), child) &&
          -child.upper >= beta) {
        return -child.upper;
      }
    }
  }
  int best = kNoScore;
  int move = list[0].square;
  // Searches move i; true when the node is done (a cut-off, or stopped).
  // Inlined, with the NegaScout step written out, so that the x86-64-v3
  // copy calls its own Search directly: a call from a lambda of its own
  // would go through the loader's choice of copy at every child.
  const auto tryMove = [&](int i, bool mark) __attribute__((always_inline)) {
    const Position next = AfterMove(position, list[i].square, list[i].flips);
    const uint64_t hash = mark ? TranspositionTable::Hash(next) : 0;
    if (mark) busy_->Enter(hash);
    const int floor = std::max(alpha, best);
    int value;
    if (i == 0) {
      value = -Search(next.own, next.opponent, -beta, -floor, false, nullptr);
    } else {
      value = -Search(next.own, next.opponent, -floor - 1, -floor, false, nullptr);
      if (value > floor && value < beta)
        value = -Search(next.own, next.opponent, -beta, -value, false, nullptr);
    }
    if (mark) busy_->Leave(hash);
    if (control_->Stopped()) return true;
    if (value > best) {
      best = value;
      move = list[i].square;
    }
    return best >= beta;
  };
  const bool parallel = busy_ != nullptr && empties >= kParallelEmpties;
  // The table's move is searched before the others are ordered: it mostly
  // ends the node, and then their ordering searches are spared.
  int ordered = 0;  // list[0, ordered) are in place
  for (int i = 0; i < count && tableMove != kNoMove; ++i) {
    if (list[i].square == tableMove) {
      std::swap(list[0], list[i]);
      ordered = 1;
      move = tableMove;
      break;
    }
  }
  bool done = ordered == 1 && tryMove(0, parallel);
  if (!done) {
    const Board odd = OddQuadrants(empty);
    for (int i = ordered; i < count; ++i) {
      const int square = list[i].square;
      const Board nextOwn = opponent & ~list[i].flips;
      const Board nextOpponent = own | list[i].flips | bits::Bit(square);
      const Board replies = bits::LegalMoves(nextOwn, nextOpponent);
      int key = -16 * bits::Count(replies) - 16 * bits::Count(replies & kCorners) +
                ((odd >> square) & 1) * 2;
      // The mover's own moves afterwards count a little too.
      key += 2 * bits::Count(bits::LegalMoves(nextOpponent, nextOwn));
      if (empties >= kSearchedEmpties) {
        key -= Estimate(nextOwn, nextOpponent, OrderingDepth(empties), -kEvalLimit, kEvalLimit) /
               kSearchedShare;
      } else if (empties >= kEvaluatedEmpties) {
        key -= Evaluator::Trained().Evaluate({nextOwn, nextOpponent}) / kEvaluationShare;
      }
      list[i].key = key;
    }
    if (control_->Stopped()) return 0;  // the ordering searches used up the budget
    SortMoves(list + ordered, count - ordered);
    if (ordered == 0) move = list[0].square;
  }
  if (!done && parallel) {
    // The first move is searched by every thread that comes here; of the
    // others, those that another thread is on come last.
    int later[32];
    int postponed = 0;
    for (int i = ordered; i < count && !done; ++i) {
      if (i > 0 && busy_->Searched(TranspositionTable::Hash(
                       AfterMove(position, list[i].square, list[i].flips)))) {
        later[postponed++] = i;
        continue;
      }
      done = tryMove(i, true);
    }
    for (int k = 0; k < postponed && !done; ++k) done = tryMove(later[k], false);
  } else if (!done) {
    for (int i = ordered; i < count; ++i) {
      if (tryMove(i, false)) break;
    }
  }
  if (control_->Stopped()) return 0;
  table_.Store(position, empties, alphaIn, beta, best, move);
  if (bestMove != nullptr) *bestMove = move;
  return best;
}

}  // namespace sharpmind
