// SPDX-License-Identifier: MIT
// Taking back, replaying, the hint and games read from files, on real games
// against the real basemind on the real game thread.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "record/GameNotation.h"

namespace {

using Cells = std::array<int32_t, 64>;

std::vector<std::pair<int32_t, int32_t>> LegalSquares(GameHarness& h, Cell colour) {
  std::vector<std::pair<int32_t, int32_t>> squares;
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      if (h.engine.BoardRead(x, y) == 0 && h.engine.Probe(CellCode(colour), x, y))
        squares.push_back({x, y});
    }
  }
  return squares;
}

// The human's choice among the legal squares of its turn.
using Pick = std::function<std::size_t(std::size_t count, int32_t turn)>;
std::size_t FirstSquare(std::size_t, int32_t) {
  return 0;
}

// Plays human turns until `turns` are played or the game is over; the
// position after each turn is kept.
std::vector<Cells> PlayTurns(GameHarness& h, int32_t turns, const Pick& pick = FirstSquare) {
  std::vector<Cells> positions;
  for (int32_t turn = 0; turn < turns && h.game.inputEnabled.load() == 1; ++turn) {
    const auto squares = LegalSquares(h, h.game.humanColor.load());
    const auto [x, y] = squares.at(pick(squares.size(), turn));
    h.PlayHuman(x, y);
    positions.push_back(EngineCells(h));
  }
  return positions;
}

std::vector<RecordedMove> MovesOf(GameHarness& h) {
  return h.game.record.Played();
}

bool HasComputerPassBeforeTheEnd(const std::vector<RecordedMove>& moves, Cell cpu) {
  for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
    if (moves[i].colour == cpu && moves[i].IsPass() && !moves[i + 1].IsPass()) return true;
  }
  return false;
}

void TakeBack(GameHarness& h) {
  h.game.inputEnabled.store(0);
  h.PostAndWait(MSG_TAKE_BACK);
}

void Replay(GameHarness& h) {
  h.game.inputEnabled.store(0);
  h.PostAndWait(MSG_REPLAY);
}

TEST(TakeBack, GoesBackBeforeTheHumansMoveAndReplayPlaysItAgainExactly) {
  GameHarness h;
  h.StartGame(Cell::Black, 1);
  const std::vector<Cells> positions = PlayTurns(h, 4);
  ASSERT_EQ(positions.size(), 4u);
  const std::vector<RecordedMove> played = MovesOf(h);
  ASSERT_EQ(played.size(), 8u);

  TakeBack(h);
  EXPECT_EQ(EngineCells(h), positions[2]);
  EXPECT_EQ(MovesOf(h), std::vector<RecordedMove>(played.begin(), played.begin() + 6))
      << "the human's move and the computer's reply go";
  EXPECT_EQ(h.game.inputEnabled.load(), 1);
  EXPECT_EQ(h.game.sideToMove.load(), Cell::Black);
  EXPECT_EQ(h.PaneText(StatusPane::Turn), "YOUの番です");
  EXPECT_EQ(h.PaneText(StatusPane::Message), "");
  char counts[64];
  std::snprintf(counts, sizeof counts, "黒 : %2d , 白 : %2d", h.game.blackCount.load(),
                h.game.whiteCount.load());
  EXPECT_EQ(h.PaneText(StatusPane::Counts), counts);
  int32_t black = 0;
  for (int32_t cell : positions[2]) black += cell == 1;
  EXPECT_EQ(h.game.blackCount.load(), black) << "the panel's counts follow";
  EXPECT_EQ(h.game.lastMoveX.load(), played[5].x);
  EXPECT_EQ(h.game.lastMoveY.load(), played[5].y);

  TakeBack(h);
  EXPECT_EQ(EngineCells(h), positions[1]);
  EXPECT_TRUE(h.game.CanReplay());
  Replay(h);
  EXPECT_EQ(EngineCells(h), positions[2]);
  Replay(h);
  EXPECT_EQ(EngineCells(h), positions[3]);
  EXPECT_EQ(MovesOf(h), played) << "replayed exactly as played, no new search";
  EXPECT_FALSE(h.game.CanReplay());
  EXPECT_EQ(h.game.inputEnabled.load(), 1);

  // Nothing left to replay: the position stays.
  Replay(h);
  EXPECT_EQ(EngineCells(h), positions[3]);
}

