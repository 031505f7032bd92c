// SPDX-License-Identifier: MIT
// Taking moves back, playing them again, the hint, and a game read from a
// file: each rebuilds the engine's position from the start by replaying the
// record through othBoardWrite, which the contract guarantees gives the
// same position.
// Its part in a move and which thread runs it: docs/architecture.md.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "game/CGameThread.h"
#include "game/GameUi.h"
#include "platform/TranslatedText.h"
#include "platform/Utf8Limit.h"

namespace {

constexpr std::size_t kNameBytes = 16;

std::string Text(const char* source) {
  return TranslatedText("CGame", source);
}

// The sequence ends as the turn flow's do: the human to move, or the game
// over with the board closed to input.
void HandBack(CGame& game) {
  game.inputEnabled.store(game.gameOver.load() == 1 ? 0 : 1);
}

bool IsFinished(EngineBinding& engine) {
  int32_t black = 0;
  int32_t white = 0;
  int32_t empty = 0;
  EngineBinding::Session session = engine.Lock();
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      const Cell cell = CellFromCode(session.BoardRead(x, y));
      black += cell == Cell::Black;
      white += cell == Cell::White;
      empty += cell == Cell::Empty;
    }
  }
  return black == 0 || white == 0 || empty == 0;
}

// The side to play the move after the first `count` of `played`: a side
// that passed there has no move, so the one after its pass; `live` when the
// record ends there.
Cell NextMover(const std::vector<RecordedMove>& played, std::size_t count, Cell live) {
  while (count < played.size() && played[count].IsPass()) ++count;
  return count < played.size() ? played[count].colour : live;
}

}  // namespace

void CGame::NoteRecordChanged() {
  if (services_.ui != nullptr) services_.ui->RecordChanged();
}

bool CGame::CanTakeBack() const {
  return record.HasMoveOf(humanColor.load());
}

bool CGame::CanReplay() const {
  return record.HasTakenBack();
}

