#include "BoardSheet.h"

#include "ArtResources.h"

namespace boardsheet {

QRect CellTile(int32_t value) {
  if (value >= CellCode(Cell::Empty) && value <= CellCode(Cell::White)) {
    return {kTileSize * value, 0, kTileSize, kTileSize};
  }
  if (value >= kFirstPhase && value <= kLastPhase) {
    return {kTileSize * (value - kFirstPhase), kTileSize, kTileSize, kTileSize};
  }
  return kEmptyTile;
}

QRect FrameTile(FramePiece piece) {
  return {kTileSize * static_cast<int>(piece), 2 * kTileSize, kTileSize, kTileSize};
}

QRect ColumnLabelTile(int column) {
  return {kLabelSize * column, 96, kLabelSize, kLabelSize};
}

QRect RowLabelTile(int row) {
  return {kLabelSize * row, 112, kLabelSize, kLabelSize};
}

QPoint CellOrigin(int column, int row) {
  return {boardgeometry::CellLeft(column), boardgeometry::CellTop(row)};
}

QPoint ColumnLabelOrigin(int column) {
  return {boardgeometry::ColumnLabelLeft(column), boardgeometry::kColumnLabelTop};
}

QPoint RowLabelOrigin(int row) {
  return {boardgeometry::kRowLabelLeft, boardgeometry::RowLabelTop(row)};
}

const QImage& SheetImage() {
  // The board image is RGB32; a sheet in the same format is copied without
  // conversion on every blit.
  static const QImage sheet = [] {
    InitArtResources();
    return QImage(QStringLiteral(":/valdora/boardsheet.png")).convertToFormat(QImage::Format_RGB32);
  }();
  return sheet;
}

}  // namespace boardsheet
