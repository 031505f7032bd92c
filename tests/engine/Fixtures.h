#pragma once

#include <vector>

#include "OpenedRoutine.h"

// Positions reached by playing from the start position; the contract has no
// call that sets a board.
namespace fixtures {

// Black to move; black (0,0) flips one stone and leaves white without a move.
inline const std::vector<Move> kBlackCornerStrandsWhite = {
    {1, 4, 5}, {2, 5, 3}, {1, 6, 2}, {2, 3, 5}, {1, 2, 5}, {2, 4, 6}, {1, 5, 5}, {2, 2, 4},
    {1, 4, 7}, {2, 5, 6}, {1, 1, 3}, {2, 1, 5}, {1, 2, 6}, {2, 6, 3}, {1, 5, 7}, {2, 7, 1},
    {1, 0, 4}, {2, 5, 4}, {1, 5, 2}, {2, 4, 1}, {1, 3, 6}, {2, 1, 7}, {1, 2, 3}, {2, 0, 6},
    {1, 5, 1}, {2, 6, 1}, {1, 1, 6}, {2, 4, 2}, {1, 4, 0}, {2, 6, 6}, {1, 1, 4}, {2, 2, 7},
    {1, 3, 2}, {2, 0, 3}, {1, 7, 4}, {2, 0, 5}, {1, 5, 0}, {2, 2, 1}, {1, 1, 2}, {2, 0, 1},
    {1, 0, 7}, {2, 6, 0}, {1, 7, 7}, {2, 6, 5}, {1, 7, 0}, {2, 6, 4}, {1, 7, 3}, {2, 3, 1},
    {1, 7, 2}, {2, 6, 7}, {1, 3, 7}, {2, 7, 5}, {1, 7, 6}, {1, 0, 2},
};

// White to move; white (3,0) flips one stone and leaves black without a move.
inline const std::vector<Move> kWhiteEdgeStrandsBlack = {
    {1, 5, 4}, {2, 5, 3}, {1, 5, 2}, {2, 6, 3}, {1, 7, 2}, {2, 6, 1}, {1, 5, 1}, {2, 7, 3},
    {1, 7, 1}, {2, 7, 0}, {1, 6, 2}, {2, 4, 5}, {1, 5, 5}, {2, 2, 5}, {1, 4, 2}, {2, 6, 5},
    {1, 6, 4}, {2, 6, 0}, {1, 4, 6}, {2, 4, 7}, {1, 5, 0}, {2, 6, 6}, {1, 3, 2}, {2, 4, 1},
    {1, 2, 3}, {2, 2, 4}, {1, 1, 4}, {2, 3, 5}, {1, 5, 7}, {2, 0, 4}, {1, 5, 6}, {2, 7, 4},
    {1, 1, 6}, {2, 2, 2}, {1, 7, 5}, {2, 3, 6}, {1, 1, 5}, {2, 3, 7}, {1, 2, 6}, {2, 0, 6},
    {1, 3, 1}, {2, 4, 0}, {1, 2, 0}, {2, 7, 7}, {1, 7, 6}, {2, 0, 7}, {1, 2, 7}, {2, 1, 7},
    {1, 1, 3}, {2, 1, 1}, {1, 0, 3}, {2, 0, 2}, {1, 0, 0}, {2, 2, 1}, {1, 1, 2}, {2, 6, 7},
    {1, 0, 5}, {2, 1, 0}, {1, 0, 1},
};

// White to move; white (2,4) closes three lines: east (3,4) and (4,4), north
// (2,3), north-east (3,3).
inline const std::vector<Move> kWhiteClosesThreeLines = {
    {1, 2, 3}, {2, 2, 2}, {1, 3, 2}, {2, 4, 2}, {1, 5, 4}, {2, 6, 5}, {1, 5, 2},
};

// Shared opening of the next two positions.
inline const std::vector<Move> kThirteenMoves = {
    {1, 5, 4}, {2, 5, 5}, {1, 4, 5}, {2, 5, 3}, {1, 6, 5}, {2, 3, 6}, {1, 2, 2},
    {2, 2, 4}, {1, 3, 2}, {2, 6, 3}, {1, 2, 5}, {2, 2, 3}, {1, 4, 7},
};

}  // namespace fixtures
