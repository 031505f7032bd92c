// SPDX-License-Identifier: MIT
#include "sharpmind/SolveLines.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <limits>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

#include "sharpmind/EndgameSolver.h"
#include "sharpmind/SearchControl.h"

namespace sharpmind {

std::optional<PositionLine> ParsePositionLine(std::string_view line, std::string& error) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
    line.remove_suffix(1);
  }
  if (line.size() != 66 || line[64] != ' ' || (line[65] != 'X' && line[65] != 'O')) {
    error = "expected 64 cells (X, O or -), a space and the side to move (X or O)";
    return std::nullopt;
  }
  Board black = 0;
  Board white = 0;
  for (int i = 0; i < 64; ++i) {
    switch (line[i]) {
      case 'X':
        black |= bits::Bit(i);
        break;
      case 'O':
        white |= bits::Bit(i);
        break;
      case '-':
        break;
      default:
        error = std::string("cell ") + static_cast<char>('a' + i % 8) +
                static_cast<char>('1' + i / 8) + " is '" + line[i] + "', not X, O or -";
        return std::nullopt;
    }
  }
  PositionLine parsed;
  parsed.side = line[65];
  parsed.position = parsed.side == 'X' ? Position{black, white} : Position{white, black};
  return parsed;
}

namespace {

// Every thread runs the whole exact search of `p` on the shared table; what
// one finds the others read from it, and the moves another thread is on are
// put off (BusyPositions), so the threads spread over the tree. The first to
// finish ends the others; `*stop` ends them all.
EndgameSolver::Result SolveTogether(const Position& p, TranspositionTable& table, int threads,
                                    const std::atomic<bool>* stop, uint64_t& nodes) {
  BusyPositions busy;
  std::atomic<bool> done{false};
  std::mutex resultMutex;
  EndgameSolver::Result result;
  std::vector<uint64_t> nodesOf(static_cast<size_t>(threads), 0);
  table.ShareBetweenThreads(true);
  const auto work = [&](int thread) {
    SearchControl control(std::numeric_limits<uint64_t>::max(), 0);
    control.StopWhen(&done, stop);
    EndgameSolver solver(table);
    solver.SearchAlongside(busy);
    const EndgameSolver::Result found = solver.SolveValue(p, control);
    if (found.complete) {
      const std::lock_guard<std::mutex> lock(resultMutex);
      if (!done.load(std::memory_order_relaxed)) result = found;
      done.store(true, std::memory_order_relaxed);
    }
    nodesOf[static_cast<size_t>(thread)] = control.Nodes();
  };
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work, t);
  work(0);
  for (std::thread& helper : helpers) helper.join();
  table.ShareBetweenThreads(false);
  nodes = std::accumulate(nodesOf.begin(), nodesOf.end(), uint64_t{0});
  return result;
}

}  // namespace

SolvedLine SolvePosition(const Position& p, TranspositionTable& table, int threads) {
  table.Clear();
  return SolveOnTable(p, table, threads, nullptr);
}

SolvedLine SolveOnTable(const Position& p, TranspositionTable& table, int threads,
                        const std::atomic<bool>* stop) {
  const auto start = std::chrono::steady_clock::now();
  SolvedLine solved;
  solved.passes = p.Moves() == 0;
  const Position searched = solved.passes ? AfterPass(p) : p;
  EndgameSolver::Result result;
  if (threads > 1 && searched.Moves() != 0) {
    result = SolveTogether(searched, table, threads, stop, solved.nodes);
  } else {
    SearchControl control(std::numeric_limits<uint64_t>::max(), 0);
    control.StopWhen(stop);
    EndgameSolver solver(table);
    result = solver.SolveValue(searched, control);
    solved.nodes = control.Nodes();
  }
  solved.complete = result.complete;
  solved.move = result.move;
  solved.score = solved.passes ? -result.score : result.score;
  solved.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return solved;
}

std::string FormatPositionLine(const PositionLine& line) {
  const Board black = line.side == 'X' ? line.position.own : line.position.opponent;
  const Board white = line.side == 'X' ? line.position.opponent : line.position.own;
  std::string text(64, '-');
  for (int square = 0; square < 64; ++square) {
    if (black & bits::Bit(square)) text[square] = 'X';
    if (white & bits::Bit(square)) text[square] = 'O';
  }
  return text + ' ' + line.side;
}

std::string FormatSolvedLine(const SolvedLine& solved, char side) {
  char move[3] = "--";
  if (solved.move != kNoMove) SquareName(solved.move, move);
  char text[160];
  const char other = side == 'X' ? 'O' : 'X';
  if (solved.passes && solved.move == kNoMove) {
    std::snprintf(text, sizeof text, "none %+d %llu %.3f (game over: neither side can move)",
                  solved.score, static_cast<unsigned long long>(solved.nodes), solved.seconds);
  } else if (solved.passes) {
    std::snprintf(text, sizeof text, "pass %+d %llu %.3f (%c passes, %c replies %s)", solved.score,
                  static_cast<unsigned long long>(solved.nodes), solved.seconds, side, other, move);
  } else {
    std::snprintf(text, sizeof text, "%s %+d %llu %.3f", move, solved.score,
                  static_cast<unsigned long long>(solved.nodes), solved.seconds);
  }
  return text;
}

}  // namespace sharpmind
