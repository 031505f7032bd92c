// SPDX-License-Identifier: MIT
#pragma once

// The two written forms of a game: the common transcript ("f5d6c3...", the
// squares in order, passes left out; read also as "1. f5 d6 2. c3") and GGF, the exchange format of
// Othello programs. Reading checks the form only; whether the moves are legal is decided by
// replaying them through the bound routine (CGame::LoadGame).

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "game/Cell.h"

// One move of a game record: the side that played it (Cell::Empty when not
// written down, as in a transcript) and the square, -1 -1 for a pass.
struct RecordedMove {
  Cell colour = Cell::Empty;
  int32_t x = -1;
  int32_t y = -1;

  static RecordedMove Pass(Cell colour) { return {colour, -1, -1}; }
  bool IsPass() const { return x < 0 || y < 0; }
  bool operator==(const RecordedMove&) const = default;
};

// Why a text could not be read as a game, with where it went wrong. Line
// and move numbers count from 1; 0 when they do not apply.
struct NotationError {
  enum class Kind {
    None,
    Empty,                 // no move and no game in the text
    NotText,               // not UTF-8 text: a program, a picture, another encoding
    UnexpectedText,        // a transcript holds something that is no square
    TooManyMoves,          // more moves than a game can have
    UnterminatedGame,      // a GGF game without its closing ";)"
    UnterminatedProperty,  // a GGF property without its closing "]"
    NotOthello,            // GM names another game
    NoGameType,            // a GGF game without GM[Othello]
    UnsupportedBoard,      // TY or BO describe another board or start position
    BadMove,               // a B[] or W[] whose square cannot be read
    // Found when the moves are replayed through the routine:
    IllegalMove,   // the routine refuses the move
    OutOfTurn,     // a move by the side not to move, which had a move
    IllegalPass,   // a pass by a side that had a move
    MoveAfterEnd,  // a move after the game had ended
  };
  Kind kind = Kind::None;
  int32_t line = 0;
  int32_t moveNumber = 0;
  std::string text;  // the piece of input at fault

  explicit operator bool() const { return kind != Kind::None; }
};

// A game read from a file.
struct ParsedGame {
  std::vector<RecordedMove> moves;
  std::vector<int32_t> moveLines;  // the line of each move, for messages
  // GGF's evaluation of each move ("B[d3/+2.00]", from the point of view of
  // the side that plays it), index as in `moves`; none where not written.
  std::vector<std::optional<double>> evaluations;
  bool isGgf = false;
  // Set for the files Valdora writes itself: which colour the player had,
  // the player's name and the computer's level.
  std::optional<Cell> humanColour;
  std::optional<int32_t> level;
  std::string humanName;
  // A GGF game that says how it ended (RE[]) is over; Valdora writes the
  // result once the game has ended.
  bool hasResult = false;
  // What a GGF game says of itself, as written (to choose among several).
  std::string blackName;
  std::string whiteName;
  std::string result;
  std::string date;
  // The moves that put a stone, passes left out.
  int32_t StoneMoves() const;
};

struct ParseOutcome {
  ParsedGame game;
  NotationError error;
};

// What a GGF file says about the game besides its moves.
struct GgfHeader {
  std::string place = "Valdora";
  std::string date;   // see GgfDate
  std::string black;  // the names of the two sides
  std::string white;
  // Black's stones minus White's at the end; none while the game goes on.
  std::optional<int32_t> blackMargin;
};

// Square names: "d3" for column 3, row 2. Empty for a pass.
std::string SquareName(int32_t x, int32_t y);
std::string SquareNameUpper(int32_t x, int32_t y);
// "d3" or "D3" (with nothing else) to a square; false for anything else.
bool ParseSquare(const std::string& text, int32_t& x, int32_t& y);

// The transcript: every move's square in lower case, passes left out.
std::string WriteTranscript(const std::vector<RecordedMove>& moves);

// The moves of a game from the start position up to its first position with
// `empties` empty cells (all of them when it has none).
std::vector<RecordedMove> MovesUntilEmpties(const std::vector<RecordedMove>& moves,
                                            int32_t empties);

// A GGF file of one game from the standard start position (its rows apart:
// "BO[8 -------- … *]"), passes as PA. A move with an evaluation (index as
// in `moves`) carries it in GGF's evaluation field: "B[f5/+2.00]".
std::string WriteGgf(const GgfHeader& header, const std::vector<RecordedMove>& moves,
                     const std::vector<std::optional<double>>& evaluations = {});
// "2026.12.18_20:50:07.UTC", the date form of GGF, in UTC.
std::string GgfDate(std::time_t when);

// The name a Valdora file gives the computer side: the routine and its
// level in the interface language, "basemind (普通)" or "basemind (Normal)";
// read back in either language to find the player's colour.
std::string ComputerSideName(const std::string& routine, int32_t level);

// Reads a GGF game (text starting with "(;") or a transcript; of a GGF
// file with several games, the first.
ParseOutcome ReadGameText(const std::string& text);
// Every game of the text, in order: each game of a GGF file with several
// ("(;...;)(;...;)", as game servers hand them out), each read on its own so
// that a broken one does not hide the others; a single outcome for a
// transcript, a file of one game or a text that is none.
std::vector<ParseOutcome> ReadGameTexts(const std::string& text);
