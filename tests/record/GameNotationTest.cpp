// SPDX-License-Identifier: MIT
// Reading and writing the transcript and GGF forms of a game, without a
// routine: the form only, legality is the replay's business.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/Levels.h"
#include "platform/TranslatedText.h"
#include "record/GameNotation.h"

namespace {

const std::vector<RecordedMove> kGame = {{Cell::Black, 3, 2},
                                         {Cell::White, 2, 2},
                                         RecordedMove::Pass(Cell::Black),
                                         {Cell::White, 4, 5},
                                         {Cell::Black, 7, 7}};

TEST(Transcript, LowerCaseSquaresWithPassesLeftOut) {
  EXPECT_EQ(WriteTranscript(kGame), "d3c3e6h8");
  EXPECT_EQ(WriteTranscript({}), "");
}

TEST(Transcript, ReadsSquaresInEitherCaseAcrossLinesAndBlanks) {
  const ParseOutcome read = ReadGameText("\xEF\xBB\xBF  F5d6\nC3, d3\r\n  c4\n");
  ASSERT_FALSE(read.error) << read.error.text;
  EXPECT_FALSE(read.game.isGgf);
  const std::vector<RecordedMove> expected = {{Cell::Empty, 5, 4},
                                              {Cell::Empty, 3, 5},
                                              {Cell::Empty, 2, 2},
                                              {Cell::Empty, 3, 2},
                                              {Cell::Empty, 2, 3}};
  EXPECT_EQ(read.game.moves, expected);
  EXPECT_EQ(read.game.moveLines, (std::vector<int32_t>{1, 1, 2, 2, 3}));
}

TEST(Transcript, ReadsTheFormsOtherProgramsAndPeopleWrite) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Each is f5 d6 c3 d3 c4, the opening of a common line.
  const Case cases[] = {
      {"run together", "f5d6c3d3c4"},
      {"upper case with blanks", "F5 D6 C3 D3 C4"},
      {"numbered by pairs", "1. f5 d6 2. c3 d3 3. c4"},
      {"numbered by moves, no blank", "1.f5 2.d6 3.c3 4.d3 5.c4"},
      {"numbered on lines", "1. F5 D6\n2. C3 D3\n3. C4\n"},
      {"the second side's number", "1. f5 1... d6 2. c3 2... d3 3. c4"},
      {"commas and a newline", "f5,d6\nc3,d3,c4"},
      {"dots between", "f5.d6.c3.d3.c4."},
      {"mixed case, tabs", "\tF5d6 C3\td3 c4"},
  };
  const std::vector<RecordedMove> expected = {{Cell::Empty, 5, 4},
                                              {Cell::Empty, 3, 5},
                                              {Cell::Empty, 2, 2},
                                              {Cell::Empty, 3, 2},
                                              {Cell::Empty, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ParseOutcome read = ReadGameText(c.text);
    ASSERT_FALSE(read.error) << read.error.text;
    EXPECT_EQ(read.game.moves, expected);
  }
}

TEST(Notation, AFileThatIsNoTextIsNoGameRecord) {
  // The first bytes of an x86-64 program.
  constexpr char kElf[] =
      "\x7F"
      "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0";
  const std::string elf(kElf, sizeof kElf - 1);
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a program", elf},
      {"a NUL between moves", std::string("f5d6\0c3", 7)},
      {"UTF-16 with its mark", std::string("\xFF\xFE"
                                           "f\0"
                                           "5\0",
                                           6)},
      {"Latin-1", "(;GM[Othello]PB[Jos\xE9]B[f5];)"},
      {"a lone continuation byte", "f5\x80"},
      {"an overlong slash", "f5\xC0\xAF"},
      {"a surrogate", "f5\xED\xA0\x80"},
      {"cut in a character", "f5 \xE8\x8A"},
      {"a control character", "f5\x1B[31md6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ParseOutcome read = ReadGameText(c.text);
    EXPECT_EQ(read.error.kind, NotationError::Kind::NotText);
    EXPECT_EQ(read.error.text, "") << "no byte of it is quoted";
  }
  // UTF-8 names, a mark in front and Windows line ends are text.
  EXPECT_FALSE(ReadGameText("\xEF\xBB\xBF(;GM[Othello]PB[花子]\r\nB[f5];)").error);
}

TEST(Notation, AShiftJisRecordIsReadWithItsNames) {
  // As an older Japanese Windows program writes it: 花子 and 太郎 in code page
  // 932, whose second bytes may be ASCII ('q' here) or even a backslash.
  const ParseOutcome ggf =
      ReadGameText("(;GM[Othello]PB[\x89\xD4\x8E\x71]PW[\x91\xBE\x98\x59]B[f5]W[d6];)");
  ASSERT_FALSE(ggf.error) << ggf.error.text;
  EXPECT_EQ(ggf.game.blackName, "花子");
  EXPECT_EQ(ggf.game.whiteName, "太郎");
  EXPECT_EQ(ggf.game.moves.size(), 2u);
  // Half-width katakana are one byte each.
  const ParseOutcome kana = ReadGameText("(;GM[Othello]PB[\xB6\xC5]B[f5];)");
  ASSERT_FALSE(kana.error) << kana.error.text;
  EXPECT_EQ(kana.game.blackName, "ｶﾅ");
}

TEST(Ggf, WritesTheHeaderTheStartBoardAndTheMoves) {
  GgfHeader header;
  header.date = "2026.12.18_20:50:07.UTC";
  header.black = "YOU";
  header.white = "basemind (普通)";
  header.blackMargin = -4;
  EXPECT_EQ(WriteGgf(header, kGame),
            "(;GM[Othello]PC[Valdora]DT[2026.12.18_20:50:07.UTC]PB[YOU]PW[basemind (普通)]"
            "RE[-4.00]TY[8]BO[8 -------- -------- -------- ---O*--- ---*O--- -------- -------- "
            "-------- *]B[d3]W[c3]B[PA]W[e6]B[h8];)\n");
  header.blackMargin.reset();
  header.black = "a]b[c";
  const std::string open = WriteGgf(header, {});
  EXPECT_EQ(open.find("RE["), std::string::npos) << "no result while the game goes on";
  EXPECT_NE(open.find("PB[abc]"), std::string::npos) << "brackets in a name would end it";
}

// The English interface's level names, as Qt's translation gives them.
std::string English(const char* context, const char* source) {
  if (std::string(context) == "Levels") {
    for (int32_t level = 0; level < kLevelCount; ++level) {
      if (std::string(source) == kLevelNames[level])
        return std::array{"Weak", "Normal", "Strong"}[static_cast<std::size_t>(level)];
    }
  }
  return source;
}

TEST(Ggf, OwnFileKeepsThePlayersColourNameAndLevelInEitherLanguage) {
  struct Language {
    const char* what;
    TextLookup saving;
    TextLookup reading;
    const char* computer;  // the computer's name at 普通
  };
  const Language languages[] = {
      {"Japanese", nullptr, nullptr, "basemind (普通)"},
      {"English", English, English, "basemind (Normal)"},
      {"saved in English, read in Japanese", English, nullptr, "basemind (Normal)"},
      {"saved in Japanese, read in English", nullptr, English, "basemind (普通)"},
  };
  for (const Language& language : languages) {
    SCOPED_TRACE(language.what);
    SetTextLookup(language.saving);
    EXPECT_EQ(ComputerSideName("basemind", 1), language.computer);
    for (Cell colour : {Cell::Black, Cell::White}) {
      for (int32_t level : {0, 1, 2}) {
        SetTextLookup(language.saving);
        GgfHeader header;
        header.black = colour == Cell::Black ? "花子" : ComputerSideName("basemind", level);
        header.white = colour == Cell::White ? "花子" : ComputerSideName("basemind", level);
        const std::string text = WriteGgf(header, kGame);
        SetTextLookup(language.reading);
        const ParseOutcome read = ReadGameText(text);
        ASSERT_FALSE(read.error);
        EXPECT_TRUE(read.game.isGgf);
        EXPECT_EQ(read.game.moves, kGame);
        ASSERT_TRUE(read.game.humanColour.has_value());
        EXPECT_EQ(*read.game.humanColour, colour);
        EXPECT_EQ(read.game.level.value_or(-1), level);
        EXPECT_EQ(read.game.humanName, "花子");
      }
    }
  }
  SetTextLookup(nullptr);
}

TEST(Ggf, ReadsForeignFilesWithTheirOwnFields) {
  // As a game server writes it: ratings, times, evaluations and times in
  // the moves, upper-case squares, a pass, a second game after the first.
  const std::string text =
      "  (;GM[Othello]PC[GGS/os]DT[2003.12.15_13:24:03.MST]PB[Saio1200]PW[Zebra]\n"
      "RB[2197.72]RW[2252.33]TI[15:00//02:00]TY[8]RE[+18.000]\n"
      "BO[8 -------- -------- -------- ---O*--- ---*O--- -------- -------- -------- *]\n"
      "B[F5//0.01]W[d6/-1.23/4.5]B[c3]\n"
      "W[pa]B[e6]KM[0]C[a comment]  ;)(;GM[Othello]B[a1];)";
  const ParseOutcome read = ReadGameText(text);
  ASSERT_FALSE(read.error) << read.error.text;
  const std::vector<RecordedMove> expected = {{Cell::Black, 5, 4},
                                              {Cell::White, 3, 5},
                                              {Cell::Black, 2, 2},
                                              RecordedMove::Pass(Cell::White),
                                              {Cell::Black, 4, 5}};
  EXPECT_EQ(read.game.moves, expected);
  EXPECT_EQ(read.game.moveLines, (std::vector<int32_t>{4, 4, 4, 5, 5}));
  EXPECT_FALSE(read.game.humanColour.has_value()) << "not Valdora's own file";
  EXPECT_FALSE(read.game.level.has_value());
}

TEST(Notation, BrokenTextsNameTheFaultAndWhere) {
  using Kind = NotationError::Kind;
  struct Case {
    const char* what;
    std::string text;
    Kind kind;
    int32_t line;
    int32_t moveNumber;
    std::string piece;
  };
  std::string longGame;
  for (int i = 0; i < 201; ++i) longGame += "d3";
  const Case cases[] = {
      {"empty file", "", Kind::Empty, 0, 0, ""},
      {"blanks only", " \n\t\n", Kind::Empty, 0, 0, ""},
      {"square off the board", "f5d6\nc3i9", Kind::UnexpectedText, 2, 4, "i9"},
      {"row 0", "f5a0", Kind::UnexpectedText, 1, 2, "a0"},
      {"words", "hello", Kind::UnexpectedText, 1, 1, "hello"},
      {"a lone letter", "f5d", Kind::UnexpectedText, 1, 2, "d"},
      {"a digit after a square", "f5d61", Kind::UnexpectedText, 1, 3, "1"},
      {"a number run into a square", "1f5", Kind::UnexpectedText, 1, 1, "1f5"},
      {"a cut never halves a character", "f5 碁碁碁碁碁碁碁碁碁碁碁碁碁碁", Kind::UnexpectedText, 1,
       2, "碁碁碁碁碁碁碁碁碁碁碁碁"},
      {"too long", longGame, Kind::TooManyMoves, 1, 201, ""},
      {"no end of game", "(;GM[Othello]B[d3]", Kind::UnterminatedGame, 1, 0, ""},
      {"no end of property", "(;GM[Othello]\nB[d3;)", Kind::UnterminatedProperty, 2, 0, "B"},
      {"not a property", "(;GM[Othello] 12 ;)", Kind::UnexpectedText, 1, 0, "12 ;)"},
      {"another game", "(;GM[Chess]B[e4];)", Kind::NotOthello, 1, 0, "Chess"},
      {"10x10 board", "(;GM[Othello]TY[10]B[d3];)", Kind::UnsupportedBoard, 1, 0, "10"},
      {"other start",
       "(;GM[Othello]\nBO[8 ---------------------------*O------O*--------------------------- "
       "*]B[d3];)",
       Kind::UnsupportedBoard, 2, 0,
       "8 ---------------------------*O------O*--------------------------- *"},
      {"white to start, rows on lines",
       "(;GM[Othello]BO[ 8 -------- -------- -------- ---O*---\n---*O--- -------- -------- "
       "-------- O ]B[d3];)",
       Kind::UnsupportedBoard, 1, 0,
       "8 -------- -------- -------- ---O*--- ---*O--- -------- -------- -------- O"},
      {"a board too long to quote whole", "(;GM[Othello]BO[8 " + std::string(200, '-') + "];)",
       Kind::UnsupportedBoard, 1, 0, "8 " + std::string(98, '-') + "…"},
      {"bad square", "(;GM[Othello]B[d3]\nW[z9//1.0];)", Kind::BadMove, 2, 2, "z9//1.0"},
      {"empty move", "(;GM[Othello]B[];)", Kind::BadMove, 1, 1, ""},
      // A file that holds no game must not pass for the start position.
      {"empty GGF", "(;;)", Kind::NoGameType, 0, 0, ""},
      {"no game type", "(;PB[a]PW[b]B[d3];)", Kind::NoGameType, 0, 0, ""},
      {"no move and no board", "(;GM[Othello]PB[a];)", Kind::Empty, 0, 0, ""},
      {"fault after lines in values", "(;GM[Othello]C[one\ntwo\n]\nPB[x] 12;)",
       Kind::UnexpectedText, 4, 0, "12;)"},
      {"no end after lines", "(;GM[Othello]C[\n\n]\nB[d3]\n", Kind::UnterminatedGame, 5, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ParseOutcome read = ReadGameText(c.text);
    EXPECT_EQ(read.error.kind, c.kind);
    EXPECT_EQ(read.error.line, c.line);
    EXPECT_EQ(read.error.moveNumber, c.moveNumber);
    EXPECT_EQ(read.error.text, c.piece);
  }
}

TEST(Ggf, AFileOfSeveralGamesGivesEachWithWhatItSaysOfItself) {
  // As a game server's archive holds them: one after another, a comment
  // that looks like the start of a game, a broken game among good ones.
  const std::string text =
      "(;GM[Othello]PC[GGS/os]DT[2003.12.15_13:24:03.MST]PB[Saio]PW[Zebra]RE[+18.000]\n"
      "TY[8]B[f5]W[d6]B[c3]W[PA]B[d3];)\n"
      "(;GM[Othello]PB[花子]PW[太郎]C[next: (;GM;)]B[f5]W[f6];)\n"
      "(;GM[Othello]PB[x]PW[y]B[z9];)"
      "(;GM[Othello]PB[Logistello]PW[Hannibal]RE[-2]B[d3];)";
  const std::vector<ParseOutcome> games = ReadGameTexts(text);
  ASSERT_EQ(games.size(), 4u);
  struct Expected {
    const char* black;
    const char* white;
    const char* result;
    int32_t stoneMoves;
  };
  const Expected expected[] = {{"Saio", "Zebra", "+18.000", 4},
                               {"花子", "太郎", "", 2},
                               {},
                               {"Logistello", "Hannibal", "-2", 1}};
  for (std::size_t i = 0; i < games.size(); ++i) {
    SCOPED_TRACE(i);
    if (i == 2) {
      EXPECT_EQ(games[i].error.kind, NotationError::Kind::BadMove) << "the broken one alone";
      continue;
    }
    ASSERT_FALSE(games[i].error) << games[i].error.text;
    EXPECT_EQ(games[i].game.blackName, expected[i].black);
    EXPECT_EQ(games[i].game.whiteName, expected[i].white);
    EXPECT_EQ(games[i].game.result, expected[i].result);
    EXPECT_EQ(games[i].game.hasResult, *expected[i].result != '\0');
    EXPECT_EQ(games[i].game.StoneMoves(), expected[i].stoneMoves);
  }
  EXPECT_EQ(games[0].game.date, "2003.12.15_13:24:03.MST");
  EXPECT_EQ(games[1].game.moveLines, (std::vector<int32_t>{3, 3})) << "lines count from the file";
  // One game, a transcript or no text at all is a single outcome.
  for (const std::string& single :
       {std::string("(;GM[Othello]B[f5];)\n"), std::string("f5d6"), std::string("\0", 1)})
    EXPECT_EQ(ReadGameTexts(single).size(), 1u);
}

TEST(Ggf, MoveEvaluationsAreReadFromTheirFieldOnly) {
  const struct {
    const char* move;
    std::optional<double> evaluation;
  } cases[] = {
      {"B[f5/+2.00]", 2.0},        {"B[f5/-1.50/0.3]", -1.5},
      {"B[F5/ 12 /1]", 12.0},      {"B[f5/0]", 0.0},
      {"B[f5]", std::nullopt},     {"B[f5//0.01]", std::nullopt},  // a time, no evaluation
      {"B[f5/]", std::nullopt},    {"B[f5/abc]", std::nullopt},
      {"B[f5/1,5]", std::nullopt},  // a decimal comma is no GGF number
      {"B[f5/++2]", std::nullopt}, {"B[f5/2e400]", std::nullopt},
      {"B[f5/nan]", std::nullopt}, {"B[f5/inf]", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    const ParseOutcome read = ReadGameText(std::string("(;GM[Othello]") + c.move + ";)");
    ASSERT_FALSE(read.error) << "the move reads whatever its evaluation";
    ASSERT_EQ(read.game.evaluations.size(), 1u);
    EXPECT_EQ(read.game.evaluations[0], c.evaluation);
  }
}

TEST(Ggf, MoveEvaluationsAreWrittenWithTwoDecimalsAndReadBack) {
  const std::vector<std::optional<double>> values = {2.0, std::nullopt, -7.0, -1.5, 0.004};
  GgfHeader header;
  const std::string text = WriteGgf(header, kGame, values);
  EXPECT_NE(text.find("B[d3/+2.00]W[c3]B[PA/-7.00]W[e6/-1.50]B[h8/+0.00]"), std::string::npos)
      << text;
  const ParseOutcome read = ReadGameText(text);
  ASSERT_FALSE(read.error);
  EXPECT_EQ(read.game.moves, kGame);
  EXPECT_EQ(read.game.evaluations,
            (std::vector<std::optional<double>>{2.0, std::nullopt, -7.0, -1.5, 0.0}));
  // No value for a move: nothing written, as before.
  EXPECT_EQ(WriteGgf(header, kGame, {}), WriteGgf(header, kGame));
  EXPECT_EQ(WriteGgf(header, kGame, {-0.001}).find("/-"), std::string::npos) << "no -0.00";
}

TEST(Ggf, AStartBoardWithoutMovesIsAGame) {
  const ParseOutcome read = ReadGameText(
      "(;GM[Othello]BO[8 ---------------------------O*------*O--------------------"
      "------- *];)");
  EXPECT_FALSE(read.error);
  EXPECT_TRUE(read.game.moves.empty());
}

// A file of the size the program accepts, made of the many small properties
// that once made the reader count lines from the start for each of them: it
// reads whole and still names the right line. How long it takes is measured
// in bench/record, not here.
TEST(Ggf, AMebibyteOfPropertiesReadsToItsLastLine) {
  std::string text = "(;GM[Othello]\n";
  while (text.size() < (1u << 20) - 16) text += "C[]\n";
  text += "B[d3];)";
  const ParseOutcome read = ReadGameText(text);
  ASSERT_FALSE(read.error);
  EXPECT_EQ(read.game.moveLines.back(),
            static_cast<int32_t>(std::count(text.begin(), text.end(), '\n')) + 1);
}

}  // namespace