TEST(TakeBack, ANewMoveDropsTheMovesTakenBack) {
  GameHarness h;
  h.StartGame(Cell::Black, 1);
  PlayTurns(h, 3);
  TakeBack(h);
  TakeBack(h);
  ASSERT_TRUE(h.game.CanReplay());
  const auto squares = LegalSquares(h, Cell::Black);
  h.PlayHuman(squares.back().first, squares.back().second);
  EXPECT_FALSE(h.game.CanReplay());
  const Cells now = EngineCells(h);
  Replay(h);
  EXPECT_EQ(EngineCells(h), now);
  EXPECT_EQ(MovesOf(h).size(), 4u);
}

TEST(TakeBack, AfterTheEndReopensTheGameAndReplayEndsItAgain) {
  GameHarness h;
  h.StartGame(Cell::Black, 2);
  PlayTurns(h, 64);
  ASSERT_EQ(h.game.gameOver.load(), 1);
  ASSERT_EQ(h.game.inputEnabled.load(), 0);
  const Cells end = EngineCells(h);
  const std::vector<RecordedMove> played = MovesOf(h);

  TakeBack(h);
  EXPECT_EQ(h.game.gameOver.load(), 0);
  EXPECT_EQ(h.game.inputEnabled.load(), 1);
  EXPECT_EQ(h.PaneText(StatusPane::Turn), "YOUの番です");
  EXPECT_NE(EngineCells(h), end);
  EXPECT_TRUE(h.HasLegalMove(Cell::Black));

  Replay(h);
  EXPECT_EQ(EngineCells(h), end);
  EXPECT_EQ(MovesOf(h), played);
  EXPECT_EQ(h.game.gameOver.load(), 1);
  EXPECT_EQ(h.game.inputEnabled.load(), 0);
  EXPECT_EQ(h.PaneText(StatusPane::Turn), "ゲームは終了しました");
}

TEST(TakeBack, AfterAComputerPassTakesThePassBackWithTheMoveThatCausedIt) {
  GameHarness h;
  // Games at level 0 with the human's choice varied until the computer
  // passes while the game goes on; basemind is deterministic, so this finds
  // the same game every time.
  std::vector<RecordedMove> played;
  for (int32_t seed = 0; seed < 400 && !HasComputerPassBeforeTheEnd(played, Cell::White); ++seed) {
    h.StartGame(Cell::Black, 0);
    PlayTurns(h, 64, [seed](std::size_t count, int32_t turn) {
      return static_cast<std::size_t>(seed * 7 + turn * (seed % 5 + 1)) % count;
    });
    played = MovesOf(h);
  }
  ASSERT_TRUE(HasComputerPassBeforeTheEnd(played, Cell::White))
      << "no game with a computer pass found";

  // Take back until the last move on the record is the computer's pass.
  std::size_t pass = 0;
  for (std::size_t i = 0; i + 1 < played.size(); ++i) {
    if (played[i].colour == Cell::White && played[i].IsPass() && !played[i + 1].IsPass()) pass = i;
  }
  while (MovesOf(h).size() > pass + 1) TakeBack(h);
  ASSERT_EQ(MovesOf(h).size(), pass + 1) << "the human moved right after the pass";
  EXPECT_EQ(h.game.passCount.load(), 1) << "as after the pass itself";
  EXPECT_EQ(h.game.inputEnabled.load(), 1);

  // One more: the human's move before the pass goes, and the pass with it.
  TakeBack(h);
  EXPECT_LT(MovesOf(h).size(), pass);
  EXPECT_EQ(MovesOf(h).back().colour, Cell::White);
  EXPECT_EQ(h.game.passCount.load(), 0);

  // Replaying it all gives the game as it was played.
  while (h.game.CanReplay()) Replay(h);
  EXPECT_EQ(MovesOf(h), played);
}

