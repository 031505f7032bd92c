// SPDX-License-Identifier: MIT
#include "record/MoveRecord.h"

#include <algorithm>

namespace {

bool IsMoveOf(const RecordedMove& move, Cell colour) {
  return move.colour == colour && !move.IsPass();
}

}  // namespace

void MoveRecord::Clear() {
  std::lock_guard lock(mutex_);
  played_.clear();
  takenBack_.clear();
  evaluatedMoves_.clear();
  evaluations_.clear();
}

void MoveRecord::Append(const RecordedMove& move) {
  std::lock_guard lock(mutex_);
  played_.push_back(move);
  takenBack_.clear();
}

void MoveRecord::Assign(std::vector<RecordedMove> played) {
  std::lock_guard lock(mutex_);
  played_ = std::move(played);
  takenBack_.clear();
}

bool MoveRecord::TakeBackLastMoveOf(Cell colour) {
  std::lock_guard lock(mutex_);
  const auto last = std::find_if(played_.rbegin(), played_.rend(),
                                 [colour](const RecordedMove& m) { return IsMoveOf(m, colour); });
  if (last == played_.rend()) return false;
  const auto from = std::prev(last.base());
  takenBack_.insert(takenBack_.begin(), from, played_.end());
  played_.erase(from, played_.end());
  return true;
}

bool MoveRecord::TakeBackAfter(std::size_t count) {
  std::lock_guard lock(mutex_);
  if (count >= played_.size()) return false;
  const auto from = played_.begin() + static_cast<std::ptrdiff_t>(count);
  takenBack_.insert(takenBack_.begin(), from, played_.end());
  played_.erase(from, played_.end());
  return true;
}

std::vector<RecordedMove> MoveRecord::ReplayTurnOf(Cell colour) {
  std::lock_guard lock(mutex_);
  if (takenBack_.empty()) return {};
  auto end = std::find_if(takenBack_.begin() + 1, takenBack_.end(),
                          [colour](const RecordedMove& m) { return IsMoveOf(m, colour); });
  std::vector<RecordedMove> turn(takenBack_.begin(), end);
  takenBack_.erase(takenBack_.begin(), end);
  played_.insert(played_.end(), turn.begin(), turn.end());
  return turn;
}

bool MoveRecord::HasMoveOf(Cell colour) const {
  std::lock_guard lock(mutex_);
  return std::any_of(played_.begin(), played_.end(),
                     [colour](const RecordedMove& m) { return IsMoveOf(m, colour); });
}

bool MoveRecord::HasTakenBack() const {
  std::lock_guard lock(mutex_);
  return !takenBack_.empty();
}

int32_t MoveRecord::TrailingPasses() const {
  std::lock_guard lock(mutex_);
  int32_t passes = 0;
  for (auto it = played_.rbegin(); it != played_.rend() && it->IsPass(); ++it) ++passes;
  return passes;
}

MoveRecord::Snapshot MoveRecord::Take() const {
  std::lock_guard lock(mutex_);
  return {played_, takenBack_};
}

std::vector<RecordedMove> MoveRecord::Played() const {
  std::lock_guard lock(mutex_);
  return played_;
}

void MoveRecord::SetEvaluations(std::vector<RecordedMove> moves,
                                std::vector<std::optional<double>> values) {
  values.resize(moves.size());
  std::lock_guard lock(mutex_);
  evaluatedMoves_ = std::move(moves);
  evaluations_ = std::move(values);
}

std::vector<std::optional<double>> MoveRecord::Evaluations() const {
  std::lock_guard lock(mutex_);
  std::vector<std::optional<double>> values(played_.size());
  for (std::size_t i = 0; i < played_.size() && i < evaluatedMoves_.size(); ++i) {
    if (!(played_[i] == evaluatedMoves_[i])) break;
    values[i] = evaluations_[i];
  }
  return values;
}
