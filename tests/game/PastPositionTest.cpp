// SPDX-License-Identifier: MIT
// The record's past positions on the board and the game continued from one
// of them, on real games against the real basemind on the real game thread.
// The expected positions come from the reference rules, not from the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "reference/ReferenceBoard.h"

namespace {

using Cells = std::array<int32_t, 64>;

Cells PastCells(const CGame& game) {
  Cells cells{};
  for (std::size_t i = 0; i < 64; ++i) cells[i] = game.pastBoard[i].load();
  return cells;
}

// The position after the first `count` moves, by the reference rules.
Cells ReferenceAfter(const std::vector<RecordedMove>& moves, std::size_t count) {
  reference::ReferenceBoard board = reference::ReferenceBoard::StartPosition();
  for (std::size_t i = 0; i < count; ++i) {
    if (moves[i].IsPass()) continue;
    EXPECT_TRUE(board.Play(CellCode(moves[i].colour), moves[i].x, moves[i].y)) << "move " << i;
  }
  Cells cells{};
  for (std::size_t i = 0; i < 64; ++i) cells[i] = board.cells()[i];
  return cells;
}

int32_t Count(const Cells& cells, int32_t code) {
  return static_cast<int32_t>(std::count(cells.begin(), cells.end(), code));
}

// Human turns, each on the first legal square, until `turns` are played.
void PlayTurns(GameHarness& h, int32_t turns) {
  for (int32_t turn = 0; turn < turns && h.game.inputEnabled.load() == 1; ++turn) {
    bool played = false;
    for (int32_t y = 0; y < 8 && !played; ++y) {
      for (int32_t x = 0; x < 8 && !played; ++x) {
        if (h.engine.BoardRead(x, y) == 0 &&
            h.engine.Probe(CellCode(h.game.humanColor.load()), x, y)) {
          h.PlayHuman(x, y);
          played = true;
        }
      }
    }
  }
}

// As the record window asks: the request written, the board closed, posted.
void Ask(GameHarness& h, int32_t message, int32_t moves) {
  h.game.pastRequest.store(moves);
  h.game.inputEnabled.store(0);
  h.PostAndWait(message);
}

TEST(PastPosition, ShowsTheRecordsPositionsWhileTheGameStaysAsItIs) {
  GameHarness h;
  h.StartGame(Cell::Black, 1);
  PlayTurns(h, 4);
  const std::vector<RecordedMove> played = h.game.record.Played();
  ASSERT_EQ(played.size(), 8u);
  const Cells live = EngineCells(h);
  const int32_t liveBlack = h.game.blackCount.load();

  struct Case {
    int32_t moves;
    Cell next;
  };
  // Back and forth, to the start and to a move of either side.
  for (const Case& c :
       {Case{5, Cell::White}, Case{0, Cell::Black}, Case{2, Cell::Black}, Case{7, Cell::White}}) {
    SCOPED_TRACE("after " + std::to_string(c.moves) + " moves");
    Ask(h, MSG_SHOW_PAST, c.moves);
    const Cells expected = ReferenceAfter(played, static_cast<std::size_t>(c.moves));
    EXPECT_EQ(h.game.pastMoves.load(), c.moves);
    EXPECT_EQ(PastCells(h.game), expected) << reference::Differences(expected, PastCells(h.game));
    EXPECT_EQ(h.game.pastBlackCount.load(), Count(expected, 1));
    EXPECT_EQ(h.game.pastWhiteCount.load(), Count(expected, 2));
    EXPECT_EQ(h.game.pastSideToMove.load(), c.next);
    const int32_t lastSquare =
        c.moves == 0 ? -1 : 8 * played[c.moves - 1].y + played[c.moves - 1].x;
    EXPECT_EQ(h.game.pastLastMove.load(), lastSquare);
    // The game is untouched: the routine's position, the record, the
    // counts, and the board open to the human.
    EXPECT_EQ(EngineCells(h), live);
    EXPECT_EQ(h.game.record.Played(), played);
    EXPECT_FALSE(h.game.CanReplay());
    EXPECT_EQ(h.game.blackCount.load(), liveBlack);
    EXPECT_EQ(h.game.inputEnabled.load(), 1);
    const std::string note = h.PaneText(StatusPane::Message);
    EXPECT_NE(note.find("過去の局面"), std::string::npos) << note;
    EXPECT_NE(note.find("黒 " + std::to_string(Count(expected, 1))), std::string::npos) << note;
  }

  // The whole record, or -1, is the game itself.
  for (const int32_t back : {8, -1}) {
    Ask(h, MSG_SHOW_PAST, 3);
    ASSERT_EQ(h.game.pastMoves.load(), 3);
    Ask(h, MSG_SHOW_PAST, back);
    EXPECT_EQ(h.game.pastMoves.load(), -1);
    EXPECT_EQ(h.PaneText(StatusPane::Message), "");
    EXPECT_EQ(EngineCells(h), live);
    EXPECT_EQ(h.game.inputEnabled.load(), 1);
  }
}

TEST(PastPosition, EveryOtherCommandShowsTheGameFirst) {
  GameHarness h;
  h.StartGame(Cell::Black, 1);
  PlayTurns(h, 3);
  const std::vector<RecordedMove> played = h.game.record.Played();

  Ask(h, MSG_SHOW_PAST, 2);
  ASSERT_EQ(h.game.pastMoves.load(), 2);
  h.game.inputEnabled.store(0);
  h.PostAndWait(MSG_HINT);
  EXPECT_EQ(h.game.pastMoves.load(), -1) << "the hint is about the game's position";
  EXPECT_EQ(h.game.record.Played(), played);

  Ask(h, MSG_SHOW_PAST, 1);
  h.game.inputEnabled.store(0);
  h.PostAndWait(MSG_TAKE_BACK);
  EXPECT_EQ(h.game.pastMoves.load(), -1);
  EXPECT_EQ(h.game.record.Played().size(), 4u) << "一手戻す works on the game, not the view";

  Ask(h, MSG_SHOW_PAST, 0);
  h.StartGame(Cell::Black, 1);
  EXPECT_EQ(h.game.pastMoves.load(), -1) << "a new game";
}

TEST(PlayFromHere, TakesTheLaterMovesBackSoThatReplayPlaysThemAgain) {
  // The human (black) is to move after an even number of moves.
  for (const int32_t from : {0, 2, 6}) {
    SCOPED_TRACE("from the position after " + std::to_string(from) + " moves");
    GameHarness h;
    h.StartGame(Cell::Black, 1);
    PlayTurns(h, 4);
    const std::vector<RecordedMove> played = h.game.record.Played();
    ASSERT_EQ(played.size(), 8u);

    Ask(h, MSG_SHOW_PAST, from);
    Ask(h, MSG_PLAY_FROM_HERE, from);
    EXPECT_EQ(h.game.pastMoves.load(), -1);
    const MoveRecord::Snapshot record = h.game.record.Take();
    EXPECT_EQ(record.played, std::vector<RecordedMove>(played.begin(), played.begin() + from));
    EXPECT_EQ(record.takenBack, std::vector<RecordedMove>(played.begin() + from, played.end()));
    EXPECT_EQ(EngineCells(h), ReferenceAfter(played, static_cast<std::size_t>(from)));
    EXPECT_EQ(h.game.sideToMove.load(), Cell::Black);
    EXPECT_EQ(h.game.inputEnabled.load(), 1);
    EXPECT_EQ(h.game.blackCount.load(),
              Count(ReferenceAfter(played, static_cast<std::size_t>(from)), 1));

    // 一手進む brings the game back move pair by move pair, as played.
    for (int32_t turn = from; turn < 8; turn += 2) {
      h.game.inputEnabled.store(0);
      h.PostAndWait(MSG_REPLAY);
      EXPECT_EQ(EngineCells(h), ReferenceAfter(played, static_cast<std::size_t>(turn + 2)));
    }
    EXPECT_EQ(h.game.record.Played(), played);
    EXPECT_FALSE(h.game.CanReplay());
  }
}

TEST(PlayFromHere, WhereTheComputerIsToMoveItMovesAtOnce) {
  GameHarness h;
  h.StartGame(Cell::Black, 1);
  PlayTurns(h, 3);
  const std::vector<RecordedMove> played = h.game.record.Played();

  // After the human's third move: the computer (white) is to move there.
  Ask(h, MSG_SHOW_PAST, 5);
  Ask(h, MSG_PLAY_FROM_HERE, 5);
  const MoveRecord::Snapshot record = h.game.record.Take();
  ASSERT_EQ(record.played.size(), 6u);
  EXPECT_EQ(std::vector<RecordedMove>(record.played.begin(), record.played.begin() + 5),
            std::vector<RecordedMove>(played.begin(), played.begin() + 5));
  EXPECT_EQ(record.played[5].colour, Cell::White);
  EXPECT_TRUE(record.takenBack.empty()) << "its new move drops the moves taken back";
  EXPECT_EQ(h.game.sideToMove.load(), Cell::Black);
  EXPECT_EQ(h.game.inputEnabled.load(), 1);
}

TEST(PlayFromHere, AtTheGamesOwnPositionChangesNothing) {
  GameHarness h;
  h.StartGame(Cell::Black, 1);
  PlayTurns(h, 2);
  const std::vector<RecordedMove> played = h.game.record.Played();
  const Cells live = EngineCells(h);
  Ask(h, MSG_PLAY_FROM_HERE, static_cast<int32_t>(played.size()));
  EXPECT_EQ(h.game.record.Played(), played);
  EXPECT_FALSE(h.game.CanReplay());
  EXPECT_EQ(EngineCells(h), live);
  EXPECT_EQ(h.game.inputEnabled.load(), 1);
}

}  // namespace
