#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>

// The board sheet: the one 256x128 sprite image from which the board picture
// is composed, and where each tile sits in it. Tests compare rendered pixels
// with these tiles.
namespace boardsheet {

inline constexpr int kTileSize = 32;
inline constexpr int kLabelSize = 16;
inline constexpr int kDotSize = 8;
inline constexpr int kSheetWidth = 256;
inline constexpr int kSheetHeight = 128;

// Cell values below 10 sit in row 0 at (32v, 0); flip phases 10-16 in row 1.
inline constexpr int32_t kEmpty = 0;
inline constexpr int32_t kBlack = 1;
inline constexpr int32_t kWhite = 2;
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

// Where things go in the 512x320 board image.
inline constexpr QRect kBoardRect{0, 0, 320, 320};
inline constexpr QRect kPanelRect{320, 0, 192, 320};
QPoint CellOrigin(int column, int row);  // (32 + 32x, 32 + 32y)
QPoint ColumnLabelOrigin(int column);    // (40 + 32i, 16)
QPoint RowLabelOrigin(int row);          // (16, 40 + 32i)
// The four dots, centred on the grid corners B/C-2/3, F/G-2/3, B/C-6/7, F/G-6/7.
inline constexpr QPoint kDotOrigins[4] = {{92, 92}, {220, 92}, {92, 220}, {220, 220}};

// The sheet as loaded from the program's resources (":/valdora/boardsheet.png"),
// in the board image's pixel format. Loaded once.
const QImage& SheetImage();

}  // namespace boardsheet
