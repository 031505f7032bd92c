// SPDX-License-Identifier: MIT
// valdora-match: plays two players against each other over paired random
// openings (each opening twice, colours swapped), in parallel worker
// processes, and reports wins, the mean disc difference and the time per
// move of each side.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "valdora-match/Players.h"

namespace {

namespace bits = valdora::bits;
using bits::Board;

constexpr const char* kUsage =
    "usage: valdora-match [--pairs N] [--jobs N] [--seed N] [--opening PLIES] A B\n"
    "\n"
    "A and B are players: PATH@LEVEL for a thinking-routine library (e.g.\n"
    "build/release/bin/sharpmind.so@2), or gtp:COMMAND for a GTP engine (e.g.\n"
    "'gtp:gtp-rhino -l 5'), or beginner for a player that takes a corner when\n"
    "it can and otherwise the move that turns the most stones. Each of N random\n"
    "openings (default 10) of PLIES random moves (default 6) is played twice,\n"
    "A black then A white, by N jobs at once (default 3). Each finished game is\n"
    "reported on standard error with its moves (f5d6c3..., passes left out);\n"
    "the summary goes to standard output.\n";

struct GameResult {
  int discDifference = 0;      // A minus B, empty cells to the winner
  double seconds[2] = {0, 0};  // thinking time of A, B
  int moves[2] = {0, 0};
  double slowest[2] = {0, 0};
  bool forfeit = false;  // somebody played an illegal move
  char forfeitBy = ' ';
};

std::vector<int> RandomOpening(uint64_t seed, int plies) {
  std::mt19937_64 random(seed);
  Board own = bits::Bit(28) | bits::Bit(35), opponent = bits::Bit(27) | bits::Bit(36);
  std::vector<int> moves;
  for (int i = 0; i < plies; ++i) {
    Board legal = bits::LegalMoves(own, opponent);
    if (legal == 0) break;
    for (int pick = static_cast<int>(random() % bits::Count(legal)); pick > 0; --pick) {
      legal &= legal - 1;
    }
    const int square = std::countr_zero(legal);
    const Board flips = bits::Flips(square, own, opponent);
    const Board next = opponent & ~flips;
    opponent = own | flips | bits::Bit(square);
    own = next;
    moves.push_back(square);
  }
  return moves;
}

// `record` gets the game's moves as a transcript (f5d6c3..., passes left out).
GameResult PlayGame(match::Player* players[2], int aColour, const std::vector<int>& opening,
                    std::string& record) {
  GameResult result;
  record.clear();
  Board stones[3] = {0, bits::Bit(28) | bits::Bit(35), bits::Bit(27) | bits::Bit(36)};
  for (int i = 0; i < 2; ++i) players[i]->NewGame();
  int colour = 1;
  size_t ply = 0;
  int passes = 0;
  while (passes < 2) {
    const Board legal = bits::LegalMoves(stones[colour], stones[3 - colour]);
    int square = match::kPass;
    if (legal != 0) {
      if (ply < opening.size()) {
        square = opening[ply];
      } else {
        const int side = colour == aColour ? 0 : 1;
        const auto start = std::chrono::steady_clock::now();
        square = players[side]->Choose(colour);
        const double spent =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.seconds[side] += spent;
        result.slowest[side] = std::max(result.slowest[side], spent);
        ++result.moves[side];
        if (square < 0 || square > 63 || !(legal & bits::Bit(square))) {
          result.forfeit = true;
          result.forfeitBy = side == 0 ? 'A' : 'B';
          result.discDifference = side == 0 ? -64 : 64;
          return result;
        }
      }
      ++ply;
      passes = 0;
      record += static_cast<char>('a' + square % 8);
      record += static_cast<char>('1' + square / 8);
      const Board flips = bits::Flips(square, stones[colour], stones[3 - colour]);
      stones[colour] |= flips | bits::Bit(square);
      stones[3 - colour] &= ~flips;
    } else {
      ++passes;
    }
    for (int i = 0; i < 2; ++i) players[i]->Played(colour, square);
    colour = 3 - colour;
  }
  const int a = bits::Count(stones[aColour]);
  const int b = bits::Count(stones[3 - aColour]);
  const int empties = 64 - a - b;
  result.discDifference = a > b ? a - b + empties : a < b ? a - b - empties : 0;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 10, jobs = 3, openingPlies = 6;
  uint64_t seed = 1;
  std::vector<std::string> specs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto number = [&](auto& value) {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      value = static_cast<std::remove_reference_t<decltype(value)>>(std::stoll(argv[++i]));
    };
    try {
      if (arg == "--pairs")
        number(pairs);
      else if (arg == "--jobs")
        number(jobs);
      else if (arg == "--seed")
        number(seed);
      else if (arg == "--opening")
        number(openingPlies);
      else if (arg == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
      } else
        specs.push_back(arg);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "valdora-match: %s\n\n%s", e.what(), kUsage);
      return 2;
    }
  }
  if (specs.size() != 2 || pairs < 1 || jobs < 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const int games = 2 * pairs;
  char scratch[] = "/tmp/valdora-match-XXXXXX";
  if (mkdtemp(scratch) == nullptr) return 2;
  std::vector<GameResult> results(games);
  std::vector<bool> finished(games, false);
  std::vector<std::pair<pid_t, int>> workers;
  for (int job = 0; job < std::min(jobs, games); ++job) {
    int fds[2];
    if (pipe(fds) != 0) return 2;
    const pid_t pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // a killed runner takes its jobs along
      close(fds[0]);
      try {
        // A second copy of a library that both sides load.
        const std::string copy = specs[0] == specs[1] || specs[0].substr(0, specs[0].rfind('@')) ==
                                                             specs[1].substr(0, specs[1].rfind('@'))
                                     ? std::string(scratch) + "/b-" + std::to_string(job) + ".so"
                                     : "";
        auto a = match::MakePlayer(specs[0], "");
        auto b = match::MakePlayer(specs[1], specs[1].rfind("gtp:", 0) == 0 ? "" : copy);
        match::Player* players[2] = {a.get(), b.get()};
        for (int g = job; g < games; g += jobs) {
          const std::vector<int> opening = RandomOpening(seed * 7919 + g / 2, openingPlies);
          std::string record;
          GameResult r = PlayGame(players, g % 2 == 0 ? 1 : 2, opening, record);
          // Progress of a long match, one line a game with its moves, on
          // standard error.
          std::fprintf(stderr, "game %d (opening %d, A %s): A %+d %s\n", g + 1, g / 2 + 1,
                       g % 2 == 0 ? "black" : "white", r.discDifference, record.c_str());
          if (write(fds[1], &g, sizeof g) != sizeof g || write(fds[1], &r, sizeof r) != sizeof r) {
            _exit(1);
          }
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "valdora-match: %s\n", e.what());
        _exit(1);
      }
      _exit(0);
    }
    close(fds[1]);
    workers.emplace_back(pid, fds[0]);
  }
  int received = 0;
  bool failed = false;
  for (auto [pid, fd] : workers) {
    int g;
    GameResult r;
    while (read(fd, &g, sizeof g) == sizeof g && read(fd, &r, sizeof r) == sizeof r) {
      if (g >= 0 && g < games && !finished[g]) {
        results[g] = r;
        finished[g] = true;
        ++received;
      }
    }
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  std::filesystem::remove_all(scratch);
  // A failed worker (an engine that died or was stopped) loses its games
  // from then on; the games that did finish are still counted and shown.
  const bool complete = !failed && received == games;
  if (!complete) {
    std::fprintf(stderr, "valdora-match: %d of %d games finished\n", received, games);
    if (received == 0) return 1;
  }
  int wins = 0, losses = 0, draws = 0, forfeits = 0;
  double difference = 0, seconds[2] = {0, 0}, slowest[2] = {0, 0};
  int moves[2] = {0, 0};
  // A's games as black (even game numbers) and as white: wins, losses, draws.
  int byColour[2][3] = {{0, 0, 0}, {0, 0, 0}};
  for (int g = 0; g < games; ++g) {
    if (!finished[g]) continue;
    const GameResult& r = results[g];
    wins += r.discDifference > 0;
    losses += r.discDifference < 0;
    draws += r.discDifference == 0;
    ++byColour[g % 2][r.discDifference > 0 ? 0 : r.discDifference < 0 ? 1 : 2];
    forfeits += r.forfeit;
    difference += r.discDifference;
    for (int s = 0; s < 2; ++s) {
      seconds[s] += r.seconds[s];
      moves[s] += r.moves[s];
      slowest[s] = std::max(slowest[s], r.slowest[s]);
    }
  }
  std::printf("A: %s\nB: %s\n", specs[0].c_str(), specs[1].c_str());
  std::printf("%d games (%d openings of %d random moves, colours swapped)\n", games, pairs,
              openingPlies);
  if (!complete) std::printf("only %d of them finished; the figures are theirs\n", received);
  std::printf("A wins %d, B wins %d, draws %d: A scores %.1f %%\n", wins, losses, draws,
              100.0 * (wins + 0.5 * draws) / received);
  for (int c = 0; c < 2; ++c) {
    const int* n = byColour[c];
    const int played = n[0] + n[1] + n[2];
    std::printf("A as %s: %d-%d-%d, %.1f %%\n", c == 0 ? "black" : "white", n[0], n[1], n[2],
                played ? 100.0 * (n[0] + 0.5 * n[2]) / played : 0.0);
  }
  std::printf("mean disc difference A - B: %+.1f\n", difference / received);
  for (int s = 0; s < 2; ++s) {
    std::printf("time per move %c: mean %.3f s, slowest %.3f s (%d moves)\n", s == 0 ? 'A' : 'B',
                moves[s] ? seconds[s] / moves[s] : 0.0, slowest[s], moves[s]);
  }
  if (forfeits > 0) std::printf("illegal moves: %d games forfeited\n", forfeits);
  return complete ? 0 : 1;
}
