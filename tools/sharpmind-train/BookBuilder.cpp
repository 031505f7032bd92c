// SPDX-License-Identifier: MIT
#include "sharpmind-train/BookBuilder.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <thread>
#include <utility>

#include "sharpmind/Evaluation.h"

namespace trainer {
namespace {

using sharpmind::Board;
using sharpmind::Position;
namespace bits = valdora::bits;

using Key = std::pair<Board, Board>;

Key KeyOf(const Position& p) {
  const Position canonical = sharpmind::Canonical(p);
  return {canonical.own, canonical.opponent};
}

std::vector<Position> Children(const Position& p) {
  std::vector<Position> children;
  for (Board rest = p.Moves(); rest != 0; rest &= rest - 1) {
    const int square = std::countr_zero(rest);
    children.push_back(sharpmind::AfterMove(p, square, bits::Flips(square, p.own, p.opponent)));
  }
  return children;
}

// Values the positions not yet in `values`, `threads` at a time, each
// thread with a table of its own.
void ValueAll(const std::vector<Position>& positions, int threads, uint64_t nodes,
              std::map<Key, int>& values) {
  std::vector<Position> fresh;
  std::set<Key> seen;
  for (const Position& p : positions) {
    const Key key = KeyOf(p);
    if (values.count(key) == 0 && seen.insert(key).second) fresh.push_back(sharpmind::Canonical(p));
  }
  std::vector<int> found(fresh.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      sharpmind::TranspositionTable table(19);
      for (size_t i = next++; i < fresh.size(); i = next++) {
        found[i] = sharpmind::SearchBookValue(fresh[i], table, nodes);
      }
    });
  }
  for (std::thread& w : workers) w.join();
  for (size_t i = 0; i < fresh.size(); ++i) values[KeyOf(fresh[i])] = found[i];
}

}  // namespace

std::vector<sharpmind::BookEntry> BuildBook(const BookOptions& options,
                                            void (*progress)(int ply, size_t entries)) {
  std::map<Key, int> values;
  std::vector<Position> expanded{sharpmind::StartPosition()};
  ValueAll(expanded, options.threads, options.nodes, values);
  for (int ply = 0; ply < options.plies && !expanded.empty(); ++ply) {
    std::vector<Position> children;
    for (const Position& p : expanded) {
      for (const Position& child : Children(p)) children.push_back(child);
    }
    ValueAll(children, options.threads, options.nodes, values);
    // The children worth a look: within the margin of their parent's best
    // move, and with a move to make.
    std::vector<Position> next;
    std::set<Key> known;
    for (const Position& p : expanded) {
      const std::vector<Position> moves = Children(p);
      int best = -sharpmind::kEvalLimit - 1;
      for (const Position& child : moves) best = std::max(best, -values.at(KeyOf(child)));
      for (const Position& child : moves) {
        const int margin = options.marginDiscs * sharpmind::kEvalScale;
        const bool near = -values.at(KeyOf(child)) >= best - margin;
        if (near && child.Moves() != 0 && known.insert(KeyOf(child)).second) next.push_back(child);
      }
    }
    expanded = std::move(next);
    if (progress != nullptr) progress(ply + 1, values.size());
  }
  std::vector<sharpmind::BookEntry> entries;
  for (const auto& [key, value] : values) entries.push_back({key.first, key.second, value});
  return entries;
}

bool WriteBook(const std::string& path, const std::vector<sharpmind::BookEntry>& entries,
               const std::string& command, double seconds) {
  std::ofstream out(path);
  if (!out) return false;
  out << "// sharpmind's opening book, made by the project's own trainer:\n"
      << "//   " << command << "\n"
      << "// " << entries.size() << " positions, " << static_cast<int>(seconds)
      << " s of wall time. {own, opponent, value for the side to move in 1/64 disc}\n";
  char line[80];
  for (const sharpmind::BookEntry& e : entries) {
    std::snprintf(line, sizeof line, "{0x%016" PRIx64 "ULL, 0x%016" PRIx64 "ULL, %d},\n", e.own,
                  e.opponent, e.value);
    out << line;
  }
  return static_cast<bool>(out);
}

}  // namespace trainer
