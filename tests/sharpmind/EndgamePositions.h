// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "sharpmind/SolveLines.h"

// The endgame test positions with their exact values, from the copy of the
// test set in tests/sharpmind/data.
struct EndgamePosition {
  int number;
  std::string line;  // as sharpmind-solve reads it
  sharpmind::Position position;
  int value;
  std::string bestMoves;  // comma-separated
  int empties;
};

inline std::vector<EndgamePosition> LoadEndgamePositions(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<EndgamePosition> positions;
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream fields(text);
    EndgamePosition p;
    std::string board, side, value;
    fields >> p.number >> board >> side >> value >> p.bestMoves >> p.empties;
    p.line = board + " " + side;
    std::string error;
    const auto parsed = sharpmind::ParsePositionLine(p.line, error);
    if (!parsed) throw std::runtime_error("bad line in " + path + ": " + error);
    p.position = parsed->position;
    p.value = std::stoi(value);
    positions.push_back(p);
  }
  return positions;
}

// The range of empties a test solves; set per test in CMake, so the
// sanitizer builds can run the quick part only.
inline int MaxEmpties() {
  const char* text = std::getenv("SHARPMIND_TEST_MAX_EMPTIES");
  return text != nullptr ? std::atoi(text) : 18;
}
inline int MinEmpties() {
  const char* text = std::getenv("SHARPMIND_TEST_MIN_EMPTIES");
  return text != nullptr ? std::atoi(text) : 0;
}
