// SPDX-License-Identifier: MIT
#include "record/GameNotation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/Levels.h"
#include "platform/TranslatedText.h"
#include "record/ShiftJisText.h"

namespace {

constexpr std::size_t kMostMoves = 200;  // 60 squares and the passes between them, with room

// The standard start position as GGF writes it, row 1 first: '-' empty,
// '*' black, 'O' white.
constexpr const char* kStartBoard =
    "--------"
    "--------"
    "--------"
    "---O*---"
    "---*O---"
    "--------"
    "--------"
    "--------";

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trimmed(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Where the UTF-8 character that starts at `at` ends; `at` + 1 for a byte
// that starts none (the reader has checked the text before).
std::size_t NextCharacter(const std::string& text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end;
}

// At most `characters` characters of `text` from `at`, never half of one,
// so that a message quotes what the file holds and nothing else.
std::string Piece(const std::string& text, std::size_t at, std::size_t characters) {
  std::size_t end = at;
  for (std::size_t n = 0; n < characters && end < text.size(); ++n) end = NextCharacter(text, end);
  return text.substr(at, end - at);
}

// Whether `text` is UTF-8 text: well-formed sequences (no overlong form, no
// surrogate, nothing above U+10FFFF) and no control character but the
// blanks. A program, a picture or a file in another encoding is not.
bool IsText(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if ((byte < 0x20 && !IsSpace(static_cast<char>(byte))) || byte == 0x7F) return false;
      ++i;
      continue;
    }
    std::size_t length = 0;
    uint32_t code = 0;
    if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2;
      code = byte & 0x1Fu;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3;
      code = byte & 0x0Fu;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4;
      code = byte & 0x07u;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    const uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    // C1 controls have no place in a game record either.
    if (code >= 0x80 && code <= 0x9F) return false;
    i += length;
  }
  return true;
}

// A value quoted in a message as it stands in the file, its line breaks as
// blanks so the message keeps its lines.
std::string Quoted(const std::string& value) {
  constexpr std::size_t kLongest = 100;
  std::string piece = Piece(value, 0, kLongest);
  if (piece.size() < value.size()) piece += "…";
  for (char& c : piece) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return piece;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The evaluation in a GGF move, "d3/+2.00/1.5": the number between the
// first and the second slash; none when absent or not a number. Read
// without the locale, whose decimal comma must not change a file.
std::optional<double> EvaluationOf(const std::string& value) {
  const std::size_t slash = value.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::size_t end = value.find('/', slash + 1);
  const std::string field = Trimmed(
      value.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1));
  if (field.empty()) return std::nullopt;
  const char* first = field.c_str() + (field[0] == '+' ? 1 : 0);
  const char* last = field.c_str() + field.size();
  double number = 0;
  const std::from_chars_result read = std::from_chars(first, last, number);
  // A game ends within 64 discs; anything far outside is no evaluation.
  if (read.ec != std::errc() || read.ptr != last || !std::isfinite(number) ||
      std::fabs(number) > 1e6)
    return std::nullopt;
  return number;
}

// "+2.00", "-1.50", "+0.00": two decimals and a sign, as GGF writes them.
std::string EvaluationText(double value) {
  const double hundredths = std::round(value * 100);
  char text[48];
  std::snprintf(text, sizeof text, "%+.2f", hundredths == 0 ? 0.0 : hundredths / 100);
  // snprintf follows the C locale, which Qt programs leave alone; a
  // decimal comma is put right all the same.
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return text;
}

// A name as a GGF value: the brackets would end or open a property.
std::string GgfValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '[' && c != ']' && c != '\\' && c != '\n' && c != '\r') out += c;
  }
  return out;
}

NotationError ErrorAt(NotationError::Kind kind, int32_t line, int32_t moveNumber,
                      std::string piece) {
  NotationError error;
  error.kind = kind;
  error.line = line;
  error.moveNumber = moveNumber;
  error.text = std::move(piece);
  return error;
}

// --- transcript

bool IsSeparator(char c) {
  return IsSpace(c) || c == ',' || c == '.';
}

