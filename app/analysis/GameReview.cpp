// SPDX-License-Identifier: MIT
#include "analysis/GameReview.h"

#include <algorithm>
#include <mutex>
#include <thread>

ReviewTotals TotalsOf(const std::vector<ReviewedMove>& review, Cell player) {
  ReviewTotals totals;
  for (const ReviewedMove& reviewed : review) {
    if (!reviewed.BestKnown() || reviewed.move.colour != player) continue;
    ++totals.moves;
    totals.totalLoss += reviewed.Loss();
    totals.mistakes += reviewed.IsMistake();
    totals.blunders += reviewed.IsBlunder();
    totals.bestMoves += reviewed.Loss() == 0;
  }
  return totals;
}

std::optional<std::vector<ReviewedMove>> ReviewGame(PositionAnalysis& analysis, int32_t level,
                                                    const std::vector<RecordedMove>& moves,
                                                    std::size_t first,
                                                    const ReviewProgress& progress,
                                                    const std::function<bool()>& cancelled) {
  // Both values of a move are the contract's value of a move: the
  // opponent's think after it, negated. The think that chooses the next
  // position's best move is that very call for the move just played, so it
  // is asked once and serves twice: the played move's value comes from the
  // next position's think, with the sign of whoever moves there.
  std::vector<ReviewedMove> review;
  std::vector<std::optional<MoveValue>> thinks;  // othCPUThink at each position
  if (!analysis.SetUp(level, {})) return std::nullopt;
  if (moves.empty()) return review;
  const auto total = static_cast<int32_t>(2 * moves.size());
  const auto report = [&](std::size_t steps) {
    if (progress) progress(static_cast<int32_t>(steps), total);
  };
  const auto lastMove =
      static_cast<std::size_t>(std::find_if(moves.rbegin(), moves.rend(),
                                            [](const RecordedMove& m) { return !m.IsPass(); }) -
                               moves.rbegin());
  const std::size_t lastIndex = moves.size() - 1 - lastMove;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (cancelled()) return std::nullopt;
    const RecordedMove& move = moves[i];
    ReviewedMove reviewed;
    reviewed.move = move;
    reviewed.move.colour = analysis.SideToMove();
    std::optional<MoveValue> think;
    if (!move.IsPass() && i >= first) think = analysis.BestMove();
    if (think) {
      reviewed.best = *think;
      reviewed.valued = true;
      const bool bestPlayed = think->x == move.x && think->y == move.y;
      if (!bestPlayed || i == lastIndex) report(2 * i + 1);  // a second think follows
      if (!bestPlayed) {
        const std::optional<int32_t> value = analysis.ValueOf(think->x, think->y);
        if (!value) return std::nullopt;
        reviewed.best.value = *value;
      }
      if (i == lastIndex) {
        // No position after it is thought about: its value is asked here.
        const std::optional<int32_t> played = analysis.ValueOf(move.x, move.y);
        if (!played) return std::nullopt;
        reviewed.playedValue = *played;
        if (bestPlayed) reviewed.best.value = *played;
      }
    }
    thinks.push_back(think);
    if (!analysis.Advance(move)) return std::nullopt;
    review.push_back(reviewed);
    report(2 * review.size());
  }
  // The played values from the thinks of the positions after each move.
  for (std::size_t i = first; i < lastIndex; ++i) {
    ReviewedMove& reviewed = review[i];
    if (!reviewed.valued) continue;
    std::size_t next = i + 1;
    while (next < moves.size() && moves[next].IsPass()) ++next;
    if (!thinks[next]) {
      reviewed.valued = false;  // the routine found no move where it had one
      continue;
    }
    const MoveValue& reply = *thinks[next];
    const bool sameSide = review[next].move.colour == reviewed.move.colour;
    reviewed.playedValue = sameSide ? reply.value : -reply.value;
    const RecordedMove& played = reviewed.move;
    if (reviewed.best.x == played.x && reviewed.best.y == played.y) {
      reviewed.best.value = reviewed.playedValue;
    }
  }
  return review;
}

