#include "CCorvaneView.h"

#include <QFontMetrics>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <array>

#include "BoardFonts.h"
#include "BoardSheet.h"
#include "CGame.h"
#include "EngineBinding.h"
#include "GameSettings.h"
#include "PointerInput.h"

CCorvaneView* CCorvaneView::boardView = nullptr;

namespace {

using boardsheet::FramePiece;

constexpr int kCursorModeDarkening = 3;
const QColor kPanelColour(0, 0, 0);
const QColor kTextColour(255, 255, 255);
const QColor kTurnMarkerColour(255, 192, 128);

bool OnBoard(int x, int y) {
  return x >= 0 && x < 8 && y >= 0 && y < 8;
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
      boardSheet_(boardsheet::SheetImage()),
      boardImage_(kImageWidth, kImageHeight, QImage::Format_RGB32) {
  RegisterBoardFontSubstitutions();
  nameFont_ = CellHeightFont(QStringLiteral("ＭＳ Ｐゴシック"), 16, QFont::Bold, QFont::SansSerif);
  scoreFont_ = CellHeightFont(QStringLiteral("Times New Roman"), 20, QFont::Black, QFont::Serif);

  setFixedSize(kImageWidth, kImageHeight);
  // Every paint covers the whole picture: no erase, so no flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  setMouseTracking(true);
  boardView = this;
}

CCorvaneView::~CCorvaneView() {
  if (boardView == this) boardView = nullptr;
}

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

void CCorvaneView::SetImageOrigin(int x, int y) {
  originX_ = x;
  originY_ = y;
  if (pointerInput_ != nullptr) pointerInput_->SetImageOrigin(x, y);
}

QImage CCorvaneView::ComposeBoardImage() {
  Compose();
  return boardImage_.copy();
}

void CCorvaneView::paintEvent(QPaintEvent* /*event*/) {
  Compose();
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(originX_, originY_), boardImage_);
}

void CCorvaneView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pointerInput_ == nullptr) return;
  const QPoint p = event->position().toPoint();
  pointerInput_->OnLeftButtonDown(p.x(), p.y());
}

void CCorvaneView::mouseMoveEvent(QMouseEvent* event) {
  if (pointerInput_ == nullptr) return;
  const QPoint p = event->position().toPoint();
  pointerInput_->OnPointerMove(p.x(), p.y());
}

void CCorvaneView::Compose() {
  QPainter painter(&boardImage_);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(boardsheet::kPanelRect, kPanelColour);
  DrawFrame(painter);

  if (game_.engineReady.load(std::memory_order_relaxed) == 1) {
    if (game_.displayMode.load(std::memory_order_relaxed) == 1) {
      DrawCellsFromDisplayBoard(painter);
    } else {
      DrawCellsFromEngine(painter);
    }
    DrawPanelTexts(painter);
    if (game_.cursorShown.load(std::memory_order_relaxed) == 1) {
      const int x = game_.cursorX.load(std::memory_order_relaxed);
      const int y = game_.cursorY.load(std::memory_order_relaxed);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      if (OnBoard(x, y)) {
        painter.drawImage(boardsheet::CellOrigin(x, y), boardSheet_, boardsheet::kCursorTile);
      }
    }
    DrawDots(painter);
  } else {
    DrawDarkCells(painter);
  }
}

void CCorvaneView::DrawFrame(QPainter& painter) const {
  auto piece = [&](FramePiece which, int left, int top) {
    painter.drawImage(QPoint(left, top), boardSheet_, boardsheet::FrameTile(which));
  };
  piece(FramePiece::TopLeft, 0, 0);
  piece(FramePiece::TopRight, 288, 0);
  piece(FramePiece::BottomLeft, 0, 288);
  piece(FramePiece::BottomRight, 288, 288);
  for (int p = 32; p <= 256; p += 32) piece(FramePiece::Left, 0, p);
  for (int p = 32; p <= 256; p += 32) piece(FramePiece::Right, 288, p);
  for (int p = 32; p <= 256; p += 32) piece(FramePiece::Top, p, 0);
  for (int p = 32; p <= 256; p += 32) piece(FramePiece::Bottom, p, 288);
  for (int i = 0; i < 8; ++i) {
    painter.drawImage(boardsheet::ColumnLabelOrigin(i), boardSheet_,
                      boardsheet::ColumnLabelTile(i));
  }
  for (int i = 0; i < 8; ++i) {
    painter.drawImage(boardsheet::RowLabelOrigin(i), boardSheet_, boardsheet::RowLabelTile(i));
  }
}

