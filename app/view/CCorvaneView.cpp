// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#include "view/CCorvaneView.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <array>
#include <cmath>
#include <utility>

#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "game/GameSettings.h"
#include "view/BoardAccessible.h"
#include "view/BoardFonts.h"
#include "view/BoardGeometry.h"
#include "view/BoardSheet.h"
#include "view/BoardZoom.h"
#include "view/KeyboardInput.h"
#include "view/PointerInput.h"
#include "view/SpokenNotice.h"

namespace {

using boardsheet::FramePiece;
namespace geometry = boardgeometry;

const QColor kPanelColour(0, 0, 0);
const QColor kTextColour(255, 255, 255);
const QColor kTurnMarkerColour(255, 192, 128);
// The last stone's mark: a small red square in the middle of the stone,
// clear on black and on white.
const QColor kLastMoveColour(224, 32, 32);
constexpr int kLastMoveMarkSize = 6;
// A cell the human may play on: a small pale dot in its middle, smaller
// than a stone's last-move mark would need to be told apart.
const QColor kLegalMarkColour(240, 240, 170);
constexpr qreal kLegalMarkDiameter = 8.0;
const QColor kCandidatePlate(20, 20, 50, 200);
const QColor kCandidateText(235, 235, 255);
const QColor kCandidateBestPlate(120, 40, 0, 220);
const QColor kCandidateBestText(255, 215, 90);
constexpr int kHintMilliseconds = 1500;

bool OnBoard(int x, int y) {
  return x >= 0 && x < geometry::kCellsPerSide && y >= 0 && y < geometry::kCellsPerSide;
}

// A font whose character cell (ascent + descent) is `cellHeight` pixels, as the
// face's height is given for the panel texts; the em size is derived from the
// face that is actually used.
QFont CellHeightFont(const QString& family, int cellHeight, QFont::Weight weight,
                     QFont::StyleHint hint) {
  QFont font(family);
  font.setStyleHint(hint);
  font.setWeight(weight);
  for (int pixelSize = cellHeight; pixelSize > 1; --pixelSize) {
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    if (metrics.ascent() + metrics.descent() <= cellHeight) break;
  }
  return font;
}

// Text with its top-left corner at `topLeft` on an opaque black background,
// the way the panel's texts are placed.
void DrawTextAt(QPainter& painter, const QFont& font, const QColor& colour, QPoint topLeft,
                const QString& text) {
  painter.setFont(font);
  painter.setPen(colour);
  const QFontMetrics metrics(font);
  painter.drawText(QPoint(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

}  // namespace

CCorvaneView::CCorvaneView(CGame& game, EngineBinding& engine, const GameSettings& settings,
                           QWidget* parent)
    : QWidget(parent),
      game_(game),
      engine_(engine),
      settings_(settings),
      boardSheet_(boardsheet::SheetImage(1)),
      boardImage_(geometry::kImageWidth, geometry::kImageHeight, QImage::Format_RGB32) {
  RegisterBoardFontSubstitutions();
  nameFont_ = CellHeightFont(QStringLiteral("ＭＳ Ｐゴシック"), 16, QFont::Bold, QFont::SansSerif);
  scoreFont_ = CellHeightFont(QStringLiteral("Times New Roman"), 20, QFont::Black, QFont::Serif);
  candidateFont_.setStyleHint(QFont::SansSerif);
  candidateFont_.setBold(true);

  setFixedSize(geometry::kImageWidth, geometry::kImageHeight);
  // Every paint covers the whole picture: no erase, so no flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  setMouseTracking(true);
  hintTimer_ = new QTimer(this);
  hintTimer_->setSingleShot(true);
  connect(hintTimer_, &QTimer::timeout, this, [this] {
    hintX_ = -1;
    hintY_ = -1;
    update();
  });
  BoardAccessible::Install();
}

CCorvaneView::~CCorvaneView() = default;

void CCorvaneView::RepaintNow() {
  if (QThread::currentThread() == thread()) {
    repaint();
    return;
  }
  QMetaObject::invokeMethod(
      this, [this] { repaint(); }, Qt::BlockingQueuedConnection);
}

void CCorvaneView::SetPointerInput(PointerInput* input) {
  pointerInput_ = input;
  if (pointerInput_ != nullptr) pointerInput_->SetImageOrigin(originX_, originY_);
}

void CCorvaneView::SetKeyboardInput(KeyboardInput* input) {
  keyboardInput_ = input;
  // The focus itself draws nothing: the picture changes only once a key
  // moves the current cell.
  setFocusPolicy(input != nullptr ? Qt::StrongFocus : Qt::NoFocus);
}

int CCorvaneView::CurrentCellIndex() const {
  int x = game_.cursorX.load(std::memory_order_relaxed);
  int y = game_.cursorY.load(std::memory_order_relaxed);
  if (keyboardInput_ != nullptr) {
    const KeyboardInput::Place cursor = keyboardInput_->Cursor();
    x = cursor.x;
    y = cursor.y;
  }
  return OnBoard(x, y) ? 8 * y + x : -1;
}

void CCorvaneView::NotifyCurrentCellMoved() {
  TellFocusedCell();
}

void CCorvaneView::FollowComputerMove(int x, int y) {
  if (QThread::currentThread() != thread()) {
    QMetaObject::invokeMethod(
        this, [this, x, y] { FollowComputerMove(x, y); }, Qt::QueuedConnection);
    return;
  }
  if (settings_.followreply.load() != 1 || keyboardInput_ == nullptr || !OnBoard(x, y)) return;
  keyboardInput_->SetCursor(x, y);
  // Told with the sentence that follows (Announce), and only where the
  // board has the focus: a menu or box the player has open keeps it, and
  // the board tells its cell when it gets it back.
  followPending_ = true;
}

void CCorvaneView::ReturnFocusToBoard() {
  window()->activateWindow();
  if (hasFocus()) {
    TellFocusedCell();
  } else {
    setFocus(Qt::OtherFocusReason);  // focusInEvent tells the cell
  }
}

void CCorvaneView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Qt tells screen readers that the board has the focus once this handler
  // has run; the cell's own focus event must come after it.
  QTimer::singleShot(0, this, [this] {
    if (hasFocus()) TellFocusedCell();
  });
}

void CCorvaneView::TellFocusedCell() {
  const int index = CurrentCellIndex();
  if (index < 0) return;
  // The cell a screen reader has as focused stays the keyboard cursor while
  // the computer plays elsewhere.
  if (keyboardInput_ != nullptr) keyboardInput_->SetCursor(index % 8, index / 8);
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(index);
  QAccessible::updateAccessibility(&event);
}

void CCorvaneView::PlayCellFromAccessibility(int x, int y) {
  if (keyboardInput_ != nullptr && OnBoard(x, y)) keyboardInput_->PlayCell(x, y);
}

void CCorvaneView::FocusCellFromAccessibility(int x, int y) {
  if (keyboardInput_ == nullptr || !OnBoard(x, y)) return;
  activateWindow();
  setFocus(Qt::OtherFocusReason);
  keyboardInput_->FocusCell(x, y);
}

bool CCorvaneView::HumanMayPlay(int x, int y) const {
  // Only while the game thread waits for the human may this thread ask the
  // routine anything.
  if (!OnBoard(x, y) || game_.engineReady.load() == 0 || game_.inputEnabled.load() == 0) {
    return false;
  }
  EngineBinding::Session engine = engine_.Lock();
  return CellFromCode(engine.BoardRead(x, y)) == Cell::Empty &&
         engine.Probe(CellCode(game_.humanColor.load()), x, y);
}

void CCorvaneView::Announce(const QString& text) {
  if (QThread::currentThread() != thread()) {
    QMetaObject::invokeMethod(
        this, [this, text] { Announce(text); }, Qt::QueuedConnection);
    return;
  }
  announcement_ = text;
  // The cursor followed the computer's stone: its focus event comes first,
  // so the sentence is heard after the new cell is read, not cut short by
  // that reading.
  if (std::exchange(followPending_, false) && hasFocus()) TellFocusedCell();
  if (spokenNotice_ != nullptr) spokenNotice_->Say(text);
}

void CCorvaneView::NotifyChangedCellNames() {
  std::array<int32_t, 64> cells{};
  if (game_.engineReady.load(std::memory_order_relaxed) == 1) cells = engine_.SettledBoard();
  if (cells == namedCells_) return;
  const std::array<int32_t, 64> before = std::exchange(namedCells_, cells);
  for (int index = 0; index < 64; ++index) {
    if (cells[index] == before[index]) continue;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
  }
}

void CCorvaneView::SetImageOrigin(int x, int y) {
  originX_ = x;
  originY_ = y;
  if (pointerInput_ != nullptr) pointerInput_->SetImageOrigin(x, y);
}

void CCorvaneView::SetZoom(int32_t zoom) {
  zoom_ = boardzoom::FromSetting(zoom);
  setFixedSize(SizeAt(zoom_));
  update();
}

QSize CCorvaneView::SizeAt(int32_t zoom) {
  return {boardzoom::ToView(geometry::kImageWidth, zoom),
          boardzoom::ToView(geometry::kImageHeight, zoom)};
}

QPoint CCorvaneView::PicturePoint(QPointF viewPoint) const {
  // Whole view pixels, as the pointer's client coordinates are given.
  const QPoint p = viewPoint.toPoint();
  return {originX_ + static_cast<int>(boardzoom::ToPicture(p.x() - originX_, zoom_)),
          originY_ + static_cast<int>(boardzoom::ToPicture(p.y() - originY_, zoom_))};
}

QRect CCorvaneView::ViewRect(const QRect& pictureRect) const {
  const auto view = [this](int length) { return boardzoom::ToView(length, zoom_); };
  return {originX_ + view(pictureRect.x() - originX_), originY_ + view(pictureRect.y() - originY_),
          view(pictureRect.width()), view(pictureRect.height())};
}

QImage CCorvaneView::ComposeBoardImage() {
  return ComposeBoardImage(1.0);
}

QImage CCorvaneView::ComposeBoardImage(qreal ratio) {
  Compose(ratio);
  return boardImage_.copy();
}

void CCorvaneView::PlayCell(int32_t x, int32_t y) {
  if (pointerInput_ != nullptr) pointerInput_->PlayCell(x, y);
}

void CCorvaneView::ShowHintMark(int x, int y) {
  if (!OnBoard(x, y)) return;
  hintX_ = x;
  hintY_ = y;
  hintTimer_->start(kHintMilliseconds);
  update();
}

void CCorvaneView::PrepareFor(qreal ratio) {
  if (boardImage_.devicePixelRatio() == ratio) return;
  // The picture is composed in the screen's own pixels and copied to it one
  // to one, so the board is drawn at that density rather than enlarged.
  boardImage_ =
      QImage(static_cast<int>(std::ceil(geometry::kImageWidth * ratio)),
             static_cast<int>(std::ceil(geometry::kImageHeight * ratio)), QImage::Format_RGB32);
  boardImage_.setDevicePixelRatio(ratio);
  sheetScale_ = boardsheet::SheetScaleFor(ratio);
  boardSheet_ = boardsheet::SheetImage(sheetScale_);
}

void CCorvaneView::DrawTile(QPainter& painter, QPoint at, const QRect& tile) const {
  // The sheet carries its scale as its device pixel ratio: a tile of it
  // covers the tile's 1x size in the picture's coordinates.
  painter.drawImage(at, boardSheet_, boardsheet::Scaled(tile, sheetScale_));
}

void CCorvaneView::paintEvent(QPaintEvent* /*event*/) {
  // The screen's ratio (1 on an ordinary screen): pointer positions and
  // everything below stay in the picture's 512x320 coordinates.
  // Enlarged, the picture is composed at the zoom times that ratio, from
  // the sheet of that density, and copied pixel for pixel as well.
  Compose(devicePixelRatio() * zoom_ / 100.0);
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const QSize size = SizeAt(zoom_);
  painter.drawImage(QRectF(originX_, originY_, size.width(), size.height()), boardImage_,
                    QRectF(boardImage_.rect()));
  NotifyChangedCellNames();
}

void CCorvaneView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pointerInput_ == nullptr) return;
  const QPoint p = PicturePoint(event->position());
  pointerInput_->OnLeftButtonDown(p.x(), p.y());
}