int32_t CGame::ReplayIntoEngine(int32_t atLevel, const std::vector<RecordedMove>& moves) {
  EngineBinding& engine = *services_.engine;
  engine.GameReset(atLevel);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const RecordedMove& move = moves[i];
    if (move.IsPass()) continue;
    if (engine.BoardWrite(CellCode(move.colour), move.x, move.y) == OTH_ILLEGAL) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

void CGame::ShowRebuiltPosition(Cell next) {
  const std::vector<RecordedMove> played = record.Played();
  const auto last = std::find_if(played.rbegin(), played.rend(),
                                 [](const RecordedMove& m) { return !m.IsPass(); });
  lastMoveX.store(last != played.rend() ? last->x : -1);
  lastMoveY.store(last != played.rend() ? last->y : -1);
  if (last != played.rend()) {
    cursorX.store(last->x);
    cursorY.store(last->y);
  }
  passCount.store(record.TrailingPasses());
  displayMode.store(0);
  cursorShown.store(0);
  CopyEngineBoard();
  CountStones();

  const GameResult end = CheckGameOver();
  const bool over = end != GameResult::GoesOn;
  gameOver.store(over ? 1 : 0);
  sideToMove.store(next);
  ShowStatus(StatusKind::ST_CLEAR);
  ShowStatus(StatusKind::ST_COUNTS);
  if (over) {
    ShowStatus(StatusKind::ST_GAME_OVER);
  } else {
    ShowStatus(next == humanColor.load() ? StatusKind::ST_PLAYER_TURN : StatusKind::ST_CPU_TURN);
  }
  if (GameUi* ui = services_.ui) {
    ui->RepaintNow();
    ui->RepaintStatusBar();
  }
  NoteRecordChanged();
  // A game read or replayed to its end is spoken as over, with its score.
  narration_.Clear();
  if (over) {
    NarrateGameOver(end);
  } else if (next == humanColor.load()) {
    NarrateHumanTurn();
  }
}

void CGame::RunTakeBack() {
  if (engineReady.load() == 1 && record.TakeBackLastMoveOf(humanColor.load())) {
    ReplayIntoEngine(level.load(), record.Played());
    ShowRebuiltPosition(humanColor.load());
  }
  HandBack(*this);
}

void CGame::RunReplay() {
  if (engineReady.load() == 1 && !record.ReplayTurnOf(humanColor.load()).empty()) {
    ReplayIntoEngine(level.load(), record.Played());
    // The turn replayed ends where the human was to move next, or at the
    // end of the game.
    ShowRebuiltPosition(humanColor.load());
  }
  HandBack(*this);
}

void CGame::RunHint() {
  const Cell human = humanColor.load();
  if (engineReady.load() == 1 && gameOver.load() == 0 && sideToMove.load() == human) {
    int32_t x = -1;
    int32_t y = -1;
    const int32_t value = services_.engine->CPUThink(CellCode(human), &x, &y);
    if (value != OTH_ILLEGAL && services_.ui != nullptr) services_.ui->ShowHint(x, y);
  }
  HandBack(*this);
}

void CGame::LeavePast() {
  if (pastMoves.load() < 0) return;
  pastMoves.store(-1);
  ShowStatus(StatusKind::ST_CLEAR);
  if (GameUi* ui = services_.ui) ui->RepaintNow();
  NoteRecordChanged();
}

void CGame::RunShowPast() {
  const std::vector<RecordedMove> played = record.Played();
  const int32_t asked = pastRequest.load();
  if (engineReady.load() != 1 || asked < 0 || static_cast<std::size_t>(asked) >= played.size()) {
    LeavePast();
    HandBack(*this);
    return;
  }
  const auto count = static_cast<std::size_t>(asked);
  const std::vector<RecordedMove> before(played.begin(),
                                         played.begin() + static_cast<std::ptrdiff_t>(count));
  // The routine shows the position: the moves before it replayed from the
  // start, its cells read, and the game's own position put back at once.
  EngineBinding& engine = *services_.engine;
  ReplayIntoEngine(level.load(), before);
  int32_t black = 0;
  int32_t white = 0;
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      const int32_t code = engine.BoardRead(x, y);
      pastBoard[static_cast<std::size_t>(8 * y + x)].store(code);
      black += CellFromCode(code) == Cell::Black;
      white += CellFromCode(code) == Cell::White;
    }
  }
  ReplayIntoEngine(level.load(), played);

  const auto last = std::find_if(before.rbegin(), before.rend(),
                                 [](const RecordedMove& m) { return !m.IsPass(); });
  pastLastMove.store(last != before.rend() ? 8 * last->y + last->x : -1);
  pastBlackCount.store(black);
  pastWhiteCount.store(white);
  pastSideToMove.store(NextMover(played, count, sideToMove.load()));
  pastMoves.store(asked);

  if (GameUi* ui = services_.ui) {
    const std::string text =
        count == 0 ? Text(QT_TRANSLATE_NOOP("CGame", "過去の局面: 開始局面（黒 %2・白 %3）"))
                   : Text(QT_TRANSLATE_NOOP("CGame", "過去の局面: %1手目のあと（黒 %2・白 %3）"));
    const std::string filled =
        FillIn(text, {std::to_string(count), std::to_string(black), std::to_string(white)});
    ui->SetStatusText(StatusPane::Message, filled);
    ui->RepaintNow();
    ui->Announce(filled);
  }
  NoteRecordChanged();
  HandBack(*this);
}

