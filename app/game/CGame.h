// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "game/Cell.h"
#include "game/MoveNarration.h"
#include "record/GameNotation.h"
#include "record/MoveRecord.h"

class EngineBinding;
class GameUi;
class Sleeper;
class CGameThread;
struct GameSettings;

// Results of CheckGameOver and of the turn operations.
enum class GameResult : int32_t {
  GoesOn = 0,
  BlackWins = 1,
  WhiteWins = 2,
  Draw = -1,
};

// The side that won; Cell::Empty while the game goes on and for a draw.
constexpr Cell Winner(GameResult result) {
  if (result == GameResult::BlackWins) return Cell::Black;
  if (result == GameResult::WhiteWins) return Cell::White;
  return Cell::Empty;
}

// What ShowStatus puts into the status bar.
enum class StatusKind : int32_t {
  ST_CANNOT_PLACE = 0,
  ST_COUNTS = 1,
  ST_PLAYER_TURN = 2,
  ST_CPU_TURN = 3,
  ST_MATCH = 4,
  ST_GAME_OVER = 5,
  ST_THINKING = 6,
  ST_CLEAR = 7,
  ST_EVALUATION = 8,
};

// The game state: the game in progress as the program keeps it. The engine holds the
// one authoritative position; the game state holds everything else.
//
// The window thread and the game thread share it without a lock: the window
// thread writes the pointer's fields only while inputEnabled is 1 and clears
// it before handing a move over; the game thread writes the rest only after
// it has taken a message and sets inputEnabled last. Every shared field is
// one 32-bit value read and written whole, hence the atomics (relaxed loads
// and stores are enough; the message queue orders the hand-over).
class CGame {
 public:
  CGame();  // playerName "YOU", cpuName "CPU"; nothing else is set
  CGame(const CGame&) = delete;
  CGame& operator=(const CGame&) = delete;

  std::atomic<int32_t> cursorX{0};
  std::atomic<int32_t> cursorY{0};
  std::atomic<int32_t> displayMode{0};
  std::atomic<int32_t> cursorShown{0};
  std::atomic<int32_t> inputEnabled{0};
  std::atomic<int32_t> engineReady{0};
  std::atomic<Cell> humanColor{Cell::Black};
  std::atomic<Cell> cpuColor{Cell::White};
  std::atomic<Cell> sideToMove{Cell::Black};
  // Index 8 * row + column: the cell codes of the position before the move
  // being shown, and the flip phases of the stones turning over.
  std::array<std::atomic<int32_t>, 64> displayBoard{};
  std::atomic<int32_t> blackCount{2};
  std::atomic<int32_t> whiteCount{2};
  std::atomic<int32_t> level{1};
  std::atomic<int32_t> gameMode{0};
  std::atomic<int32_t> passCount{0};
  std::atomic<int32_t> evaluation{0};
  // Terminated UTF-8 text of at most 31 bytes. Written on the window thread
  // only while the game thread is idle.
  char playerName[32];
  char cpuName[32];
  // 1 once the result has been announced, until the next game or a take back.
  std::atomic<int32_t> gameOver{0};
  // The square of the stone placed last by either side, -1 -1 before the
  // first one.
  std::atomic<int32_t> lastMoveX{-1};
  std::atomic<int32_t> lastMoveY{-1};
  // The moves played, and those taken back.
  MoveRecord record;

  // A past position of the record shown on the board in place of the game
  // (the record window's navigation): the number of moves it follows, -1
  // while the board shows the game as it stands. The game itself does not
  // change: the engine keeps the game's position. Set by the game thread
  // (RunShowPast) and back to -1 by any other sequence (LeavePast) and by
  // InitGame.
  std::atomic<int32_t> pastMoves{-1};
  // The number of moves of the position asked for by MSG_SHOW_PAST and
  // MSG_PLAY_FROM_HERE (-1: the game as it stands). The window side writes
  // it only while the game thread is idle, right before it posts.
  std::atomic<int32_t> pastRequest{-1};
  // The past position while pastMoves >= 0: its cells (index 8 * row +
  // column), its stone counts, the side to move there and the square of
  // its last stone (8 * row + column, -1 before the first).
  std::array<std::atomic<int32_t>, 64> pastBoard{};
  std::atomic<int32_t> pastBlackCount{2};
  std::atomic<int32_t> pastWhiteCount{2};
  std::atomic<Cell> pastSideToMove{Cell::Black};
  std::atomic<int32_t> pastLastMove{-1};

