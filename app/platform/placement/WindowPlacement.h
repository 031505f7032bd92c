// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window opens, decided from the frames of the windows involved and
// the screen's available area (all in screen coordinates, frames with the
// window manager's decoration). Each answer is the top-left corner of the
// new window's frame, and the frame lies inside the available area whenever
// it is small enough to; one larger than the area keeps its top-left corner
// inside it.
namespace windowplacement {

// The corner of `frame` moved the least that brings it inside `available`.
QPoint KeptInside(const QRect& frame, const QRect& available);

// A frame of `size` centred over the `owner` frame (a dialog or a box over
// the main window), then kept inside `available`.
QPoint CentredOver(const QSize& size, const QRect& owner, const QRect& available);

// A frame of `size` beside the `owner` frame, level with its top: right of
// it when there is room, else left of it, else overlapping it from the side
// with more room, flush with that edge of the available area.
QPoint Beside(const QSize& size, const QRect& owner, const QRect& available);

}  // namespace windowplacement