void CCorvaneView::mouseMoveEvent(QMouseEvent* event) {
  if (keyboardInput_ != nullptr) keyboardInput_->OnPointerMoved();
  if (pointerInput_ == nullptr) return;
  const QPoint p = PicturePoint(event->position());
  pointerInput_->OnPointerMove(p.x(), p.y());
}

void CCorvaneView::keyPressEvent(QKeyEvent* event) {
  if (keyboardInput_ != nullptr && keyboardInput_->OnKeyPress(*event)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CCorvaneView::Compose(qreal ratio) {
  PrepareFor(ratio);
  QPainter painter(&boardImage_);
  // Between the sheets' scales (1.5) the finer sheet is scaled down smoothly;
  // at a sheet's own scale every tile is copied pixel for pixel.
  if (ratio != sheetScale_) painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(boardsheet::kPanelRect, kPanelColour);
  DrawFrame(painter);

  if (game_.engineReady.load(std::memory_order_relaxed) == 1 &&
      game_.pastMoves.load(std::memory_order_relaxed) >= 0) {
    DrawPastPosition(painter);
  } else if (game_.engineReady.load(std::memory_order_relaxed) == 1) {
    if (game_.displayMode.load(std::memory_order_relaxed) == 1) {
      DrawCellsFromDisplayBoard(painter);
    } else {
      DrawCellsFromEngine(painter);
    }
    if (settings_.lastmove.load(std::memory_order_relaxed) == 1) {
      DrawLastMoveMark(painter, game_.lastMoveX.load(std::memory_order_relaxed),
                       game_.lastMoveY.load(std::memory_order_relaxed));
    }
    DrawLegalMarks(painter);
    DrawPanelTexts(painter, game_.blackCount.load(std::memory_order_relaxed),
                   game_.whiteCount.load(std::memory_order_relaxed),
                   game_.sideToMove.load(std::memory_order_relaxed) == Cell::White);
    if (game_.cursorShown.load(std::memory_order_relaxed) == 1) DrawCursor(painter);
    DrawHintMark(painter);
    // Only while the human can play: the values are of the human's moves.
    if (!candidateMarks_.empty() && game_.inputEnabled.load(std::memory_order_relaxed) == 1) {
      DrawCandidateMarks(painter);
    }
    DrawDots(painter);
  } else {
    DrawDarkCells(painter);
  }
}

void CCorvaneView::DrawCursor(QPainter& painter) const {
  const int x = game_.cursorX.load(std::memory_order_relaxed);
  const int y = game_.cursorY.load(std::memory_order_relaxed);
  if (!OnBoard(x, y)) return;
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const QPoint origin = boardsheet::CellOrigin(x, y);
  if (CellFromCode(drawnCells_[8 * y + x]) == Cell::Empty) {
    DrawTile(painter, origin, boardsheet::kCursorTile);
    return;
  }
  // Only the keys put the cursor on a stone. The stone stays visible: the
  // cursor tile's rim is drawn around it instead of the whole tile.
  constexpr int kRim = 3;
  const QRect tile = boardsheet::kCursorTile;
  const QRect strips[] = {
      {0, 0, tile.width(), kRim},
      {0, tile.height() - kRim, tile.width(), kRim},
      {0, kRim, kRim, tile.height() - 2 * kRim},
      {tile.width() - kRim, kRim, kRim, tile.height() - 2 * kRim},
  };
  for (const QRect& strip : strips) {
    DrawTile(painter, origin + strip.topLeft(), strip.translated(tile.topLeft()));
  }
}

void CCorvaneView::DrawFrame(QPainter& painter) const {
  auto piece = [&](FramePiece which, int left, int top) {
    DrawTile(painter, QPoint(left, top), boardsheet::FrameTile(which));
  };
  // The frame's corners and edges sit around the cells, one tile wide.
  constexpr int start = 0;
  constexpr int end = geometry::kCellsEnd;
  piece(FramePiece::TopLeft, start, start);
  piece(FramePiece::TopRight, end, start);
  piece(FramePiece::BottomLeft, start, end);
  piece(FramePiece::BottomRight, end, end);
  for (int i = 0; i < geometry::kCellsPerSide; ++i) {
    const int p = geometry::CellLeft(i);
    piece(FramePiece::Left, start, p);
    piece(FramePiece::Right, end, p);
  }
  for (int i = 0; i < geometry::kCellsPerSide; ++i) {
    const int p = geometry::CellLeft(i);
    piece(FramePiece::Top, p, start);
    piece(FramePiece::Bottom, p, end);
  }
  for (int i = 0; i < geometry::kCellsPerSide; ++i) {
    DrawTile(painter, boardsheet::ColumnLabelOrigin(i), boardsheet::ColumnLabelTile(i));
  }
  for (int i = 0; i < geometry::kCellsPerSide; ++i) {
    DrawTile(painter, boardsheet::RowLabelOrigin(i), boardsheet::RowLabelTile(i));
  }
}

void CCorvaneView::DrawCellsFromEngine(QPainter& painter) {
  std::array<QRect, 64> tiles;
  legalCells_.fill(false);
  std::optional<EngineBinding::Session> session = engine_.TryLock();
  if (session) {
    const Cell human = game_.humanColor.load(std::memory_order_relaxed);
    const bool humansTurn = game_.sideToMove.load(std::memory_order_relaxed) == human &&
                            game_.gameOver.load(std::memory_order_relaxed) == 0;
    const bool darken = settings_.cursorMode() == CursorMode::DarkenedBoard &&
                        game_.sideToMove.load(std::memory_order_relaxed) == human;
    const bool mark = humansTurn && settings_.legalmarks.load(std::memory_order_relaxed) == 1;
    for (int32_t y = 0; y < 8; ++y) {
      for (int32_t x = 0; x < 8; ++x) {
        const int32_t v = session->BoardRead(x, y);
        drawnCells_[8 * y + x] = v;
        const bool empty = CellFromCode(v) == Cell::Empty;
        const bool legal = empty && (darken || mark) && session->Probe(CellCode(human), x, y);
        legalCells_[8 * y + x] = mark && legal;
        if (darken && empty) {
          tiles[8 * y + x] = legal ? boardsheet::kEmptyTile : boardsheet::kDarkTile;
        } else {
          tiles[8 * y + x] = boardsheet::CellTile(v);
        }
      }
    }
    session.reset();  // the engine is free again before any drawing
  } else {
    // The game thread is inside the engine (the computer searching): paint
    // the position as it stood after the last real change instead of waiting.
    const std::array<int32_t, 64> settled = engine_.SettledBoard();
    for (int i = 0; i < 64; ++i) {
      tiles[i] = boardsheet::CellTile(settled[i]);
      drawnCells_[i] = settled[i];
    }
  }
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      DrawTile(painter, boardsheet::CellOrigin(x, y), tiles[8 * y + x]);
    }
  }
}