namespace {

// Where each run of a review in `parts` runs begins (the first at 0): runs of
// about equal work, a think with many empty cells counting as a middle-game
// search and one near the end (a quick exact solve) as a tenth of it.
std::vector<std::size_t> RunStarts(const std::vector<RecordedMove>& moves, std::size_t parts) {
  std::vector<int32_t> work(moves.size(), 0);
  int32_t empties = 60;
  int32_t total = 0;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (moves[i].IsPass()) continue;
    work[i] = empties > 16 ? 10 : 1;
    total += work[i];
    --empties;
  }
  std::vector<std::size_t> starts = {0};
  int32_t done = 0;
  for (std::size_t i = 0; i < moves.size() && starts.size() < parts; ++i) {
    const auto share = static_cast<int64_t>(total) * static_cast<int64_t>(starts.size());
    if (i > starts.back() && static_cast<int64_t>(done) * static_cast<int64_t>(parts) >= share) {
      starts.push_back(i);
    }
    done += work[i];
  }
  return starts;
}

}  // namespace

std::optional<std::vector<ReviewedMove>> ReviewGameInParts(
    const std::vector<PositionAnalysis*>& copies, int32_t level,
    const std::vector<RecordedMove>& moves, const ReviewProgress& progress,
    const std::function<bool()>& cancelled) {
  if (copies.empty()) return std::nullopt;
  if (copies.size() == 1 || moves.size() < 2) {
    return ReviewGame(*copies.front(), level, moves, 0, progress, cancelled);
  }
  const std::vector<std::size_t> starts = RunStarts(moves, copies.size());
  const std::size_t runs = starts.size();
  const auto total = static_cast<int32_t>(2 * moves.size());

  std::mutex mutex;
  std::vector<int32_t> stepsOfRun(runs, 0);  // guarded by mutex
  std::vector<std::optional<std::vector<ReviewedMove>>> reviews(runs);
  const auto reviewRun = [&](std::size_t run) {
    const std::size_t first = starts[run];
    const std::size_t end = run + 1 < runs ? starts[run + 1] : moves.size();
    const std::vector<RecordedMove> prefix(moves.begin(),
                                           moves.begin() + static_cast<std::ptrdiff_t>(end));
    // The run's own steps: the positions before it are passed over at once.
    const auto skipped = static_cast<int32_t>(2 * first);
    reviews[run] = ReviewGame(
        *copies[run], level, prefix, first,
        [&, run, skipped](int32_t done, int32_t) {
          std::lock_guard lock(mutex);
          const int32_t own = std::max(0, done - skipped);
          if (own == stepsOfRun[run]) return;  // a position before the run
          stepsOfRun[run] = own;
          int32_t steps = 0;
          for (const int32_t s : stepsOfRun) steps += s;
          if (progress) progress(steps, total);
        },
        cancelled);
  };
  std::vector<std::thread> threads;
  for (std::size_t run = 1; run < runs; ++run) threads.emplace_back(reviewRun, run);
  reviewRun(0);
  for (std::thread& thread : threads) thread.join();

  std::vector<ReviewedMove> review;
  for (std::size_t run = 0; run < runs; ++run) {
    if (!reviews[run]) return std::nullopt;
    const std::size_t first = starts[run];
    review.insert(review.end(), reviews[run]->begin() + static_cast<std::ptrdiff_t>(first),
                  reviews[run]->end());
  }
  return review;
}

std::optional<std::vector<ReviewedMove>> BestLine(PositionAnalysis& analysis, int32_t level,
                                                  const std::vector<RecordedMove>& moves,
                                                  const std::function<bool()>& cancelled) {
  if (!analysis.SetUp(level, moves)) return std::nullopt;
  std::vector<ReviewedMove> line;
  int32_t passes = 0;
  while (passes < 2) {
    if (cancelled()) return std::nullopt;
    ReviewedMove step;
    step.move.colour = analysis.SideToMove();
    if (const std::optional<MoveValue> best = analysis.BestMove()) {
      step.move.x = best->x;
      step.move.y = best->y;
      step.best = *best;
      step.playedValue = best->value;
      step.valued = true;
      passes = 0;
    } else {
      ++passes;
    }
    if (!analysis.Advance(step.move)) return std::nullopt;
    if (passes < 2) line.push_back(step);
  }
  // A trailing pass ends nothing the reader needs to see.
  while (!line.empty() && line.back().move.IsPass()) line.pop_back();
  return line;
}
