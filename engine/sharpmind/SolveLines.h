// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sharpmind/Position.h"
#include "sharpmind/TranspositionTable.h"

namespace sharpmind {

// A position as sharpmind-solve reads it: 64 cells a1 b1 ... h1, a2 ... h8
// (X black, O white, - empty), a space, and the side to move (X or O).
struct PositionLine {
  Position position;  // from the side to move
  char side;          // 'X' or 'O'
};

// The position of `line` (a trailing carriage return or blanks allowed), or
// nothing with the reason in `error`.
std::optional<PositionLine> ParsePositionLine(std::string_view line, std::string& error);

// The line of `line` as ParsePositionLine reads it.
std::string FormatPositionLine(const PositionLine& line);

struct SolvedLine {
  int move = kNoMove;   // best move of the side that plays (kNoMove at the end)
  bool passes = false;  // the side to move must pass; `move` is the reply
  int score = 0;        // exact final disc difference for the side to move
  uint64_t nodes = 0;
  double seconds = 0;
  bool complete = true;  // false when stopped before the end (SolveOnTable)
};

// Solves exactly, with `table` cleared first. On one thread the node counts
// are reproducible; `threads` > 1 search the position together on `table`
// (the value is the same, the nodes, all threads' together, vary, and so may
// the best move among equally good ones).
SolvedLine SolvePosition(const Position& p, TranspositionTable& table, int threads = 1);

// As SolvePosition, but on what `table` holds already (its entries are
// proven bounds of their own positions, so a later position of the same game
// gains from them), and ended early, incomplete, once `*stop` is true.
SolvedLine SolveOnTable(const Position& p, TranspositionTable& table, int threads,
                        const std::atomic<bool>* stop);

// The output line: "g8 +18 1234567 0.512", and for a pass e.g.
// "pass +18 1234 0.001 (X passes, O replies g8)".
std::string FormatSolvedLine(const SolvedLine& solved, char side);

}  // namespace sharpmind