void CCorvaneView::DrawCellsFromDisplayBoard(QPainter& painter) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int32_t v = game_.displayBoard[8 * y + x].load(std::memory_order_relaxed);
      drawnCells_[8 * y + x] = v;
      DrawTile(painter, boardsheet::CellOrigin(x, y), boardsheet::CellTile(v));
    }
  }
  // displayBoard still holds the position from before the move: the mover's
  // new stone is drawn on the current cell.
  const Cell mover = game_.sideToMove.load(std::memory_order_relaxed);
  const int x = game_.cursorX.load(std::memory_order_relaxed);
  const int y = game_.cursorY.load(std::memory_order_relaxed);
  if (mover != Cell::Empty && OnBoard(x, y)) {
    DrawTile(painter, boardsheet::CellOrigin(x, y), boardsheet::CellTile(CellCode(mover)));
  }
}

void CCorvaneView::DrawPastPosition(QPainter& painter) {
  legalCells_.fill(false);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int32_t v = game_.pastBoard[8 * y + x].load(std::memory_order_relaxed);
      drawnCells_[8 * y + x] = v;
      DrawTile(painter, boardsheet::CellOrigin(x, y), boardsheet::CellTile(v));
    }
  }
  const int32_t last = game_.pastLastMove.load(std::memory_order_relaxed);
  if (settings_.lastmove.load(std::memory_order_relaxed) == 1 && last >= 0) {
    DrawLastMoveMark(painter, last % 8, last / 8);
  }
  DrawPanelTexts(painter, game_.pastBlackCount.load(std::memory_order_relaxed),
                 game_.pastWhiteCount.load(std::memory_order_relaxed),
                 game_.pastSideToMove.load(std::memory_order_relaxed) == Cell::White);
  DrawDots(painter);
}

