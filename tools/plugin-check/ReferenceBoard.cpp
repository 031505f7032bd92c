#include "ReferenceBoard.h"

namespace plugin_check {
namespace {

constexpr int kDirections[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                   {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

bool OnBoard(int x, int y) {
  return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize;
}

}  // namespace

ReferenceBoard ReferenceBoard::StartPosition() {
  ReferenceBoard board;
  board.cells_[Index(3, 3)] = kWhite;
  board.cells_[Index(4, 4)] = kWhite;
  board.cells_[Index(4, 3)] = kBlack;
  board.cells_[Index(3, 4)] = kBlack;
  return board;
}

int ReferenceBoard::FlipsInDirection(int32_t colour, int x, int y, int dx, int dy) const {
  int run = 0;
  int cx = x + dx;
  int cy = y + dy;
  while (OnBoard(cx, cy) && At(cx, cy) == 3 - colour) {
    ++run;
    cx += dx;
    cy += dy;
  }
  return (run > 0 && OnBoard(cx, cy) && At(cx, cy) == colour) ? run : 0;
}

int ReferenceBoard::CountFlips(int32_t colour, int x, int y) const {
  if (At(x, y) != kEmpty) return 0;
  int total = 0;
  for (const auto& d : kDirections) total += FlipsInDirection(colour, x, y, d[0], d[1]);
  return total;
}

std::vector<Cell> ReferenceBoard::LegalMoves(int32_t colour) const {
  std::vector<Cell> moves;
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      if (CountFlips(colour, x, y) > 0) moves.push_back({x, y});
    }
  }
  return moves;
}

bool ReferenceBoard::Play(int32_t colour, int x, int y) {
  if (CountFlips(colour, x, y) == 0) return false;
  for (const auto& d : kDirections) {
    const int run = FlipsInDirection(colour, x, y, d[0], d[1]);
    for (int step = 1; step <= run; ++step)
      cells_[Index(x + step * d[0], y + step * d[1])] = colour;
  }
  cells_[Index(x, y)] = colour;
  return true;
}

std::string CellName(int x, int y) {
  if (!OnBoard(x, y)) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return std::string(1, static_cast<char>('A' + x)) + std::to_string(y + 1);
}

std::string ColourName(int32_t code) {
  switch (code) {
    case kEmpty:
      return "empty";
    case kBlack:
      return "black";
    case kWhite:
      return "white";
    default:
      return "code " + std::to_string(code);
  }
}

std::string Diagram(const Cells& cells, const std::string& indent) {
  std::string text = indent + "  A B C D E F G H\n";
  for (int y = 0; y < kBoardSize; ++y) {
    text += indent + std::to_string(y + 1);
    for (int x = 0; x < kBoardSize; ++x) {
      const int32_t code = cells[ReferenceBoard::Index(x, y)];
      text += ' ';
      text += code == kEmpty ? '.' : code == kBlack ? 'X' : code == kWhite ? 'O' : '?';
    }
    text += '\n';
  }
  return text;
}

std::string Differences(const Cells& expected, const Cells& actual) {
  std::string text;
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      const int i = ReferenceBoard::Index(x, y);
      if (expected[i] == actual[i]) continue;
      if (!text.empty()) text += "; ";
      text += CellName(x, y) + " expected " + ColourName(expected[i]) + ", got " +
              ColourName(actual[i]);
    }
  }
  return text;
}

}  // namespace plugin_check