TEST(TakeBack, AsWhiteAtTheFirstTurnThereIsNothingToTakeBack) {
  GameHarness h;
  h.StartGame(Cell::White, 1);
  h.WaitForSequences(1);
  ASSERT_EQ(h.game.inputEnabled.load(), 1);
  ASSERT_EQ(MovesOf(h).size(), 1u) << "the computer's opening";
  const Cells opened = EngineCells(h);
  EXPECT_FALSE(h.game.CanTakeBack());
  TakeBack(h);
  EXPECT_EQ(EngineCells(h), opened);
  EXPECT_EQ(MovesOf(h).size(), 1u);
  EXPECT_EQ(h.game.inputEnabled.load(), 1);

  // After a move of its own the human goes back to just after the opening.
  PlayTurns(h, 1);
  EXPECT_TRUE(h.game.CanTakeBack());
  TakeBack(h);
  EXPECT_EQ(EngineCells(h), opened);
  EXPECT_EQ(h.game.sideToMove.load(), Cell::White);
  EXPECT_EQ(h.PaneText(StatusPane::Turn), "YOUの番です");
}

TEST(Hint, ShowsTheRoutinesAnswerForTheHumanAndChangesNothing) {
  GameHarness h;
  for (int32_t level : {0, 2}) {
    h.StartGame(Cell::Black, level);
    PlayTurns(h, 3);
    const Cells before = EngineCells(h);
    h.TakeEvents();
    h.game.inputEnabled.store(0);
    h.PostAndWait(MSG_HINT);
    const std::vector<Event> hints = OfKind(h.TakeEvents(), Event::Hint);
    int32_t x = -1;
    int32_t y = -1;
    ASSERT_NE(h.engine.CPUThink(CellCode(Cell::Black), &x, &y), OTH_ILLEGAL);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].number, 8 * y + x);
    EXPECT_EQ(EngineCells(h), before);
    EXPECT_EQ(h.game.inputEnabled.load(), 1);
  }
}

// --- games read from files

TEST(LoadGame, SavedGamesReopenAtTheSamePositionWithTheSameRecord) {
  GameHarness h;
  h.StartGame(Cell::White, 2);
  h.WaitForSequences(1);
  PlayTurns(h, 6);
  const Cells position = EngineCells(h);
  const std::vector<RecordedMove> played = MovesOf(h);

  GgfHeader header;
  header.black = ComputerSideName("basemind", 2);
  header.white = "花子";
  const ParseOutcome ggf = ReadGameText(WriteGgf(header, played));
  const ParseOutcome transcript = ReadGameText(WriteTranscript(played));
  ASSERT_FALSE(ggf.error);
  ASSERT_FALSE(transcript.error);

  for (const ParseOutcome* read : {&ggf, &transcript}) {
    GameHarness other;
    other.StartGame(Cell::Black, 0);
    const NotationError error = other.game.LoadGame(
        read->game, read->game.humanColour.value_or(Cell::White), read->game.level.value_or(2));
    ASSERT_FALSE(error) << static_cast<int>(error.kind);
    EXPECT_EQ(EngineCells(other), position);
    EXPECT_EQ(MovesOf(other), played);
    EXPECT_EQ(other.game.humanColor.load(), Cell::White);
    EXPECT_EQ(other.game.level.load(), 2);
    EXPECT_EQ(other.game.inputEnabled.load(), 1);
    EXPECT_EQ(other.PaneText(StatusPane::Match), "ローカル対戦[強い]");
    // The game goes on from there.
    PlayTurns(other, 1);
    EXPECT_EQ(MovesOf(other).size(), played.size() + 2);
  }
  EXPECT_STREQ(h.game.playerName, "YOU");
}

TEST(LoadGame, WithTheComputerToMoveItMovesAndTheGameGoesOn) {
  GameHarness h;
  h.StartGame(Cell::Black, 1);
  // One black move: white, the computer, is to move.
  const ParseOutcome read = ReadGameText("f5");
  {
    // As the window side does it: holding the idle gate, so the computer's
    // move waits until the game is set up.
    std::unique_lock<std::mutex> idle = h.thread.TryClaimIdle();
    ASSERT_TRUE(idle.owns_lock());
    ASSERT_FALSE(h.game.LoadGame(read.game, Cell::Black, 1));
    EXPECT_EQ(h.game.inputEnabled.load(), 0) << "the board waits for the computer";
    EXPECT_EQ(h.game.sideToMove.load(), Cell::White);
  }
  h.WaitForSequences(1);
  EXPECT_EQ(MovesOf(h).size(), 2u);
  EXPECT_EQ(MovesOf(h)[1].colour, Cell::White);
  EXPECT_EQ(h.game.inputEnabled.load(), 1);
}