void CCorvaneView::DrawDarkCells(QPainter& painter) const {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      DrawTile(painter, boardsheet::CellOrigin(x, y), boardsheet::kDarkTile);
    }
  }
}

void CCorvaneView::DrawPanelTexts(QPainter& painter, int32_t black, int32_t white,
                                  bool whiteToMove) const {
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(kPanelColour);
  painter.setClipRect(QRect(0, 0, geometry::kImageWidth, geometry::kImageHeight));

  const Cell human = game_.humanColor.load(std::memory_order_relaxed);
  const QString player = QString::fromUtf8(game_.playerName, qstrnlen(game_.playerName, 32));
  const QString cpu = QString::fromUtf8(game_.cpuName, qstrnlen(game_.cpuName, 32));

  // Each side: its name, and below it its colour and its count.
  const auto drawSide = [&](int nameTop, int scoreTop, const QString& name, const QString& colour,
                            int32_t count) {
    DrawTextAt(painter, nameFont_, kTextColour, {geometry::kPanelNameLeft, nameTop}, name);
    DrawTextAt(painter, scoreFont_, kTextColour, {geometry::kPanelColourLeft, scoreTop}, colour);
    DrawTextAt(painter, scoreFont_, kTextColour, {geometry::kPanelCountLeft, scoreTop},
               QString::asprintf("%2d", count));
  };
  drawSide(geometry::kBlackNameTop, geometry::kBlackScoreTop, human == Cell::Black ? player : cpu,
           QStringLiteral("Black"), black);
  drawSide(geometry::kWhiteNameTop, geometry::kWhiteScoreTop, human == Cell::White ? player : cpu,
           QStringLiteral("White"), white);
  DrawTextAt(
      painter, nameFont_, kTurnMarkerColour,
      {geometry::kPanelMarkerLeft, whiteToMove ? geometry::kWhiteNameTop : geometry::kBlackNameTop},
      QStringLiteral("◇"));

  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setClipping(false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
}

void CCorvaneView::DrawDots(QPainter& painter) const {
  // Black pixels of the dot tile turn the board black, white ones leave it.
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  for (const QPoint& origin : boardsheet::kDotOrigins) {
    DrawTile(painter, origin, boardsheet::kDotTile);
  }
  painter.setCompositionMode(QPainter::CompositionMode_Source);
}

void CCorvaneView::DrawLastMoveMark(QPainter& painter, int x, int y) const {
  if (!OnBoard(x, y)) return;
  const QPoint origin = boardsheet::CellOrigin(x, y);
  const int inset = (geometry::kCellSize - kLastMoveMarkSize) / 2;
  painter.fillRect(
      QRect(origin.x() + inset, origin.y() + inset, kLastMoveMarkSize, kLastMoveMarkSize),
      kLastMoveColour);
}

void CCorvaneView::DrawLegalMarks(QPainter& painter) const {
  if (game_.displayMode.load(std::memory_order_relaxed) == 1) return;  // a flip under way
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kLegalMarkColour);
  for (int index = 0; index < 64; ++index) {
    if (!legalCells_[index]) continue;
    const QPoint origin = boardsheet::CellOrigin(index % 8, index / 8);
    const qreal centre = geometry::kCellSize / 2.0;
    painter.drawEllipse(QPointF(origin.x() + centre, origin.y() + centre), kLegalMarkDiameter / 2,
                        kLegalMarkDiameter / 2);
  }
  painter.restore();
}

