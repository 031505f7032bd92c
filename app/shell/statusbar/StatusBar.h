#pragma once

#include <QStatusBar>
#include <QString>
#include <array>
#include <cstdint>
#include <string>

class QLabel;

// The main window's bottom line: four panes (whose turn it is, short
// messages, the stone counts, the match and its level), no size grip. The
// bar owns no text of its own; each pane keeps what was last written to it.
class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  static constexpr int32_t kPaneCount = 4;

  explicit StatusBar(QWidget* parent = nullptr);

  // Divides the bar into the four panes from its width W at this moment:
  // right edges W - 350, W - 200, W - 110 and the bar's right edge (the last
  // pane keeps running to the right edge when the bar is resized later).
  void DividePanes();

  // Puts `utf8` into pane 0-3 and returns 0; -1 for a pane outside 0-3
  // (nothing changes). From another thread the call waits until the window
  // thread has carried it out, so the pane shows the text when it returns.
  // The other panes are not touched.
  int32_t SetStatusText(int32_t pane, const std::string& utf8);

  // The text of pane 0-3; empty for any other pane.
  QString PaneText(int32_t pane) const;

  // The right edge of pane 0-3 in the bar's coordinates as divided (the last
  // pane: the bar's current right edge); -1 for any other pane.
  int PaneRightEdge(int32_t pane) const;

  // Repaints the whole bar before returning. Either thread.
  void RepaintNow();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOutPanes();

  std::array<QLabel*, kPaneCount> panes_{};
  std::array<int, kPaneCount - 1> rightEdges_{};
};