void CGame::RunPlayFromHere() {
  const std::vector<RecordedMove> played = record.Played();
  const int32_t asked = pastRequest.load();
  pastMoves.store(-1);
  if (engineReady.load() != 1 || asked < 0) {
    LeavePast();
    HandBack(*this);
    return;
  }
  // Where a side passed, the position is the same after the pass: the game
  // goes on from there with the side that can move.
  auto count = static_cast<std::size_t>(asked);
  while (count < played.size() && played[count].IsPass()) ++count;
  if (!record.TakeBackAfter(count)) {
    // The position is the game's own.
    ShowStatus(StatusKind::ST_CLEAR);
    if (GameUi* ui = services_.ui) ui->RepaintNow();
    NoteRecordChanged();
    HandBack(*this);
    return;
  }
  const Cell next = played[count].colour;
  ReplayIntoEngine(level.load(), record.Played());
  ShowRebuiltPosition(next);
  if (next == humanColor.load()) {
    HandBack(*this);
  } else {
    // The computer is to move there: it does, as after a human move.
    RunComputerReplies();
  }
}

NotationError CGame::LoadGame(const ParsedGame& game, Cell colour, int32_t newLevel) {
  EngineBinding& engine = *services_.engine;
  std::vector<RecordedMove> moves;
  Cell side = Cell::Black;  // black opens
  int32_t passes = 0;

  // Every move goes through the routine: whose turn it is and whether the
  // square is legal are its answers, passes where a side has no move.
  auto fault = [&](NotationError::Kind kind, std::size_t index, const std::string& text) {
    NotationError error;
    error.kind = kind;
    error.moveNumber = static_cast<int32_t>(index + 1);
    error.line = index < game.moveLines.size() ? game.moveLines[index] : 0;
    error.text = text;
    // The current game stays: its position goes back into the engine.
    ReplayIntoEngine(level.load(), record.Played());
    return error;
  };
  auto ended = [&] { return passes >= 2 || IsFinished(engine); };

  engine.GameReset(newLevel);
  for (std::size_t i = 0; i < game.moves.size(); ++i) {
    const RecordedMove& move = game.moves[i];
    const std::string square = SquareNameUpper(move.x, move.y);
    if (ended()) return fault(NotationError::Kind::MoveAfterEnd, i, move.IsPass() ? "PA" : square);
    // A side without a move passes, written down or not.
    if ((move.colour == Cell::Empty || move.colour != side) && !HasLegalMove(side)) {
      moves.push_back(RecordedMove::Pass(side));
      side = Opponent(side);
      ++passes;
      if (ended()) {
        return fault(NotationError::Kind::MoveAfterEnd, i, move.IsPass() ? "PA" : square);
      }
    }
    if (move.colour != Cell::Empty && move.colour != side) {
      return fault(NotationError::Kind::OutOfTurn, i, move.IsPass() ? "PA" : square);
    }
    if (move.IsPass()) {
      if (HasLegalMove(side)) return fault(NotationError::Kind::IllegalPass, i, "PA");
      moves.push_back(RecordedMove::Pass(side));
      ++passes;
    } else {
      if (engine.BoardWrite(CellCode(side), move.x, move.y) == OTH_ILLEGAL) {
        return fault(NotationError::Kind::IllegalMove, i, square);
      }
      moves.push_back({side, move.x, move.y});
      passes = 0;
    }
    side = Opponent(side);
  }
  // The passes that follow from the last position, up to the game's end.
  while (!ended() && !HasLegalMove(side)) {
    moves.push_back(RecordedMove::Pass(side));
    side = Opponent(side);
    ++passes;
  }

  InitGame(gameMode.load(), colour, newLevel);
  if (!game.humanName.empty()) {
    // As the new-game dialog takes it: at most 16 bytes.
    std::memset(playerName, 0, sizeof playerName);
    CopyUtf8Bounded(playerName, kNameBytes + 1, game.humanName);
  }
  record.Assign(std::move(moves));
  ShowStatus(StatusKind::ST_MATCH);
  ShowRebuiltPosition(side);
  if (gameOver.load() == 1) {
    inputEnabled.store(0);
  } else if (side == humanColor.load()) {
    inputEnabled.store(1);
  } else {
    inputEnabled.store(0);
    if (services_.thread != nullptr) services_.thread->Post(MSG_CPU_CONTINUE);
  }
  return {};
}