void CCorvaneView::SetCandidateMarks(std::vector<CandidateMark> marks) {
  std::array<QString, 64> before;
  for (const CandidateMark& mark : candidateMarks_) {
    if (OnBoard(mark.x, mark.y)) before[8 * mark.y + mark.x] = mark.text;
  }
  candidateMarks_ = std::move(marks);
  update();
  // One event per cell that changed and no sentence: the values come one
  // by one while they are worked out, and the player reads them cell by
  // cell.
  for (int index = 0; index < 64; ++index) {
    if (CandidateText(index % 8, index / 8) == before[index]) continue;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
  }
}

QString CCorvaneView::CandidateText(int x, int y) const {
  for (const CandidateMark& mark : candidateMarks_) {
    if (mark.x == x && mark.y == y) return mark.text;
  }
  return {};
}

void CCorvaneView::DrawCandidateMarks(QPainter& painter) const {
  // Light digits on a dark plate, gold for the best: readable on the cell
  // colour and the cursor tile alike, and drawn in the picture's
  // coordinates, so every zoom and pixel density scales them with the board.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const CandidateMark& mark : candidateMarks_) {
    if (!OnBoard(mark.x, mark.y) || drawnCells_[8 * mark.y + mark.x] != 0) continue;
    const QPoint origin = boardsheet::CellOrigin(mark.x, mark.y);
    QFont font = candidateFont_;
    font.setPixelSize(mark.text.size() <= 3 ? 11 : 9);
    painter.setFont(font);
    const QRect plate(origin.x() + 2, origin.y() + 9, geometry::kCellSize - 4, 14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark.best ? kCandidateBestPlate : kCandidatePlate);
    painter.drawRoundedRect(plate, 3, 3);
    painter.setPen(mark.best ? kCandidateBestText : kCandidateText);
    painter.drawText(plate, Qt::AlignCenter, mark.text);
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
}

void CCorvaneView::DrawHintMark(QPainter& painter) const {
  if (!OnBoard(hintX_, hintY_)) return;
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  DrawTile(painter, boardsheet::CellOrigin(hintX_, hintY_), boardsheet::kCursorTile);
}
