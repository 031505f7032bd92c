// SPDX-License-Identifier: MIT
#include "sharpmind-train/TrainingFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "sharpmind/Patterns.h"

namespace trainer {
namespace {

constexpr char kGamesMagic[8] = {'S', 'M', 'G', 'A', 'M', 'E', 'S', '1'};

template <typename T>
void Put(std::ostream& out, T value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
bool Get(std::istream& in, T& value) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

}  // namespace

bool WriteWeights(const std::string& path, const std::vector<float>& weights,
                  const std::string& command, double seconds, size_t games) {
  std::ofstream out(path);
  if (!out) return false;
  out << "// sharpmind's evaluation weights, made by the project's own trainer:\n"
      << "//   " << command << "\n"
      << "// " << games << " self-play games, " << static_cast<int>(seconds)
      << " s of wall time. Pairs: gap to the previous non-zero weight, value in 1/64 disc.\n";
  long previous = 0;
  int onLine = 0;
  for (size_t k = 0; k < weights.size(); ++k) {
    const long value = std::lround(weights[k] * 64.0f);
    if (value == 0) continue;
    out << static_cast<long>(k) - previous << ',' << std::max(-32000L, std::min(32000L, value))
        << ',';
    previous = static_cast<long>(k);
    if (++onLine == 12) {
      out << '\n';
      onLine = 0;
    }
  }
  out << '\n';
  return static_cast<bool>(out);
}

bool ReadWeights(const std::string& path, std::vector<float>& weights) {
  std::ifstream in(path);
  if (!in) return false;
  std::string text;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("//", 0) != 0) text += line;
  }
  std::replace(text.begin(), text.end(), ',', ' ');
  std::istringstream pairs(text);
  std::vector<float> read(
      static_cast<size_t>(sharpmind::kStageCount) * sharpmind::Layout().stageSize, 0.0f);
  long index = 0;
  long gap = 0;
  long value = 0;
  bool any = false;
  while (pairs >> gap) {
    if (!(pairs >> value) || gap < 0) return false;
    index += gap;
    if (index >= static_cast<long>(read.size())) return false;
    read[static_cast<size_t>(index)] = static_cast<float>(value) / 64.0f;
    any = true;
  }
  if (!pairs.eof() || !any) return false;
  weights = std::move(read);
  return true;
}

bool WriteGames(const std::string& path, const std::vector<std::vector<Sample>>& games) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  out.write(kGamesMagic, sizeof kGamesMagic);
  Put<uint64_t>(out, games.size());
  for (const std::vector<Sample>& game : games) {
    Put<uint32_t>(out, static_cast<uint32_t>(game.size()));
    for (const Sample& s : game) {
      Put<uint64_t>(out, s.position.own);
      Put<uint64_t>(out, s.position.opponent);
      Put<uint8_t>(out, static_cast<uint8_t>(s.blackToMove | s.exact << 1 | s.searched << 2));
      Put<float>(out, s.label);
      Put<float>(out, s.search);
    }
  }
  return static_cast<bool>(out);
}

bool ReadGames(const std::string& path, std::vector<std::vector<Sample>>& games) {
  std::ifstream in(path, std::ios::binary);
  char magic[sizeof kGamesMagic];
  if (!in.read(magic, sizeof magic) || std::memcmp(magic, kGamesMagic, sizeof magic) != 0) {
    return false;
  }
  uint64_t count = 0;
  if (!Get(in, count)) return false;
  std::vector<std::vector<Sample>> read;
  for (uint64_t g = 0; g < count; ++g) {
    uint32_t size = 0;
    if (!Get(in, size) || size > 128) return false;
    std::vector<Sample> game(size);
    for (Sample& s : game) {
      uint8_t flags = 0;
      if (!Get(in, s.position.own) || !Get(in, s.position.opponent) || !Get(in, flags) ||
          !Get(in, s.label) || !Get(in, s.search) || (s.position.own & s.position.opponent) != 0) {
        return false;
      }
      s.empties = static_cast<int8_t>(s.position.Empties());
      s.blackToMove = flags & 1;
      s.exact = flags & 2;
      s.searched = flags & 4;
    }
    read.push_back(std::move(game));
  }
  if (in.peek() != std::char_traits<char>::eof()) return false;
  for (auto& game : read) games.push_back(std::move(game));
  return true;
}

}  // namespace trainer
