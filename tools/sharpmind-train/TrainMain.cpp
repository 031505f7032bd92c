// SPDX-License-Identifier: MIT
// sharpmind-train: trains sharpmind's evaluation weights from self-play and
// writes them as the data file that the library build embeds.
//
// Each round plays games from random openings with the weights of the round
// before (the first round with mobility alone), solves every position from
// --exact empties down exactly, and refits all stages on the games of every
// round so far. Games are seeded by their number, so a run is reproducible
// for a given set of options, whatever the number of threads.
//
// With --endgames FILE it instead plays games under the built-in weights and
// writes one position of 24-28 empties from each, for the solver's
// benchmark (sharpmind-solve gives their exact values).
//
// With --probcut FILE it instead measures, under the weights built into the
// program, the spread of deep about shallow search values that the
// middle-game search's ProbCut relies on, and writes that table.
//
// With --book FILE it instead builds the opening book under the built-in
// weights: the first moves of the game searched deeply (BookBuilder.h).
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sharpmind-train/BookBuilder.h"
#include "sharpmind-train/Fit.h"
#include "sharpmind-train/ProbCutCalibration.h"
#include "sharpmind-train/SelfPlay.h"
#include "sharpmind-train/TrainingFiles.h"
#include "sharpmind/Patterns.h"
#include "sharpmind/SolveLines.h"

