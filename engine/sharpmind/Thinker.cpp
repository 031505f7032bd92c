// SPDX-License-Identifier: MIT
#include "sharpmind/Thinker.h"

#include <algorithm>
#include <cmath>

#include "sharpmind/LooseMove.h"
#include "sharpmind/OpeningBook.h"

namespace sharpmind {
namespace {

constexpr int kTableLog2 = 19;

int RoundToDiscs(int evaluation) {
  const int discs = static_cast<int>(std::lround(static_cast<double>(evaluation) / kEvalScale));
  return std::clamp(discs, -64, 64);
}

}  // namespace

LevelSettings SettingsForLevel(int32_t level) {
  switch (level) {
    case 0:
      // Beatable: one ply with a noise of up to 56 discs and no exact
      // endgame; a player that takes corners and otherwise the most stones
      // wins about half its games against it.
      return {.midgameDepth = 1,
              .midgameNodes = 20'000,
              .winLossEmpties = 0,
              .exactEmpties = 0,
              .endgameNodes = 100'000,
              .maxSeconds = 0.5,
              .probCut = 0,
              .noiseDiscs = 56};
    case 1:
      return {.midgameDepth = 60,
              .midgameNodes = 900'000,
              .winLossEmpties = 20,
              .exactEmpties = 18,
              .endgameNodes = 4'000'000,
              .maxSeconds = 1.0,
              .probCut = 1.5,
              .bookMargin = 2 * kEvalScale};
    default:
      // Nearly all of the time goes to the middle game (the endgame
      // searches mostly find their positions in the table), so its budget
      // is what keeps the average near 0.9 s a move; spreading it unevenly
      // over the stages or stopping iterations early measured no better.
      // The middle game's share of the cap (1.75 s) takes the budget on a
      // loaded core yet bounds the average on a slower one; the cap stays
      // clear of 3 s under load.
      return {.midgameDepth = 60,
              .midgameNodes = 14'000'000,
              .winLossEmpties = 24,
              .exactEmpties = 22,
              .endgameNodes = 40'000'000,
              .maxSeconds = 2.7,
              .probCut = 1.5,
              // Half a disc: the book's lines within it vary the games
              // from the start; wider margins cost 強い games.
              .bookMargin = kEvalScale / 2,
              .midgameShare = 0.65};
  }
}

Thinker::Thinker() : midgameTable_(kTableLog2), endgameTable_(kTableLog2) {}

void Thinker::Clear() {
  midgameTable_.Clear();
  endgameTable_.Clear();
}

Thinker::Choice Thinker::Think(const Position& p, const LevelSettings& settings, uint64_t nodeCap) {
  Choice choice;
  if (p.Moves() == 0) return choice;
  const auto cap = [nodeCap](uint64_t budget) {
    return nodeCap != 0 ? std::min(budget, nodeCap) : budget;
  };
  if (settings.bookMargin >= 0) {
    const OpeningBook::Move book =
        OpeningBook::Builtin().Choose(p, settings.bookMargin, bookRandom_());
    if (book.square != kNoMove) {
      choice.move = book.square;
      choice.value = RoundToDiscs(book.value);
      choice.fromBook = true;
      return choice;
    }
  }
  const int empties = p.Empties();
  // One wall-clock cap for the whole move, shared by its searches.
  const SearchControl::Clock::time_point start = SearchControl::Clock::now();
  const auto remaining = [&] {
    const std::chrono::duration<double> spent = SearchControl::Clock::now() - start;
    return std::max(0.001, settings.maxSeconds - spent.count());
  };

  // Near the end an exact result needs no middle-game search beside it.
  // A win/loss/draw proof (from the search below, or from an exact search
  // whose budget ran out after it) decides the move, but its score is only
  // a sign: the middle-game estimate stays the value.
  EndgameSolver::Result proof;
  if (empties <= settings.exactEmpties) {
    SearchControl control(cap(settings.endgameNodes), 0.8 * remaining());
    EndgameSolver solver(endgameTable_);
    const EndgameSolver::Result exact = solver.SolveExact(p, control);
    choice.nodes += control.Nodes();
    if (exact.complete && exact.move != kNoMove) {
      if (!exact.signOnly) {
        choice.move = exact.move;
        choice.value = exact.score;
        choice.exact = true;
        return choice;
      }
      proof = exact;
    }
  }

  if (settings.noiseDiscs > 0) {
    const LooseChoice loose = ChooseLooseMove(Evaluator::Trained(), p, settings.noiseDiscs);
    choice.move = loose.move;
    choice.value = loose.value;
    choice.nodes += static_cast<uint64_t>(bits::Count(p.Moves()));
    return choice;
  }

  midgameTable_.NewSearch();
  SearchControl midgame(cap(settings.midgameNodes), settings.midgameShare * remaining());
  MidgameSearch search(Evaluator::Trained(), midgameTable_, settings.probCut);
  const MidgameSearch::Result estimate = search.Search(p, settings.midgameDepth, midgame);
  choice.nodes += midgame.Nodes();
  choice.move = estimate.move;
  choice.value = RoundToDiscs(estimate.score);

  if (empties <= settings.winLossEmpties && empties > settings.exactEmpties) {
    SearchControl control(cap(settings.endgameNodes), remaining());
    EndgameSolver solver(endgameTable_);
    proof = solver.Solve(p, -1, 1, control);
    choice.nodes += control.Nodes();
  }
  if (proof.complete && proof.move != kNoMove) {
    // Whether the game is won, drawn or lost decides the move; the estimate
    // stays the value, with the sign the proof gives.
    choice.move = proof.move;
    if (proof.score > 0) choice.value = std::max(choice.value, 2);
    if (proof.score < 0) choice.value = std::min(choice.value, -2);
    if (proof.score == 0) choice.value = 0;
  }
  return choice;
}

}  // namespace sharpmind
