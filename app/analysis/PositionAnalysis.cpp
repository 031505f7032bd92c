// SPDX-License-Identifier: MIT
#include "analysis/PositionAnalysis.h"

#include <algorithm>

#include "binding/EngineBinding.h"

PositionAnalysis::PositionAnalysis(EngineBinding& engine) : engine_(engine) {}

void PositionAnalysis::UseThreads(int32_t threads, std::function<bool()> stopped,
                                  int32_t exactEmpties) {
  threads_ = std::max(1, threads);
  stopped_ = std::move(stopped);
  exactEmpties_ = exactEmpties;
}

std::optional<int32_t> PositionAnalysis::Think(Cell side, int32_t* x, int32_t* y) {
  if (threads_ == 0) return engine_.CPUThink(CellCode(side), x, y);
  return engine_.ThinkOnThreads(CellCode(side), threads_, exactEmpties_, stopped_, x, y);
}

bool PositionAnalysis::SetUp(int32_t level, const std::vector<RecordedMove>& moves) {
  level_ = level;
  moves_.clear();
  side_ = Cell::Black;
  engine_.GameReset(level);
  cells_ = ReadCells();
  for (const RecordedMove& move : moves) {
    if (!Advance(move)) return false;
  }
  return true;
}

bool PositionAnalysis::Advance(const RecordedMove& move) {
  const Cell side = move.colour == Cell::Empty ? side_ : move.colour;
  if (!move.IsPass()) {
    if (engine_.BoardWrite(CellCode(side), move.x, move.y) == OTH_ILLEGAL) return false;
    cells_ = ReadCells();
  }
  moves_.push_back({side, move.x, move.y});
  side_ = Opponent(side);
  return true;
}

int32_t PositionAnalysis::Empties() const {
  return static_cast<int32_t>(std::count(cells_.begin(), cells_.end(), 0));
}

std::array<int32_t, 64> PositionAnalysis::ReadCells() {
  std::array<int32_t, 64> cells{};
  EngineBinding::Session session = engine_.Lock();
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) cells[8 * y + x] = session.BoardRead(x, y);
  }
  return cells;
}

std::vector<MoveValue> PositionAnalysis::LegalMoves() {
  std::vector<MoveValue> moves;
  EngineBinding::Session session = engine_.Lock();
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      if (cells_[8 * y + x] == 0 && session.Probe(CellCode(side_), x, y))
        moves.push_back({x, y, 0});
    }
  }
  return moves;
}

std::optional<MoveValue> PositionAnalysis::BestMove() {
  MoveValue best;
  const std::optional<int32_t> value = Think(side_, &best.x, &best.y);
  if (!value || *value == OTH_ILLEGAL) return std::nullopt;
  best.value = *value;
  return best;
}

std::optional<int32_t> PositionAnalysis::ValueOf(int32_t x, int32_t y) {
  const Cell side = side_;
  const Cell opponent = Opponent(side);
  if (engine_.BoardWrite(CellCode(side), x, y) == OTH_ILLEGAL) return std::nullopt;
  int32_t unused = -1;
  std::optional<int32_t> value = Think(opponent, &unused, &unused);
  if (value && *value != OTH_ILLEGAL) {
    value = -*value;
  } else if (value) {
    value = Think(side, &unused, &unused);
    if (value && *value == OTH_ILLEGAL) value = FinalMargin(side);
  }
  Restore();
  return value;
}

int32_t PositionAnalysis::FinalMargin(Cell side) {
  const std::array<int32_t, 64> cells = ReadCells();
  const int32_t own = static_cast<int32_t>(std::count(cells.begin(), cells.end(), CellCode(side)));
  const int32_t other =
      static_cast<int32_t>(std::count(cells.begin(), cells.end(), CellCode(Opponent(side))));
  const int32_t empty = 64 - own - other;
  if (own > other) return own - other + empty;
  if (own < other) return own - other - empty;
  return 0;
}

void PositionAnalysis::Restore() {
  engine_.BoardUndo();
  if (ReadCells() == cells_) return;
  // The think moved the undo snapshot: rebuild the position.
  const std::vector<RecordedMove> moves = moves_;
  SetUp(level_, moves);
}
