// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

class CGame;
class EngineBinding;
class KeyboardInput;
class PointerInput;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QTimer;
class SpokenNotice;
struct GameSettings;

// The board view: the 8x8 board with its wooden frame and labels, the stones,
// the cursor and the side panel with the names, counts and turn marker.
//
// Every paint composes the whole 512x320 picture afresh into one off-screen
// board image from the board sheet and copies that image to the widget in
// one operation; the background is never erased, so the flip animation does
// not flicker. On a screen of higher pixel density the picture is composed
// at the screen's device pixel ratio from the sheet drawn at that resolution
// (see BoardSheet.h), still in the 512x320 coordinates that the pointer uses.
// The engine is reached only through EngineBinding: a paint that finds the
// engine busy (the game thread searching) paints the settled board instead of
// waiting for it.
class CCorvaneView : public QWidget {
  Q_OBJECT

 public:
  CCorvaneView(CGame& game, EngineBinding& engine, const GameSettings& settings,
               QWidget* parent = nullptr);
  ~CCorvaneView() override;

  // Paints the whole view and returns only after the paint. From the window
  // thread it repaints directly; from any other thread it hands the repaint
  // to the window thread and waits for it.
  void RepaintNow();

  // Left-button presses and pointer moves (mouse tracking is on) are handed
  // to `input` in the view's client coordinates. Null detaches it.
  void SetPointerInput(PointerInput* input);

  // The board's keys (arrows, a-h with 1-8, Return and Space) are handed to
  // `input`; the view takes the keyboard focus. Null detaches it.
  void SetKeyboardInput(KeyboardInput* input);

  // Where the board image sits in the view's client area; (0, 0) by default.
  void SetImageOrigin(int x, int y);
  // The picture's enlargement in percent (BoardZoom.h): the view takes the
  // picture's size times the zoom and paints it composed at that density.
  void SetZoom(int32_t zoom);
  int32_t Zoom() const { return zoom_; }
  // The view's size at a zoom.
  static QSize SizeAt(int32_t zoom);
  // The point of the 512x320 picture under a point of the view's client area.
  QPoint PicturePoint(QPointF viewPoint) const;
  // The rectangle of the view's client area that shows a rectangle of the
  // picture.
  QRect ViewRect(const QRect& pictureRect) const;
  QPoint ImageOrigin() const { return {originX_, originY_}; }

  // What the board shows, for its accessible description.
  const CGame& game() const { return game_; }
  EngineBinding& engine() const { return engine_; }

  // The cell screen readers have as the current one: the keyboard cursor
  // (KeyboardInput::Cursor), else the game's current cell; 8y + x, or -1
  // when it is off the board.
  int CurrentCellIndex() const;
  // Tells screen readers that the current cell is now the focused cell.
  void NotifyCurrentCellMoved();
  // The computer's stone at (x, y) is on the board. With the setting
  // followreply on, the keyboard cursor moves there and screen readers are
  // told that cell has the focus just before the next announcement;
  // otherwise nothing happens. Any thread; from another thread it is
  // handed to the window thread without waiting.
  void FollowComputerMove(int x, int y);
  // Gives the board the keyboard focus again (after a box closed) and tells
  // screen readers that the current cell has it.
  void ReturnFocusToBoard();

  // What the board's accessible cells do for a screen reader: play a cell as
  // a click would, or make it the current cell and give the board the
  // keyboard focus. Window thread.
  void PlayCellFromAccessibility(int x, int y);
  void FocusCellFromAccessibility(int x, int y);
  // Whether the human may play cell (x, y) now: the human is to move and the
  // routine accepts it. Window thread.
  bool HumanMayPlay(int x, int y) const;

  // One sentence for screen readers about what just happened in the game,
  // said through the spoken notice (SpokenNotice.h), so a screen reader
  // speaks it wherever the player is. Any thread; from another thread it
  // is handed to the window thread without waiting.
  void Announce(const QString& text);
  QString Announcement() const { return announcement_; }
  // Where the announcements are said; null (the default) keeps them
  // unsaid. The notice must outlive the view or be detached first.
  void SetSpokenNotice(SpokenNotice* notice) { spokenNotice_ = notice; }