// The transcript: squares one after another, with or without blanks,
// commas or dots between them, and move numbers ("1. f5 d6 2. c3") left out.
ParseOutcome ReadTranscript(const std::string& text) {
  ParseOutcome outcome;
  int32_t line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (IsSeparator(c)) {
      ++i;
      continue;
    }
    // A move number stands on its own: it starts where a separator ended
    // and a separator ends it ("f51" and "1f5" stay faults).
    if (std::isdigit(static_cast<unsigned char>(c)) && (i == 0 || IsSeparator(text[i - 1]))) {
      std::size_t end = i;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      if (end == text.size() || IsSeparator(text[end])) {
        i = end;
        continue;
      }
    }
    int32_t x = 0;
    int32_t y = 0;
    if (i + 1 < text.size() && ParseSquare(text.substr(i, 2), x, y)) {
      if (outcome.game.moves.size() >= kMostMoves) {
        outcome.error = ErrorAt(NotationError::Kind::TooManyMoves, line,
                                static_cast<int32_t>(outcome.game.moves.size() + 1), {});
        return outcome;
      }
      outcome.game.moves.push_back({Cell::Empty, x, y});
      outcome.game.moveLines.push_back(line);
      i += 2;
      continue;
    }
    // The piece at fault: up to the next blank, at most a few characters.
    std::size_t end = i;
    for (std::size_t n = 0; n < 12 && end < text.size() && !IsSpace(text[end]); ++n)
      end = NextCharacter(text, end);
    outcome.error =
        ErrorAt(NotationError::Kind::UnexpectedText, line,
                static_cast<int32_t>(outcome.game.moves.size() + 1), text.substr(i, end - i));
    return outcome;
  }
  if (outcome.game.moves.empty()) outcome.error = ErrorAt(NotationError::Kind::Empty, 0, 0, {});
  return outcome;
}

// --- GGF

struct Property {
  std::string name;
  std::string value;
  int32_t line = 0;
};

bool IsStartBoard(const std::string& value) {
  std::string cells;
  std::string rest = Trimmed(value);
  // "8 <64 cells> <side to move>", blanks anywhere between.
  if (rest.empty() || rest[0] != '8') return false;
  rest = rest.substr(1);
  for (char c : rest) {
    if (!IsSpace(c)) cells += c;
  }
  if (cells.size() != 65) return false;
  std::string board = cells.substr(0, 64);
  for (char& c : board) {
    if (c == 'o' || c == '0') c = 'O';
  }
  return board == kStartBoard && cells[64] == '*';
}

// The colour whose name marks the computer in a file of Valdora's own, and
// the level that name gives.
std::optional<int32_t> LevelOfComputerName(const std::string& name) {
  // The program names the level in its interface language: a file saved in
  // English reads the same in a Japanese program and the other way round.
  constexpr const char* kEnglishLevelNames[kLevelCount] = {"Weak", "Normal", "Strong"};
  for (int32_t level = 0; level < kLevelCount; ++level) {
    for (const std::string& levelName :
         {std::string(kLevelNames[level]), std::string(kEnglishLevelNames[level]),
          TranslatedText("Levels", kLevelNames[level])}) {
      const std::string suffix = " (" + levelName + ")";
      if (name.size() > suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return level;
      }
    }
  }
  return std::nullopt;
}

