// SPDX-License-Identifier: MIT
// sharpmind-solve: reads positions from standard input, one a line, and
// prints for each the best move, the exact final disc difference for the
// side to move, the nodes searched and the seconds it took.
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sharpmind-solve/SolverLibrary.h"

namespace {

constexpr int kTableLog2 = 21;  // 2^21 entries of 24 bytes: 48 MiB per job

constexpr const char* kUsage =
    "usage: sharpmind-solve [--threads N] [--jobs N] < positions\n"
    "\n"
    "Each input line is a position: 64 cells a1 b1 ... h1, a2 ... h8 (X black,\n"
    "O white, - empty), a space and the side to move (X or O). Each output line\n"
    "gives the best move, the exact final disc difference for the side to move\n"
    "(empty cells counted for the winner), the nodes searched and the seconds.\n"
    "A side that must pass is solved for the opponent's best reply.\n"
    "\n"
    "  --threads N  search each position with N threads together (default 1);\n"
    "               the values are the same, the nodes vary from run to run\n"
    "  --jobs N     solve N positions at a time (default 1), each on its own\n"
    "               threads; the output keeps the input's order\n"
    "\n"
    "Exit status: 0 every line was solved, 1 some line was not a position,\n"
    "2 bad arguments, 3 sharpmind.so could not be opened.\n";

struct Job {
  std::string line;
  int lineNumber;
  std::string output;
  bool ok = false;
};

// The solver of sharpmind.so; each thread that calls it has its own table.
sharpmindSolveLineProc solveLine = nullptr;
int threadsPerPosition = 1;

void Solve(Job& job) {
  char text[256];
  job.ok = solveLine(job.line.c_str(), kTableLog2, threadsPerPosition, text, sizeof text) == 1;
  job.output =
      job.ok ? text : "sharpmind-solve: line " + std::to_string(job.lineNumber) + ": " + text;
}

// Prints a job's result: a solution on standard output, an error on
// standard error.
bool Report(const Job& job) {
  if (job.ok) {
    std::printf("%s\n", job.output.c_str());
    std::fflush(stdout);
  } else {
    std::fprintf(stderr, "%s\n", job.output.c_str());
  }
  return job.ok;
}

// The number after an option, 1 to 256, or nothing.
std::optional<int> Count(const char* text) {
  int value = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error != std::errc() || stop != end || value < 1 || value > 256) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  int positionsAtOnce = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--threads" || arg == "--jobs") {
      const std::optional<int> count = i + 1 < argc ? Count(argv[++i]) : std::nullopt;
      if (count) {
        (arg == "--jobs" ? positionsAtOnce : threadsPerPosition) = *count;
        continue;
      }
      std::fprintf(stderr, "sharpmind-solve: %s needs a number from 1 to 256\n\n%s", arg.c_str(),
                   kUsage);
      return 2;
    }
    std::fprintf(stderr, "sharpmind-solve: unknown argument '%s'\n\n%s", arg.c_str(), kUsage);
    return 2;
  }

  std::string problem;
  solveLine = OpenSolver(problem);
  if (solveLine == nullptr) {
    std::fprintf(stderr, "sharpmind-solve: %s\n", problem.c_str());
    return 3;
  }

  bool allSolved = true;
  std::string line;
  int lineNumber = 0;
  if (positionsAtOnce == 1) {
    // One at a time, each answer as soon as it is known.
    while (std::getline(std::cin, line)) {
      ++lineNumber;
      if (line.empty()) continue;
      Job job{line, lineNumber, {}};
      Solve(job);
      allSolved = Report(job) && allSolved;
    }
    return allSolved ? 0 : 1;
  }

  std::vector<Job> jobs;
  while (std::getline(std::cin, line)) {
    ++lineNumber;
    if (!line.empty()) jobs.push_back({line, lineNumber, {}});
  }
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < positionsAtOnce; ++t) {
    workers.emplace_back([&] {
      for (size_t i = next++; i < jobs.size(); i = next++) Solve(jobs[i]);
    });
  }
  for (std::thread& worker : workers) worker.join();
  for (const Job& job : jobs) allSolved = Report(job) && allSolved;
  return allSolved ? 0 : 1;
}
