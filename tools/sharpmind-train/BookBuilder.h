// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sharpmind/OpeningBook.h"

namespace trainer {

struct BookOptions {
  int plies;        // positions up to this many moves from the start are expanded
  int marginDiscs;  // a move at most this much worse than the best is expanded further
  int threads;      // positions searched at a time
  uint64_t nodes = sharpmind::kBookSearchNodes;  // budget of each position's search
};

// The book: from the start position on, every position after every legal
// move of an expanded position is valued by SearchBookValue; the positions
// after the moves within the margin of the best are expanded in turn, up to
// `plies` moves from the start. The entries are canonical and in the order
// OpeningBook keeps them; `progress`, when given, is told of each ply.
std::vector<sharpmind::BookEntry> BuildBook(const BookOptions& options,
                                            void (*progress)(int ply, size_t entries) = nullptr);

// Writes `entries` as the file that the engine's OpeningBook.cpp includes.
bool WriteBook(const std::string& path, const std::vector<sharpmind::BookEntry>& entries,
               const std::string& command, double seconds);

}  // namespace trainer