ParseOutcome ReadGgf(const std::string& text, std::size_t start) {
  ParseOutcome outcome;
  std::vector<Property> properties;
  // The line is counted as the reader goes, over each character once: a
  // file of many properties costs no more than its size.
  int32_t line = 1 + static_cast<int32_t>(std::count(text.begin(), text.begin() + start, '\n'));
  std::size_t i = start + 2;  // past "(;"
  bool closed = false;
  while (i < text.size()) {
    const char c = text[i];
    if (IsSpace(c)) {
      if (c == '\n') ++line;
      ++i;
      continue;
    }
    if (c == ';' && i + 1 < text.size() && text[i + 1] == ')') {
      closed = true;
      break;
    }
    // A property: its upper-case name, then one value in brackets.
    std::size_t nameEnd = i;
    while (nameEnd < text.size() && std::isalpha(static_cast<unsigned char>(text[nameEnd])))
      ++nameEnd;
    if (nameEnd == i || nameEnd >= text.size() || text[nameEnd] != '[') {
      outcome.error = ErrorAt(NotationError::Kind::UnexpectedText, line, 0, Piece(text, i, 12));
      return outcome;
    }
    const std::size_t close = text.find(']', nameEnd + 1);
    if (close == std::string::npos) {
      outcome.error =
          ErrorAt(NotationError::Kind::UnterminatedProperty, line, 0, text.substr(i, nameEnd - i));
      return outcome;
    }
    properties.push_back(
        {Upper(text.substr(i, nameEnd - i)), text.substr(nameEnd + 1, close - nameEnd - 1), line});
    line +=
        static_cast<int32_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(nameEnd),
                                        text.begin() + static_cast<std::ptrdiff_t>(close), '\n'));
    i = close + 1;
  }
  if (!closed) {
    outcome.error = ErrorAt(NotationError::Kind::UnterminatedGame, line, 0, {});
    return outcome;
  }

  ParsedGame& game = outcome.game;
  game.isGgf = true;
  std::string place;
  std::string black;
  std::string white;
  bool othello = false;
  bool board = false;
  for (const Property& property : properties) {
    const std::string& name = property.name;
    if (name == "GM") {
      othello = true;
      if (Upper(Trimmed(property.value)) != "OTHELLO") {
        outcome.error = ErrorAt(NotationError::Kind::NotOthello, property.line, 0,
                                Quoted(Trimmed(property.value)));
        return outcome;
      }
    } else if (name == "TY") {
      // "8" and its variants on the same board ("8k" komi); random starts
      // and other sizes are caught by the board or refused here.
      const std::string type = Trimmed(property.value);
      if (type.empty() || type[0] != '8' ||
          (type.size() > 1 && std::isdigit(static_cast<unsigned char>(type[1])))) {
        outcome.error =
            ErrorAt(NotationError::Kind::UnsupportedBoard, property.line, 0, Quoted(type));
        return outcome;
      }
    } else if (name == "BO") {
      board = true;
      if (!IsStartBoard(property.value)) {
        outcome.error = ErrorAt(NotationError::Kind::UnsupportedBoard, property.line, 0,
                                Quoted(Trimmed(property.value)));
        return outcome;
      }
    } else if (name == "PC") {
      place = Trimmed(property.value);
    } else if (name == "PB") {
      black = Trimmed(property.value);
    } else if (name == "PW") {
      white = Trimmed(property.value);
    } else if (name == "DT") {
      game.date = Trimmed(property.value);
    } else if (name == "RE") {
      game.result = Trimmed(property.value);
      game.hasResult = !game.result.empty();
    } else if (name == "B" || name == "W") {
      const Cell colour = name == "B" ? Cell::Black : Cell::White;
      const int32_t number = static_cast<int32_t>(game.moves.size() + 1);
      // "d3", "D3", "d3//1.23" (evaluation, time), "PA" for a pass.
      std::string square = Trimmed(property.value.substr(0, property.value.find('/')));
      if (game.moves.size() >= kMostMoves) {
        outcome.error = ErrorAt(NotationError::Kind::TooManyMoves, property.line, number, {});
        return outcome;
      }
      int32_t x = 0;
      int32_t y = 0;
      game.evaluations.push_back(EvaluationOf(property.value));
      if (Upper(square) == "PA") {
        game.moves.push_back(RecordedMove::Pass(colour));
      } else if (ParseSquare(square, x, y)) {
        game.moves.push_back({colour, x, y});
      } else {
        outcome.error = ErrorAt(NotationError::Kind::BadMove, property.line, number,
                                Quoted(Piece(property.value, 0, 12)));
        return outcome;
      }
      game.moveLines.push_back(property.line);
    }
    // Anything else (ratings, times, komi, comments) is not needed.
  }
  // A game that does not say it is Othello is none we can trust to be, and
  // one with neither a move nor a board would only replace the game in
  // progress by the start position.
  if (!othello) {
    outcome.error = ErrorAt(NotationError::Kind::NoGameType, 0, 0, {});
    return outcome;
  }
  if (game.moves.empty() && !board) {
    outcome.error = ErrorAt(NotationError::Kind::Empty, 0, 0, {});
    return outcome;
  }

  game.blackName = black;
  game.whiteName = white;
  // Valdora's own files name the computer by its routine and level.
  if (place.rfind("Valdora", 0) == 0) {
    const std::optional<int32_t> blackLevel = LevelOfComputerName(black);
    const std::optional<int32_t> whiteLevel = LevelOfComputerName(white);
    if (blackLevel.has_value() != whiteLevel.has_value()) {
      game.humanColour = whiteLevel ? Cell::Black : Cell::White;
      game.level = whiteLevel ? *whiteLevel : *blackLevel;
      game.humanName = whiteLevel ? black : white;
    }
  }
  return outcome;
}

}  // namespace

std::string SquareName(int32_t x, int32_t y) {
  if (x < 0 || x > 7 || y < 0 || y > 7) return {};
  return {static_cast<char>('a' + x), static_cast<char>('1' + y)};
}

std::string SquareNameUpper(int32_t x, int32_t y) {
  return Upper(SquareName(x, y));
}

bool ParseSquare(const std::string& text, int32_t& x, int32_t& y) {
  if (text.size() != 2) return false;
  const char column = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  const char row = text[1];
  if (column < 'a' || column > 'h' || row < '1' || row > '8') return false;
  x = column - 'a';
  y = row - '1';
  return true;
}