TEST(LoadGame, ForeignGgfWithPassesAndOwnFieldsIsReplayed) {
  // A game whose transcript makes white pass: read it as our own record
  // first, then write it as another program would.
  GameHarness h;
  h.StartGame(Cell::Black, 0);
  std::vector<RecordedMove> played;
  for (int32_t seed = 0; seed < 400 && !HasComputerPassBeforeTheEnd(played, Cell::White); ++seed) {
    h.StartGame(Cell::Black, 0);
    PlayTurns(h, 64, [seed](std::size_t count, int32_t turn) {
      return static_cast<std::size_t>(seed * 7 + turn * (seed % 5 + 1)) % count;
    });
    played = MovesOf(h);
  }
  ASSERT_TRUE(HasComputerPassBeforeTheEnd(played, Cell::White));
  const Cells end = EngineCells(h);
  std::string text = "(;GM[Othello]PC[GGS/os]PB[one]PW[two]RB[1800.2]TI[05:00//02:00]TY[8]\n";
  for (const RecordedMove& m : played) {
    text += m.colour == Cell::Black ? "B[" : "W[";
    text += m.IsPass() ? std::string("pa") : SquareNameUpper(m.x, m.y) + "//0.50/1.2";
    text += "]\n";
  }
  text += ";)";
  const ParseOutcome read = ReadGameText(text);
  ASSERT_FALSE(read.error);

  GameHarness other;
  other.StartGame(Cell::White, 1);
  other.WaitForSequences(1);
  ASSERT_FALSE(other.game.LoadGame(read.game, Cell::Black, 0));
  EXPECT_EQ(EngineCells(other), end);
  EXPECT_EQ(MovesOf(other), played);
  EXPECT_EQ(other.game.gameOver.load(), 1);
  EXPECT_EQ(other.PaneText(StatusPane::Turn), "ゲームは終了しました");
  EXPECT_STREQ(other.game.playerName, "YOU") << "a foreign file keeps the player's name";
}

TEST(LoadGame, MovesTheRoutineRefusesNameTheMoveAndKeepTheCurrentGame) {
  using Kind = NotationError::Kind;
  struct Case {
    const char* what;
    std::string text;
    Kind kind;
    int32_t moveNumber;
    int32_t line;
    std::string square;
  };
  // f5 d6 c3 d3 c4 is a legal opening; a full game ends after its last move.
  const Case cases[] = {
      {"occupied square", "f5d6\nc3d6", Kind::IllegalMove, 4, 2, "D6"},
      {"square that turns nothing", "f5a1", Kind::IllegalMove, 2, 1, "A1"},
      {"black twice", "(;GM[Othello]B[f5]\nB[d6];)", Kind::OutOfTurn, 2, 2, "D6"},
      {"white first", "(;GM[Othello]W[f5];)", Kind::OutOfTurn, 1, 1, "F5"},
      {"pass with moves", "(;GM[Othello]B[f5]W[PA];)", Kind::IllegalPass, 2, 1, "PA"},
      // The shortest game: black takes the last white stone with its fifth move.
      {"move after the end", "d3c3b3d2e1\nd6d7e3f4 a1", Kind::MoveAfterEnd, 10, 2, "A1"},
  };
  GameHarness h;
  h.StartGame(Cell::Black, 1);
  PlayTurns(h, 3);
  const Cells position = EngineCells(h);
  const std::vector<RecordedMove> played = MovesOf(h);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ParseOutcome read = ReadGameText(c.text);
    ASSERT_FALSE(read.error);
    const NotationError error = h.game.LoadGame(read.game, Cell::White, 0);
    EXPECT_EQ(error.kind, c.kind);
    EXPECT_EQ(error.moveNumber, c.moveNumber);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.text, c.square);
    EXPECT_EQ(EngineCells(h), position);
    EXPECT_EQ(MovesOf(h), played);
    EXPECT_EQ(h.game.humanColor.load(), Cell::Black);
    EXPECT_EQ(h.game.level.load(), 1);
    EXPECT_EQ(h.game.inputEnabled.load(), 1);
  }
  // The game goes on after the refusals.
  PlayTurns(h, 1);
  EXPECT_EQ(MovesOf(h).size(), played.size() + 2);
}

}  // namespace