void CCorvaneView::DrawCellsFromEngine(QPainter& painter) {
  std::array<QRect, 64> tiles;
  std::optional<EngineBinding::Session> session = engine_.TryLock();
  if (session) {
    const int32_t human = game_.humanColor.load(std::memory_order_relaxed);
    const bool darken = settings_.cursor.load(std::memory_order_relaxed) == kCursorModeDarkening &&
                        game_.sideToMove.load(std::memory_order_relaxed) == human;
    for (int32_t y = 0; y < 8; ++y) {
      for (int32_t x = 0; x < 8; ++x) {
        const int32_t v = session->BoardRead(x, y);
        if (darken && v == 0) {
          tiles[8 * y + x] =
              session->Probe(human, x, y) ? boardsheet::kEmptyTile : boardsheet::kDarkTile;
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
    for (int i = 0; i < 64; ++i) tiles[i] = boardsheet::CellTile(settled[i]);
  }
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      painter.drawImage(boardsheet::CellOrigin(x, y), boardSheet_, tiles[8 * y + x]);
    }
  }
}

void CCorvaneView::DrawCellsFromDisplayBoard(QPainter& painter) const {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int32_t v = game_.displayBoard[8 * y + x].load(std::memory_order_relaxed);
      painter.drawImage(boardsheet::CellOrigin(x, y), boardSheet_, boardsheet::CellTile(v));
    }
  }
  // displayBoard still holds the position from before the move: the mover's
  // new stone is drawn on the current cell.
  const int32_t mover = game_.sideToMove.load(std::memory_order_relaxed);
  const int x = game_.cursorX.load(std::memory_order_relaxed);
  const int y = game_.cursorY.load(std::memory_order_relaxed);
  if ((mover == boardsheet::kBlack || mover == boardsheet::kWhite) && OnBoard(x, y)) {
    painter.drawImage(boardsheet::CellOrigin(x, y), boardSheet_, boardsheet::CellTile(mover));
  }
}

void CCorvaneView::DrawDarkCells(QPainter& painter) const {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      painter.drawImage(boardsheet::CellOrigin(x, y), boardSheet_, boardsheet::kDarkTile);
    }
  }
}

void CCorvaneView::DrawPanelTexts(QPainter& painter) const {
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(kPanelColour);
  painter.setClipRect(QRect(0, 0, kImageWidth, kImageHeight));

  const int32_t human = game_.humanColor.load(std::memory_order_relaxed);
  const QString player = QString::fromUtf8(game_.playerName, qstrnlen(game_.playerName, 32));
  const QString cpu = QString::fromUtf8(game_.cpuName, qstrnlen(game_.cpuName, 32));
  const int32_t black = game_.blackCount.load(std::memory_order_relaxed);
  const int32_t white = game_.whiteCount.load(std::memory_order_relaxed);

  DrawTextAt(painter, nameFont_, kTextColour, {352, 32}, human == 1 ? player : cpu);
  DrawTextAt(painter, scoreFont_, kTextColour, {368, 52}, QStringLiteral("Black"));
  DrawTextAt(painter, scoreFont_, kTextColour, {432, 52}, QString::asprintf("%2d", black));
  DrawTextAt(painter, nameFont_, kTextColour, {352, 92}, human == 2 ? player : cpu);
  DrawTextAt(painter, scoreFont_, kTextColour, {368, 112}, QStringLiteral("White"));
  DrawTextAt(painter, scoreFont_, kTextColour, {432, 112}, QString::asprintf("%2d", white));
  const bool whiteToMove = game_.sideToMove.load(std::memory_order_relaxed) == 2;
  DrawTextAt(painter, nameFont_, kTurnMarkerColour, whiteToMove ? QPoint(328, 92) : QPoint(328, 32),
             QStringLiteral("◇"));

  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setClipping(false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
}

void CCorvaneView::DrawDots(QPainter& painter) const {
  // Black pixels of the dot tile turn the board black, white ones leave it.
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  for (const QPoint& origin : boardsheet::kDotOrigins) {
    painter.drawImage(origin, boardSheet_, boardsheet::kDotTile);
  }
  painter.setCompositionMode(QPainter::CompositionMode_Source);
}
