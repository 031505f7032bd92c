#include "StatusBar.h"

#include <QFont>
#include <QLabel>
#include <QMetaObject>
#include <QResizeEvent>
#include <QThread>
#include <algorithm>

namespace {

// Distances of the first three panes' right edges from the bar's width.
constexpr int kRightEdgeOffsets[StatusBar::kPaneCount - 1] = {350, 200, 110};

bool ValidPane(StatusPane pane) {
  const auto index = static_cast<int32_t>(pane);
  return index >= 0 && index < StatusBar::kPaneCount;
}

std::size_t Index(StatusPane pane) {
  return static_cast<std::size_t>(pane);
}

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("statusBar"));
  setSizeGripEnabled(false);
  // The panes' widths are fixed in pixels (the match pane is 110 wide), so
  // their texts get a compact 12-pixel face, as a status line has.
  QFont paneFont = font();
  paneFont.setPixelSize(12);
  setFont(paneFont);
  for (int i = 0; i < kPaneCount; ++i) {
    // Plain children placed by hand, not through QStatusBar's own layout,
    // so the panes keep the right edges they were divided at.
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("statusPane%1").arg(i));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    label->setIndent(1);
    panes_[i] = label;
  }
  setMinimumHeight(panes_[0]->sizeHint().height() + 4);
  DividePanes();
}

void StatusBar::DividePanes() {
  const int w = width();
  for (int i = 0; i < kPaneCount - 1; ++i) rightEdges_[i] = w - kRightEdgeOffsets[i];
  LayOutPanes();
}

void StatusBar::LayOutPanes() {
  const int top = 2;
  const int height = std::max(this->height() - 3, 0);
  int left = 0;
  for (int i = 0; i < kPaneCount; ++i) {
    const int right = i < kPaneCount - 1 ? rightEdges_[i] : width();
    // A bar narrower than 350 pixels squeezes the left panes to nothing
    // instead of giving them negative widths.
    const int clippedRight = std::clamp(right, left, std::max(width(), left));
    panes_[i]->setGeometry(left, top, clippedRight - left, height);
    left = clippedRight + (i < kPaneCount - 1 ? 2 : 0);
    left = std::min(left, std::max(width(), 0));
  }
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  LayOutPanes();
}

int32_t StatusBar::SetStatusText(StatusPane pane, const std::string& utf8) {
  if (!ValidPane(pane)) return -1;
  const QString text = QString::fromStdString(utf8);
  QLabel* label = panes_[Index(pane)];
  if (QThread::currentThread() == thread()) {
    label->setText(text);
  } else {
    QMetaObject::invokeMethod(
        label, [label, text] { label->setText(text); }, Qt::BlockingQueuedConnection);
  }
  return 0;
}

QString StatusBar::PaneText(StatusPane pane) const {
  return ValidPane(pane) ? panes_[Index(pane)]->text() : QString();
}

int StatusBar::PaneRightEdge(StatusPane pane) const {
  if (!ValidPane(pane)) return -1;
  return Index(pane) < rightEdges_.size() ? rightEdges_[Index(pane)] : width();
}

void StatusBar::RepaintNow() {
  if (QThread::currentThread() == thread()) {
    repaint();
    return;
  }
  QMetaObject::invokeMethod(
      this, [this] { repaint(); }, Qt::BlockingQueuedConnection);
}
