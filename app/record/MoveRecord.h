// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "record/GameNotation.h"

// The moves of the game in progress, passes included, in the order they
// were played, and the moves taken back that can be played again.
//
// The game thread writes it as it plays; the window thread reads it at any
// time (the record window, copy, save), so every operation takes its own
// lock. Nothing calls out while holding it.
class MoveRecord {
 public:
  struct Snapshot {
    std::vector<RecordedMove> played;
    std::vector<RecordedMove> takenBack;  // next to be played again first
  };

  // Forgets everything (a new game).
  void Clear();
  // A move or pass just played; it drops the moves taken back.
  void Append(const RecordedMove& move);
  // Replaces the whole record (a game read from a file).
  void Assign(std::vector<RecordedMove> played);

  // Takes back the last move of `colour` that was not a pass and everything
  // after it; false (and nothing changes) when `colour` has not played.
  bool TakeBackLastMoveOf(Cell colour);
  // Plays again, onto the record, the first move taken back and those after
  // it up to the next one of `colour` that is not a pass. Returns them.
  std::vector<RecordedMove> ReplayTurnOf(Cell colour);
  // Takes back every move after the first `count`, in front of those taken
  // back already, as TakeBackLastMoveOf does; false (and nothing changes)
  // when fewer than `count` + 1 moves were played.
  bool TakeBackAfter(std::size_t count);

  bool HasMoveOf(Cell colour) const;
  bool HasTakenBack() const;
  // The consecutive passes at the end of what was played.
  int32_t TrailingPasses() const;

  Snapshot Take() const;
  std::vector<RecordedMove> Played() const;

  // The values of moves, each from its player's point of view, as a review
  // found them or a file gave them: `values[i]` for `moves[i]`, none where
  // not known. They hold for the record while it begins with those moves,
  // through take back and replay, and go with a move that differs.
  void SetEvaluations(std::vector<RecordedMove> moves, std::vector<std::optional<double>> values);
  // One per move played: the value that holds for it, or none.
  std::vector<std::optional<double>> Evaluations() const;

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedMove> played_;
  std::vector<RecordedMove> takenBack_;
  std::vector<RecordedMove> evaluatedMoves_;
  std::vector<std::optional<double>> evaluations_;
};
