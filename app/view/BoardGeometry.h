// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Where things sit in the 512x320 board picture, in its own pixels: the
// wooden frame with its labels and the 8x8 cells on the left, the black side
// panel on the right. The painting, the pointer's hit test and the tests all
// take the positions from here.
namespace boardgeometry {

inline constexpr int32_t kImageWidth = 512;
inline constexpr int32_t kImageHeight = 320;

inline constexpr int32_t kCellSize = 32;
inline constexpr int32_t kCellsPerSide = 8;
// The first cell's top-left corner is (kCellsOrigin, kCellsOrigin); the
// cells end one pixel before kCellsEnd, where the frame's right and bottom
// pieces begin.
inline constexpr int32_t kCellsOrigin = 32;
inline constexpr int32_t kCellsEnd = kCellsOrigin + kCellsPerSide * kCellSize;  // 288

// The board with its frame, and the panel beside it.
inline constexpr int32_t kBoardSize = kCellsEnd + kCellSize;  // 320
inline constexpr int32_t kPanelLeft = kBoardSize;
inline constexpr int32_t kPanelWidth = kImageWidth - kPanelLeft;  // 192

// The top-left corner of cell (column, row).
constexpr int32_t CellLeft(int32_t column) {
  return kCellsOrigin + kCellSize * column;
}
constexpr int32_t CellTop(int32_t row) {
  return kCellsOrigin + kCellSize * row;
}

// The labels "A"-"H" above the columns and "1"-"8" left of the rows, each
// 16 pixels square, against the cells and centred on its column or row.
inline constexpr int32_t kLabelSize = 16;
inline constexpr int32_t kColumnLabelTop = kCellsOrigin - kLabelSize;  // 16
inline constexpr int32_t kRowLabelLeft = kCellsOrigin - kLabelSize;    // 16
constexpr int32_t ColumnLabelLeft(int32_t column) {
  return CellLeft(column) + (kCellSize - kLabelSize) / 2;
}
constexpr int32_t RowLabelTop(int32_t row) {
  return CellTop(row) + (kCellSize - kLabelSize) / 2;
}

// The four 8x8 dots, centred on the grid corners B/C-2/3, F/G-2/3, B/C-6/7
// and F/G-6/7: their top-left corners.
inline constexpr int32_t kDotSize = 8;
inline constexpr int32_t kDotNear = CellLeft(2) - kDotSize / 2;  // 92
inline constexpr int32_t kDotFar = CellLeft(6) - kDotSize / 2;   // 220

// The panel's texts, by their top-left corners: each side's name with its
// colour word and stone count below, and the turn marker left of the name of
// the side to move.
inline constexpr int32_t kPanelNameLeft = 352;
inline constexpr int32_t kPanelColourLeft = 368;
inline constexpr int32_t kPanelCountLeft = 432;
inline constexpr int32_t kPanelMarkerLeft = 328;
inline constexpr int32_t kBlackNameTop = 32;
inline constexpr int32_t kBlackScoreTop = 52;
inline constexpr int32_t kWhiteNameTop = 92;
inline constexpr int32_t kWhiteScoreTop = 112;

// The cell under a point of the picture, if any.
struct CellHit {
  bool onCells = false;
  int32_t column = 0;
  int32_t row = 0;
};
constexpr CellHit CellAt(int64_t x, int64_t y) {
  if (x < kCellsOrigin || x >= kCellsEnd || y < kCellsOrigin || y >= kCellsEnd) return {};
  return {true, static_cast<int32_t>((x - kCellsOrigin) / kCellSize),
          static_cast<int32_t>((y - kCellsOrigin) / kCellSize)};
}

}  // namespace boardgeometry