  // Composes the 512x320 picture exactly as a paint on a screen of device
  // pixel ratio 1 does and returns a copy. Window thread only (it reads the
  // engine the way a paint does).
  QImage ComposeBoardImage();
  // The same at device pixel ratio `ratio`: 512 x 320 times the ratio in
  // pixels, its devicePixelRatio() the ratio, as a paint on such a screen
  // composes it.
  QImage ComposeBoardImage(qreal ratio);

  // Marks cell (x, y) for a moment (the routine's hint). Window thread.
  void ShowHintMark(int x, int y);
  // Plays the human's move at the cell as a click on it does (the same
  // checks and messages).
  void PlayCell(int32_t x, int32_t y);
  bool HintMarkShown() const { return hintX_ >= 0; }

  // The values of the human's legal cells (the 検討 menu), drawn in small
  // digits on those cells while they are empty; the best ones stand out.
  // An empty list draws nothing. Each cell whose value came, changed or
  // went tells screen readers its new description (which carries the
  // value).
  // Window thread.
  struct CandidateMark {
    int x = 0;
    int y = 0;
    QString text;
    bool best = false;
  };
  void SetCandidateMarks(std::vector<CandidateMark> marks);
  const std::vector<CandidateMark>& CandidateMarks() const { return candidateMarks_; }
  // The value shown on cell (x, y), empty where there is none.
  QString CandidateText(int x, int y) const;

  // The panel's two fonts as resolved on this system (name and turn marker;
  // "Black"/"White" and the counts), so tests can render text the same way.
  const QFont& NameFont() const { return nameFont_; }
  const QFont& ScoreFont() const { return scoreFont_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void Compose(qreal ratio);
  // Makes the board image and the sheet fit a screen of `ratio`.
  void PrepareFor(qreal ratio);
  // Copies `tile` of the 1x layout from the sheet to `at` in the picture.
  void DrawTile(QPainter& painter, QPoint at, const QRect& tile) const;
  void DrawFrame(QPainter& painter) const;
  void DrawCellsFromEngine(QPainter& painter);
  void DrawCellsFromDisplayBoard(QPainter& painter);
  // A past position of the record (CGame::pastMoves), without the marks
  // that belong to the game as it stands.
  void DrawPastPosition(QPainter& painter);
  void DrawDarkCells(QPainter& painter) const;
  // The names, the counts and the turn marker of the position drawn.
  void DrawPanelTexts(QPainter& painter, int32_t black, int32_t white, bool whiteToMove) const;
  void DrawDots(QPainter& painter) const;
  void DrawLastMoveMark(QPainter& painter, int x, int y) const;
  void DrawLegalMarks(QPainter& painter) const;
  void DrawHintMark(QPainter& painter) const;
  void DrawCursor(QPainter& painter) const;
  // Tells screen readers the name of every cell that changed since the last
  // time.
  void NotifyChangedCellNames();
  // The focus event of the current cell, when it is on the board.
  void TellFocusedCell();
  void DrawCandidateMarks(QPainter& painter) const;

  CGame& game_;
  EngineBinding& engine_;
  const GameSettings& settings_;
  // The sheet of the ratio the board image is composed at, and its scale.
  QImage boardSheet_;
  int sheetScale_ = 1;
  QImage boardImage_;
  QFont nameFont_;
  QFont scoreFont_;
  PointerInput* pointerInput_ = nullptr;
  KeyboardInput* keyboardInput_ = nullptr;
  // The cells as the last composition drew them (0 empty, 1 black, 2 white).
  std::array<int32_t, 64> drawnCells_{};
  // The cells the human may play on, as the last composition probed them
  // (only while legal marks are on and it is the human's turn).
  std::array<bool, 64> legalCells_{};
  int32_t zoom_ = 100;
  int originX_ = 0;
  int originY_ = 0;
  int hintX_ = -1;
  int hintY_ = -1;
  QTimer* hintTimer_ = nullptr;
  // The cells as their accessible names last told them.
  std::array<int32_t, 64> namedCells_{};
  QString announcement_;
  SpokenNotice* spokenNotice_ = nullptr;
  // The keyboard cursor followed the computer; its focus event is due.
  bool followPending_ = false;
  std::vector<CandidateMark> candidateMarks_;
  QFont candidateFont_;
};
