// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>

#include "game/StatusPane.h"

class QLabel;

// The main window's bottom line: four panes (whose turn it is, short
// messages, the stone counts, the match and its level), no size grip. The
// bar owns no text of its own; each pane keeps what was last written to it.
//
// Every text is shown whole when it can be: a pane's font is made smaller
// when the text would not fit its width, and only a text too long even for
// the smallest font is cut with an ellipsis (its whole text then shows as
// the pane's tool tip).
class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  static constexpr int32_t kPaneCount = kStatusPaneCount;

  explicit StatusBar(QWidget* parent = nullptr);

  // Divides the bar into the four panes from its width W at this moment:
  // right edges W - 350, W - 200, W - 110 and the bar's right edge (the last
  // pane keeps running to the right edge when the bar is resized later).
  // Under an enlargement (SetZoom) the distances and the texts are enlarged
  // as much as the board.
  void DividePanes();

  // The enlargement of the board in percent (view/BoardZoom.h): the panes'
  // texts and the bar's height follow it. Divide the panes again once the
  // bar has its new width.
  void SetZoom(int32_t zoom);
  int32_t Zoom() const { return zoom_; }
  // The bar's height at a zoom.
  int HeightAt(int32_t zoom) const;

  // Puts `utf8` into the pane and returns 0; -1 for a value that names no
  // pane (nothing changes). From another thread the call waits until the window
  // thread has carried it out, so the pane shows the text when it returns.
  // The other panes are not touched.
  int32_t SetStatusText(StatusPane pane, const std::string& utf8);

  // The text of the pane as written (also when cut on screen); empty for
  // a value that names no pane.
  QString PaneText(StatusPane pane) const;
  // A note shown as the pane's tool tip (after the whole text when that is
  // cut on screen), e.g. which routine plays the match.
  void SetPaneNote(StatusPane pane, const QString& note);
  QString PaneToolTip(StatusPane pane) const;

  // Gives the pane one font that fits every one of `texts` (the largest, up
  // to the bar's own, at which the widest of them fits), so a pane whose
  // text keeps changing, the stone counts, keeps one size throughout.
  void FitPaneToTexts(StatusPane pane, const QStringList& texts);

  // The smallest font size a pane's text is shrunk to, in pixels.
  static constexpr int kSmallestPixelSize = 8;

  // The right edge of the pane in the bar's coordinates as divided (the last
  // pane: the bar's current right edge); -1 for a value that names no pane.
  int PaneRightEdge(StatusPane pane) const;

  // Repaints the whole bar before returning. Either thread.
  void RepaintNow();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOutPanes();
  // The panes' own font at a zoom.
  QFont PaneFontAt(int32_t zoom) const;
  // The room for text in a pane: its width inside the frame and indent.
  int TextRoom(std::size_t pane) const;
  // The pane's base font: the bar's, or the one fitted to its texts.
  void FitBaseFont(std::size_t pane);
  // Puts texts_[pane] into its label in the largest font that fits.
  void ShowFitted(std::size_t pane);

  std::array<QLabel*, kPaneCount> panes_{};
  std::array<QString, kPaneCount> texts_{};
  std::array<QString, kPaneCount> notes_{};
  std::array<QStringList, kPaneCount> fitTexts_{};
  std::array<QFont, kPaneCount> baseFonts_{};
  std::array<int, kPaneCount - 1> rightEdges_{};
  int32_t zoom_ = 100;
};