namespace {

constexpr const char* kUsage =
    "usage: sharpmind-train [--rounds N] [--games N] [--threads N] [--seed N]\n"
    "                       [--exact N] [--nodes N] [--epochs N] [--from FILE]\n"
    "                       [--search-share X] [--result-share X]\n"
    "                       [--keep-games FILE] [--fit-games FILE]\n"
    "                       [--held-out FILE] --out FILE\n"
    "       sharpmind-train --probcut FILE [--games N] [--threads N] [--seed N]\n"
    "       sharpmind-train --endgames FILE [--games N] [--seed N] [--nodes N]\n"
    "       sharpmind-train --book FILE [--plies N] [--margin N] [--threads N]\n"
    "\n"
    "  --rounds N   self-play rounds (default 3)\n"
    "  --games N    games per round (default 20000; with --probcut 200, with\n"
    "               --endgames 10)\n"
    "  --threads N  threads for the games and the fit (default 3)\n"
    "  --seed N     seed of the random openings (default 1)\n"
    "  --exact N    solve positions with N or fewer empties exactly (default 15)\n"
    "  --nodes N    node budget of a middle-game move (default 3000; with --book\n"
    "               the search of each book position, and only this default\n"
    "               gives the values the book's test expects: 6000000)\n"
    "  --epochs N   fitting passes per stage (default 40)\n"
    "  --out FILE   the weights file to write\n"
    "  --from FILE  start from the weights in FILE (such as\n"
    "               engine/sharpmind/data/TrainedWeights.inc): the first round's\n"
    "               games are played with them and the fit starts from them\n"
    "               (default: mobility alone)\n"
    "  --search-share X  label a middle-game position by X times the value of\n"
    "               its own search in the game plus 1-X times the static value of\n"
    "               the position six plies later (default 0)\n"
    "  --result-share X  and then by X times the game's exact final result\n"
    "               (from its first exactly solved position) plus 1-X times that\n"
    "               (default 0)\n"
    "  --keep-games FILE  write every game played to FILE\n"
    "  --fit-games FILE  play no games: fit once on the games kept in FILE\n"
    "               (given more than once, on the games of every FILE)\n"
    "  --held-out FILE  before the first fit and after each, print each stage's\n"
    "               error against the final results of the games kept in FILE\n"
    "               (games the weights are not fitted to)\n"
    "  --probcut FILE  measure the ProbCut table under the built-in weights and\n"
    "               write it to FILE, instead of training\n"
    "  --endgames FILE  write one position of 24-28 empties (24 + game % 5) from\n"
    "               each self-play game under the built-in weights to FILE, in\n"
    "               sharpmind-solve's input format, instead of training\n"
    "  --book FILE  build the opening book under the built-in weights and write\n"
    "               it to FILE, instead of training\n"
    "  --plies N    the book expands positions up to N moves from the start\n"
    "               (default 6)\n"
    "  --margin N   the book expands the moves at most N discs worse than the\n"
    "               best (default 2)\n";

struct Options {
  int rounds = 3;
  int games = 0;  // 0: the mode's default
  int threads = 3;
  uint64_t seed = 1;
  int exact = 15;
  uint64_t nodes = 0;  // 0: the mode's default
  int epochs = 40;
  float searchShare = 0;
  float resultShare = 0;
  std::string from;
  std::string keepGames;
  std::vector<std::string> fitGames;
  std::string heldOut;
  std::string out;
  std::string probcut;
  std::string endgames;
  std::string book;
  int plies = 6;
  int margin = 2;
};

bool Parse(int argc, char** argv, Options& o, std::string& command) {
  command = "sharpmind-train";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    command += " " + arg;
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    command += " " + value;
    try {
      if (arg == "--rounds")
        o.rounds = std::stoi(value);
      else if (arg == "--games")
        o.games = std::stoi(value);
      else if (arg == "--threads")
        o.threads = std::stoi(value);
      else if (arg == "--seed")
        o.seed = std::stoull(value);
      else if (arg == "--exact")
        o.exact = std::stoi(value);
      else if (arg == "--nodes")
        o.nodes = std::stoull(value);
      else if (arg == "--epochs")
        o.epochs = std::stoi(value);
      else if (arg == "--from")
        o.from = value;
      else if (arg == "--search-share")
        o.searchShare = std::stof(value);
      else if (arg == "--result-share")
        o.resultShare = std::stof(value);
      else if (arg == "--keep-games")
        o.keepGames = value;
      else if (arg == "--fit-games")
        o.fitGames.push_back(value);
      else if (arg == "--held-out")
        o.heldOut = value;
      else if (arg == "--out")
        o.out = value;
      else if (arg == "--probcut")
        o.probcut = value;
      else if (arg == "--endgames")
        o.endgames = value;
      else if (arg == "--book")
        o.book = value;
      else if (arg == "--plies")
        o.plies = std::stoi(value);
      else if (arg == "--margin")
        o.margin = std::stoi(value);
      else
        return false;
    } catch (...) {
      return false;
    }
  }
  if (o.games == 0) o.games = !o.probcut.empty() ? 200 : !o.endgames.empty() ? 10 : 20000;
  if (o.nodes == 0) o.nodes = !o.book.empty() ? sharpmind::kBookSearchNodes : 3000;
  const int modes = !o.out.empty() + !o.probcut.empty() + !o.endgames.empty() + !o.book.empty();
  const auto share = [](float x) { return x >= 0 && x <= 1; };
  return modes == 1 && share(o.searchShare) && share(o.resultShare) && o.rounds > 0 &&
         o.games > 0 && o.threads > 0 && o.plies >= 0 && o.margin >= 0;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One position of 24 + g % 5 empties (the first at or below it) from each
// game g, as sharpmind-solve reads them.
bool WriteEndgames(const Options& options) {
  std::ofstream out(options.endgames);
  if (!out) return false;
  const trainer::SelfPlayOptions play{14, 0, options.nodes};
  for (int g = 0; g < options.games; ++g) {
    const uint64_t seed = options.seed * 1000003ULL + uint64_t(g);
    const std::vector<trainer::Sample> game =
        trainer::PlayGame(sharpmind::Evaluator::Trained(), play, seed * 0x9E3779B97F4A7C15ULL + 1);
    const int empties = 24 + g % 5;
    for (const trainer::Sample& sample : game) {
      if (sample.empties > empties || sample.position.Moves() == 0) continue;
      out << sharpmind::FormatPositionLine({sample.position, sample.blackToMove ? 'X' : 'O'})
          << '\n';
      break;
    }
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string command;
  if (!Parse(argc, argv, options, command)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  if (!options.probcut.empty()) {
    const trainer::CalibrationOptions calibration{options.games, options.threads, options.seed,
                                                  50'000'000};
    if (!trainer::WriteProbCutSigmas(sharpmind::Evaluator::Trained(), calibration, options.probcut,
                                     command)) {
      std::fprintf(stderr, "sharpmind-train: cannot write %s\n", options.probcut.c_str());
      return 1;
    }
    std::fprintf(stderr, "ProbCut table written in %.0f s\n", Since(start));
    return 0;
  }
  if (!options.book.empty()) {
    const trainer::BookOptions book{options.plies, options.margin, options.threads, options.nodes};
    const auto entries = trainer::BuildBook(book, [](int ply, size_t entries) {
      std::fprintf(stderr, "book: ply %d, %zu positions\n", ply, entries);
    });
    if (!trainer::WriteBook(options.book, entries, command, Since(start))) {
      std::fprintf(stderr, "sharpmind-train: cannot write %s\n", options.book.c_str());
      return 1;
    }
    std::fprintf(stderr, "book of %zu positions written in %.0f s\n", entries.size(), Since(start));
    return 0;
  }
  if (!options.endgames.empty()) {
    if (!WriteEndgames(options)) {
      std::fprintf(stderr, "sharpmind-train: cannot write %s\n", options.endgames.c_str());
      return 1;
    }
    return 0;
  }
  std::vector<float> weights = trainer::MobilityOnlyWeights();
  if (!options.from.empty() && !trainer::ReadWeights(options.from, weights)) {
    std::fprintf(stderr, "sharpmind-train: %s is not a weights file\n", options.from.c_str());
    return 1;
  }
  const trainer::FitOptions fit{options.epochs, options.threads, true, options.searchShare,
                                options.resultShare};
  std::vector<std::vector<trainer::Sample>> heldOut;
  if (!options.heldOut.empty() && !trainer::ReadGames(options.heldOut, heldOut)) {
    std::fprintf(stderr, "sharpmind-train: %s is not a games file\n", options.heldOut.c_str());
    return 1;
  }
  const auto reportHeldOut = [&](const char* when) {
    if (heldOut.empty()) return;
    std::fprintf(stderr, "held-out error %s (discs, stage 0 to %d):", when,
                 sharpmind::kStageCount - 1);
    for (double error : trainer::ResultErrors(heldOut, weights))
      std::fprintf(stderr, " %.2f", error);
    std::fprintf(stderr, "\n");
  };
  reportHeldOut("before");
  std::vector<std::vector<trainer::Sample>> games;
  if (!options.fitGames.empty()) {
    for (const std::string& file : options.fitGames) {
      if (!trainer::ReadGames(file, games)) {
        std::fprintf(stderr, "sharpmind-train: %s is not a games file\n", file.c_str());
        return 1;
      }
    }
    trainer::FitAllStages(games, weights, fit);
    reportHeldOut("after the fit");
    if (!trainer::WriteWeights(options.out, weights, command, Since(start), games.size())) {
      std::fprintf(stderr, "sharpmind-train: cannot write %s\n", options.out.c_str());
      return 1;
    }
    return 0;
  }
  const trainer::SelfPlayOptions play{14, options.exact, options.nodes};
  for (int round = 0; round < options.rounds; ++round) {
    const sharpmind::Evaluator evaluator(weights);
    std::vector<std::vector<trainer::Sample>> played(options.games);
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < options.threads; ++t) {
      workers.emplace_back([&] {
        for (int g = next++; g < options.games; g = next++) {
          const uint64_t seed = options.seed * 1000003ULL + uint64_t(round) * options.games + g;
          played[g] = trainer::PlayGame(evaluator, play, seed * 0x9E3779B97F4A7C15ULL + 1);
        }
      });
    }
    for (std::thread& w : workers) w.join();
    for (auto& game : played) games.push_back(std::move(game));
    std::fprintf(stderr, "round %d: %zu games in all, %.0f s; fitting\n", round + 1, games.size(),
                 Since(start));
    if (!options.keepGames.empty() && !trainer::WriteGames(options.keepGames, games)) {
      std::fprintf(stderr, "sharpmind-train: cannot write %s\n", options.keepGames.c_str());
      return 1;
    }
    trainer::FitAllStages(games, weights, fit);
    std::fprintf(stderr, "round %d done at %.0f s\n", round + 1, Since(start));
    reportHeldOut("after the fit");
    if (!trainer::WriteWeights(options.out, weights, command, Since(start), games.size())) {
      std::fprintf(stderr, "sharpmind-train: cannot write %s\n", options.out.c_str());
      return 1;
    }
  }
  return 0;
}
