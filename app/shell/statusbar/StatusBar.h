#pragma once

#include <QStatusBar>
#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "StatusPane.h"

class QLabel;

// The main window's bottom line: four panes (whose turn it is, short
// messages, the stone counts, the match and its level), no size grip. The
// bar owns no text of its own; each pane keeps what was last written to it.
class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  static constexpr int32_t kPaneCount = kStatusPaneCount;

  explicit StatusBar(QWidget* parent = nullptr);

  // Divides the bar into the four panes from its width W at this moment:
  // right edges W - 350, W - 200, W - 110 and the bar's right edge (the last
  // pane keeps running to the right edge when the bar is resized later).
  void DividePanes();

  // Puts `utf8` into the pane and returns 0; -1 for a value that names no
  // pane (nothing changes). From another thread the call waits until the window
  // thread has carried it out, so the pane shows the text when it returns.
  // The other panes are not touched.
  int32_t SetStatusText(StatusPane pane, const std::string& utf8);

  // The text of the pane; empty for a value that names no pane.
  QString PaneText(StatusPane pane) const;

  // The right edge of the pane in the bar's coordinates as divided (the last
  // pane: the bar's current right edge); -1 for a value that names no pane.
  int PaneRightEdge(StatusPane pane) const;

  // Repaints the whole bar before returning. Either thread.
  void RepaintNow();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOutPanes();

  std::array<QLabel*, kPaneCount> panes_{};
  std::array<int, kPaneCount - 1> rightEdges_{};
};