std::vector<RecordedMove> MovesUntilEmpties(const std::vector<RecordedMove>& moves,
                                            int32_t empties) {
  std::vector<RecordedMove> prefix;
  int32_t left = 60;
  for (const RecordedMove& move : moves) {
    if (left == empties) break;
    prefix.push_back(move);
    if (!move.IsPass()) --left;
  }
  return prefix;
}

std::string WriteTranscript(const std::vector<RecordedMove>& moves) {
  std::string text;
  for (const RecordedMove& move : moves) {
    if (!move.IsPass()) text += SquareName(move.x, move.y);
  }
  return text;
}

std::string WriteGgf(const GgfHeader& header, const std::vector<RecordedMove>& moves,
                     const std::vector<std::optional<double>>& evaluations) {
  std::string text = "(;GM[Othello]PC[" + GgfValue(header.place) + "]";
  if (!header.date.empty()) text += "DT[" + GgfValue(header.date) + "]";
  text += "PB[" + GgfValue(header.black) + "]PW[" + GgfValue(header.white) + "]";
  if (header.blackMargin) {
    char result[32];
    std::snprintf(result, sizeof result, "RE[%+d.00]", *header.blackMargin);
    text += result;
  }
  // The rows apart, as other programs write the board.
  text += "TY[8]BO[8";
  for (std::size_t row = 0; row < 8; ++row) {
    text += ' ';
    text.append(kStartBoard + 8 * row, 8);
  }
  text += " *]";
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const RecordedMove& move = moves[i];
    text += move.colour == Cell::White ? "W[" : "B[";
    text += move.IsPass() ? std::string("PA") : SquareName(move.x, move.y);
    if (i < evaluations.size() && evaluations[i]) text += "/" + EvaluationText(*evaluations[i]);
    text += "]";
  }
  text += ";)\n";
  return text;
}

std::string GgfDate(std::time_t when) {
  std::tm parts{};
#if defined(_WIN32)
  gmtime_s(&parts, &when);
#else
  gmtime_r(&when, &parts);
#endif
  char text[40];
  std::strftime(text, sizeof text, "%Y.%m.%d_%H:%M:%S.UTC", &parts);
  return text;
}

std::string ComputerSideName(const std::string& routine, int32_t level) {
  return routine + " (" + TranslatedText("Levels", LevelName(level)) + ")";
}

int32_t ParsedGame::StoneMoves() const {
  return static_cast<int32_t>(
      std::count_if(moves.begin(), moves.end(), [](const RecordedMove& m) { return !m.IsPass(); }));
}

ParseOutcome ReadGameText(const std::string& text) {
  return ReadGameTexts(text).front();
}

namespace {

// The games of a text already known to be UTF-8.
std::vector<ParseOutcome> ReadUtf8GameTexts(const std::string& body) {
  std::size_t first = 0;
  while (first < body.size() && IsSpace(body[first])) ++first;
  if (body.compare(first, 2, "(;") != 0) return {ReadTranscript(body)};
  // Each "(;" outside a property's value starts a game; a value may hold
  // anything, "(;" of a comment included.
  std::vector<ParseOutcome> games;
  std::size_t i = first;
  while (i < body.size()) {
    if (body[i] == '[') {
      const std::size_t close = body.find(']', i + 1);
      if (close == std::string::npos) break;
      i = close + 1;
    } else if (body.compare(i, 2, "(;") == 0) {
      games.push_back(ReadGgf(body, i));
      i += 2;
    } else {
      ++i;
    }
  }
  return games;
}

}  // namespace

std::vector<ParseOutcome> ReadGameTexts(const std::string& text) {
  // A UTF-8 byte order mark is not part of the game.
  const std::string body = text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
  if (IsText(body)) return ReadUtf8GameTexts(body);
  // Not UTF-8: perhaps Shift-JIS, as older Japanese programs write. Much
  // Latin-1 text also decodes as Shift-JIS, into nonsense that swallows a
  // bracket; so the Shift-JIS reading counts only when it gives a game, and a
  // file that is neither is no game record, with none of its bytes quoted.
  const std::vector<ParseOutcome> notText = {{{}, ErrorAt(NotationError::Kind::NotText, 0, 0, {})}};
  const std::optional<std::string> converted = ShiftJisAsUtf8(body);
  if (!converted || !IsText(*converted)) return notText;
  std::vector<ParseOutcome> games = ReadUtf8GameTexts(*converted);
  const bool anyGame =
      std::any_of(games.begin(), games.end(), [](const ParseOutcome& game) { return !game.error; });
  return anyGame ? games : notText;
}