  // What the game state works with. Set once by the document before the first
  // game; tests connect fakes.
  struct Services {
    EngineBinding* engine = nullptr;
    GameUi* ui = nullptr;
    const GameSettings* settings = nullptr;
    Sleeper* sleeper = nullptr;
    CGameThread* thread = nullptr;  // where StartGame posts MSG_CPU_TURN
  };
  void Connect(const Services& services);
  const Services& services() const { return services_; }

  // The game state set up, and the rules of turn and game end.
  void InitGame(int32_t gameMode, Cell colour, int32_t level);
  void CopyEngineBoard();  // displayBoard = the engine's 64 cells
  void CountStones();      // blackCount, then whiteCount, from the engine
  GameResult CheckGameOver();
  bool HasLegalMove(Cell colour);

  // The turn flow.
  void StartGame(int32_t gameMode, Cell colour, int32_t level);  // window thread
  GameResult HumanMove();
  GameResult CpuMove();
  GameResult PlayMove(Cell colour, int32_t column, int32_t row);
  void AnnounceResult(GameResult result);
  void ShowStatus(StatusKind kind);  // either thread
  // The text of ST_COUNTS for these counts: "黒 : %2d , 白 : %2d".
  static std::string CountsText(int32_t black, int32_t white);
  // The sequences that the game thread runs for its messages.
  void RunHumanMoveSequence();
  void RunCpuOpeningSequence();
  // The computer to move in a game read from a file: a wait, its move and
  // the human's pass test, as after a human move.
  void RunCpuContinueSequence();

  // Taking back and playing again; the game thread runs them while idle.
  // Each ends with inputEnabled 1 unless the game is over.
  bool CanTakeBack() const;  // the human has a move on the record
  bool CanReplay() const;    // moves were taken back
  // Back to the position before the human's most recent move.
  void RunTakeBack();
  // The next human turn taken back, exactly as it was played.
  void RunReplay();
  // Asks the routine for the human's best move and shows it (GameUi).
  void RunHint();
  // Shows the position after the first pastRequest moves of the record on
  // the board, or the game again when pastRequest is -1 or the whole record.
  void RunShowPast();
  // Continues the game from the position after the first pastRequest moves:
  // the later moves are taken back (一手進む plays them again). When the
  // computer is to move there it moves at once.
  void RunPlayFromHere();
  // The board shows the game again if it showed a past position; the game
  // thread calls it before every other sequence.
  void LeavePast();

  // Window thread, while the game thread is idle: replays `game` through the
  // routine from the start position at `newLevel`, each move checked, and
  // continues it with the human playing `colour`. On any fault the current
  // game stays as it was and the fault is returned.
  NotationError LoadGame(const ParsedGame& game, Cell colour, int32_t newLevel);

 private:
  // The computer's replies after a human move (or when it is to move in a
  // game read from a file), with the human's pass test.
  void RunComputerReplies();
  // Plays `moves` into the engine from the start position at `atLevel`;
  // the index of the first one it refuses, or -1.
  int32_t ReplayIntoEngine(int32_t atLevel, const std::vector<RecordedMove>& moves);
  // The record, the counts, the panel and the status bar after the engine's
  // position was rebuilt, `next` being the side to move.
  void ShowRebuiltPosition(Cell next);
  void NoteRecordChanged();
  // The sentences for screen readers (GameUi::Announce): the human to move,
  // or the game over with `result`; each tells what was noted since.
  void NarrateHumanTurn();
  void NarrateGameOver(GameResult result);

  Services services_;
  // What screen readers hear of the moves since the human's last turn.
  // Written by whichever thread has the game, like the fields above.
  MoveNarration narration_;
};
