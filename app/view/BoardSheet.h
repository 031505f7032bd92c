#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>

#include "BoardGeometry.h"
#include "Cell.h"

// The board sheet: the one 256x128 sprite image from which the board picture
// is composed, and where each tile sits in it. Tests compare rendered pixels
// with these tiles.
namespace boardsheet {

inline constexpr int kTileSize = boardgeometry::kCellSize;
inline constexpr int kLabelSize = boardgeometry::kLabelSize;
inline constexpr int kDotSize = boardgeometry::kDotSize;
inline constexpr int kSheetWidth = 256;
inline constexpr int kSheetHeight = 128;

// Display codes: the cell codes 0-2 sit in row 0 at (32v, 0); the flip
// phases 10-16 of a turning stone in row 1 (10 black, 16 white).
inline constexpr int32_t kFirstPhase = 10;
inline constexpr int32_t kLastPhase = 16;

inline constexpr QRect kEmptyTile{0, 0, kTileSize, kTileSize};
inline constexpr QRect kBlackTile{32, 0, kTileSize, kTileSize};
inline constexpr QRect kWhiteTile{64, 0, kTileSize, kTileSize};
inline constexpr QRect kCursorTile{96, 0, kTileSize, kTileSize};
inline constexpr QRect kDarkTile{128, 0, kTileSize, kTileSize};
inline constexpr QRect kDotTile{160, 0, kDotSize, kDotSize};

// The tile of a cell value: 0, 1, 2 in row 0, the flip phases 10-16 in row 1.
// Any other value (never produced by the game) gets the empty-cell tile.
QRect CellTile(int32_t value);

enum class FramePiece {
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  Left,
  Right,
  Top,
  Bottom,
};
// Frame pieces sit in row 2, in the order of FramePiece.
QRect FrameTile(FramePiece piece);

// Column labels "A"-"H" (column 0-7) and row labels "1"-"8" (row 0-7).
QRect ColumnLabelTile(int column);
QRect RowLabelTile(int row);

// Where the tiles go in the 512x320 board image (see BoardGeometry.h).
inline constexpr QRect kBoardRect{0, 0, boardgeometry::kBoardSize, boardgeometry::kBoardSize};
inline constexpr QRect kPanelRect{boardgeometry::kPanelLeft, 0, boardgeometry::kPanelWidth,
                                  boardgeometry::kImageHeight};
QPoint CellOrigin(int column, int row);  // (32 + 32x, 32 + 32y)
QPoint ColumnLabelOrigin(int column);    // (40 + 32i, 16)
QPoint RowLabelOrigin(int row);          // (16, 40 + 32i)
inline constexpr QPoint kDotOrigins[4] = {
    {boardgeometry::kDotNear, boardgeometry::kDotNear},
    {boardgeometry::kDotFar, boardgeometry::kDotNear},
    {boardgeometry::kDotNear, boardgeometry::kDotFar},
    {boardgeometry::kDotFar, boardgeometry::kDotFar},
};

// The sheet as loaded from the program's resources (":/valdora/boardsheet.png"),
// in the board image's pixel format. Loaded once.
const QImage& SheetImage();

}  // namespace boardsheet
