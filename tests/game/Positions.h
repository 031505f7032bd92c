// SPDX-License-Identifier: MIT
#pragma once

// Set-up moves, played from the start position straight into the engine
// (either colour may move several times in a row), that lead to the
// positions the turn-flow tests need, each with the human's (black's) move
// that produces the situation. They were found by a small offline search
// under the Reversi rules; the tests check every move against basemind.

#include <vector>

#include "GameHarness.h"

struct Scenario {
  std::vector<Placement> setUp;
  int32_t humanX;
  int32_t humanY;
};

// After the human's move white has no move, black still has one.
inline const Scenario kComputerMustPass{
    {{1, 4, 5}, {2, 5, 3}, {2, 4, 6}, {1, 5, 6}, {2, 2, 4}, {2, 6, 6}}, 6, 7};

// After the human's move white has exactly one reply, after which black has
// no move and white has one: the human passes, the computer moves again.
inline const Scenario kHumanMustPass{
    {{1, 5, 4}, {2, 5, 3}, {1, 6, 2}, {1, 4, 2}, {2, 5, 1}, {1, 2, 2}, {2, 7, 3}, {1, 6, 0}}, 7, 1};

// After the human's move neither side can move, with empty cells left.
inline const Scenario kNeitherCanMove{{{2, 2, 4},
                                       {1, 4, 5},
                                       {1, 2, 5},
                                       {2, 2, 6},
                                       {1, 2, 3},
                                       {1, 1, 5},
                                       {2, 0, 4},
                                       {1, 0, 6},
                                       {1, 3, 5}},
                                      3,
                                      7};

// The human's move takes the last white stone.
inline const Scenario kWipeOut{{{1, 3, 2}}, 5, 4};

// The human's move fills the last empty cell.
inline const Scenario kFillsTheBoard{
    {{1, 3, 2}, {2, 2, 4}, {2, 5, 2}, {1, 5, 5}, {1, 5, 3}, {2, 3, 1}, {1, 2, 5}, {2, 6, 6},
     {1, 2, 3}, {2, 4, 2}, {2, 6, 3}, {2, 1, 6}, {1, 7, 3}, {1, 5, 4}, {1, 4, 1}, {2, 2, 2},
     {1, 2, 0}, {2, 3, 5}, {2, 4, 0}, {2, 6, 2}, {2, 7, 4}, {1, 1, 2}, {1, 7, 2}, {2, 5, 1},
     {2, 7, 1}, {2, 0, 1}, {2, 6, 5}, {2, 1, 1}, {1, 6, 4}, {1, 1, 5}, {1, 5, 6}, {2, 2, 1},
     {2, 4, 7}, {2, 0, 6}, {1, 5, 7}, {1, 3, 0}, {1, 0, 0}, {1, 6, 7}, {1, 3, 6}, {2, 7, 7},
     {2, 6, 1}, {1, 1, 0}, {1, 6, 0}, {1, 2, 6}, {1, 0, 7}, {1, 5, 0}, {2, 4, 5}, {2, 3, 7},
     {1, 4, 6}, {2, 7, 6}, {2, 1, 3}, {1, 7, 5}, {2, 7, 0}, {1, 0, 5}, {1, 1, 7}, {1, 1, 4},
     {1, 0, 2}, {1, 2, 7}, {2, 0, 4}},
    0,
    3};
