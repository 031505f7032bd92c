// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#include <cstring>

#include "binding/EngineBinding.h"
#include "game/CGame.h"

CGame::CGame() {
  std::strcpy(playerName, "YOU");
  std::strcpy(cpuName, "CPU");
}

void CGame::Connect(const Services& services) {
  services_ = services;
}

void CGame::InitGame(int32_t mode, Cell colour, int32_t newLevel) {
  gameMode.store(mode);
  level.store(newLevel);
  humanColor.store(colour);
  passCount.store(0);
  cursorX.store(0);
  cursorY.store(0);
  displayMode.store(0);
  cursorShown.store(0);
  blackCount.store(2);
  whiteCount.store(2);
  sideToMove.store(Cell::Black);  // black always opens
  gameOver.store(0);
  lastMoveX.store(-1);
  lastMoveY.store(-1);
  pastMoves.store(-1);
  record.Clear();
  NoteRecordChanged();
  if (colour == Cell::Black) {
    cpuColor.store(Cell::White);
    inputEnabled.store(1);
  } else {
    cpuColor.store(Cell::Black);
    inputEnabled.store(0);
  }
}

void CGame::CopyEngineBoard() {
  EngineBinding& engine = *services_.engine;
  for (int32_t row = 0; row < 8; ++row) {
    for (int32_t column = 0; column < 8; ++column) {
      displayBoard[static_cast<std::size_t>(row * 8 + column)].store(engine.BoardRead(column, row));
    }
  }
}

void CGame::CountStones() {
  EngineBinding& engine = *services_.engine;
  // Two passes, black then white, so each count is the engine's answer of
  // its own moment.
  int32_t black = 0;
  for (int32_t row = 0; row < 8; ++row) {
    for (int32_t column = 0; column < 8; ++column)
      black += engine.BoardRead(column, row) == CellCode(Cell::Black);
  }
  blackCount.store(black);
  int32_t white = 0;
  for (int32_t row = 0; row < 8; ++row) {
    for (int32_t column = 0; column < 8; ++column)
      white += engine.BoardRead(column, row) == CellCode(Cell::White);
  }
  whiteCount.store(white);
}

GameResult CGame::CheckGameOver() {
  if (passCount.load() != 2) {
    int32_t black = 0;
    int32_t white = 0;
    int32_t other = 0;
    {
      EngineBinding::Session session = services_.engine->Lock();
      for (int32_t row = 0; row < 8; ++row) {
        for (int32_t column = 0; column < 8; ++column) {
          const Cell cell = CellFromCode(session.BoardRead(column, row));
          if (cell == Cell::Black) {
            ++black;
          } else if (cell == Cell::White) {
            ++white;
          } else {
            ++other;
          }
        }
      }
    }
    if (black != 0 && white != 0 && other != 0) return GameResult::GoesOn;
  }
  // The stored counts decide, not the ones just taken.
  int32_t black = blackCount.load();
  int32_t white = whiteCount.load();
  if (black > white) return GameResult::BlackWins;
  if (white > black) return GameResult::WhiteWins;
  return GameResult::Draw;
}

bool CGame::HasLegalMove(Cell colour) {
  // One hold of the engine lock for the whole pass: no other call can fall
  // between the probes, and every empty cell is probed, also after a hit.
  EngineBinding::Session session = services_.engine->Lock();
  bool found = false;
  for (int32_t row = 0; row < 8; ++row) {
    for (int32_t column = 0; column < 8; ++column) {
      if (CellFromCode(session.BoardRead(column, row)) == Cell::Empty &&
          session.Probe(CellCode(colour), column, row)) {
        found = true;
      }
    }
  }
  return found;
}
