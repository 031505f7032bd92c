// SPDX-License-Identifier: MIT
// Its part in a move and which thread runs it: docs/architecture.md.
#include "shell/statusbar/StatusBar.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMetaObject>
#include <QResizeEvent>
#include <QThread>
#include <algorithm>

#include "view/BoardZoom.h"

namespace {

// Distances of the first three panes' right edges from the bar's width.
constexpr int kRightEdgeOffsets[StatusBar::kPaneCount - 1] = {350, 200, 110};
// The panes' widths are fixed in pixels (the match pane is 110 wide), so
// their texts get a compact face of this size, as a status line has.
constexpr int kPanePixelSize = 12;

bool ValidPane(StatusPane pane) {
  const auto index = static_cast<int32_t>(pane);
  return index >= 0 && index < StatusBar::kPaneCount;
}

std::size_t Index(StatusPane pane) {
  return static_cast<std::size_t>(pane);
}

QFont WithPixelSize(QFont font, int pixelSize) {
  font.setPixelSize(pixelSize);
  return font;
}

void MakePane(QLabel& label) {
  label.setFrameShape(QFrame::Panel);
  label.setFrameShadow(QFrame::Sunken);
  label.setTextFormat(Qt::PlainText);
  label.setMargin(0);
  label.setIndent(1);
}

bool AllFit(const QFont& font, const QStringList& texts, int room) {
  const QFontMetrics metrics(font);
  for (const QString& text : texts) {
    if (metrics.horizontalAdvance(text) > room) return false;
  }
  return true;
}

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("statusBar"));
  setSizeGripEnabled(false);
  for (int i = 0; i < kPaneCount; ++i) {
    // Plain children placed by hand, not through QStatusBar's own layout,
    // so the panes keep the right edges they were divided at.
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("statusPane%1").arg(i));
    MakePane(*label);
    panes_[i] = label;
  }
  SetZoom(boardzoom::kDefault);
}

QFont StatusBar::PaneFontAt(int32_t zoom) const {
  return WithPixelSize(font(), boardzoom::ToView(kPanePixelSize, zoom));
}

int StatusBar::HeightAt(int32_t zoom) const {
  // An empty pane in the font of that zoom, with room above and below.
  QLabel pane;
  MakePane(pane);
  pane.setFont(PaneFontAt(zoom));
  return std::max(sizeHint().height(), pane.sizeHint().height() + 4);
}

void StatusBar::SetZoom(int32_t zoom) {
  zoom_ = zoom;
  setFont(PaneFontAt(zoom));
  setMinimumHeight(HeightAt(zoom));
  DividePanes();
}

void StatusBar::DividePanes() {
  const int w = width();
  for (int i = 0; i < kPaneCount - 1; ++i) {
    rightEdges_[i] = w - boardzoom::ToView(kRightEdgeOffsets[i], zoom_);
  }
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
  // The room of each pane may have changed: fit its texts anew.
  for (std::size_t i = 0; i < panes_.size(); ++i) {
    FitBaseFont(i);
    ShowFitted(i);
  }
}

int StatusBar::TextRoom(std::size_t pane) const {
  const QLabel* label = panes_[pane];
  return std::max(label->contentsRect().width() - 2 * label->margin() - label->indent(), 0);
}

void StatusBar::FitBaseFont(std::size_t pane) {
  baseFonts_[pane] = font();
  if (fitTexts_[pane].isEmpty()) return;
  const int room = TextRoom(pane);
  for (int size = font().pixelSize(); size > kSmallestPixelSize; --size) {
    baseFonts_[pane] = WithPixelSize(font(), size);
    if (AllFit(baseFonts_[pane], fitTexts_[pane], room)) return;
  }
  baseFonts_[pane] = WithPixelSize(font(), kSmallestPixelSize);
}

void StatusBar::ShowFitted(std::size_t pane) {
  QLabel* label = panes_[pane];
  const QString& text = texts_[pane];
  const int room = TextRoom(pane);
  QFont fitted = baseFonts_[pane];
  while (fitted.pixelSize() > kSmallestPixelSize &&
         QFontMetrics(fitted).horizontalAdvance(text) > room) {
    fitted.setPixelSize(fitted.pixelSize() - 1);
  }
  label->setFont(fitted);
  const QFontMetrics metrics(fitted);
  const QString& note = notes_[pane];
  if (metrics.horizontalAdvance(text) <= room) {
    label->setText(text);
    label->setToolTip(note);
  } else {
    label->setText(metrics.elidedText(text, Qt::ElideRight, room));
    label->setToolTip(note.isEmpty() ? text : text + QLatin1Char('\n') + note);
  }
}

void StatusBar::SetPaneNote(StatusPane pane, const QString& note) {
  if (!ValidPane(pane)) return;
  notes_[Index(pane)] = note;
  ShowFitted(Index(pane));
}

QString StatusBar::PaneToolTip(StatusPane pane) const {
  return ValidPane(pane) ? panes_[Index(pane)]->toolTip() : QString();
}

void StatusBar::FitPaneToTexts(StatusPane pane, const QStringList& texts) {
  if (!ValidPane(pane)) return;
  fitTexts_[Index(pane)] = texts;
  FitBaseFont(Index(pane));
  ShowFitted(Index(pane));
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  LayOutPanes();
}

int32_t StatusBar::SetStatusText(StatusPane pane, const std::string& utf8) {
  if (!ValidPane(pane)) return -1;
  const QString text = QString::fromStdString(utf8);
  if (QThread::currentThread() == thread()) {
    texts_[Index(pane)] = text;
    ShowFitted(Index(pane));
  } else {
    QMetaObject::invokeMethod(
        this,
        [this, pane, text] {
          texts_[Index(pane)] = text;
          ShowFitted(Index(pane));
        },
        Qt::BlockingQueuedConnection);
  }
  return 0;
}

QString StatusBar::PaneText(StatusPane pane) const {
  return ValidPane(pane) ? texts_[Index(pane)] : QString();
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
