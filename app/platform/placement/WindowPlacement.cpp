// SPDX-License-Identifier: MIT
#include "platform/placement/WindowPlacement.h"

#include <algorithm>

namespace windowplacement {

namespace {

// The start of a span of `length` inside [low, low + room), moved the least
// from `start`; the low end wins when the span is longer than the room.
int Inside(int start, int length, int low, int room) {
  return std::max(low, std::min(start, low + room - length));
}

// Half a difference, rounded down also when it is negative: an odd one
// leans up and left, whichever window is the larger.
int HalfDown(int difference) {
  return difference >= 0 ? difference / 2 : -((-difference + 1) / 2);
}

}  // namespace

QPoint KeptInside(const QRect& frame, const QRect& available) {
  return {Inside(frame.left(), frame.width(), available.left(), available.width()),
          Inside(frame.top(), frame.height(), available.top(), available.height())};
}

QPoint CentredOver(const QSize& size, const QRect& owner, const QRect& available) {
  const QPoint centred(owner.left() + HalfDown(owner.width() - size.width()),
                       owner.top() + HalfDown(owner.height() - size.height()));
  return KeptInside(QRect(centred, size), available);
}

QPoint Beside(const QSize& size, const QRect& owner, const QRect& available) {
  const int roomRight = available.left() + available.width() - (owner.left() + owner.width());
  const int roomLeft = owner.left() - available.left();
  int x = 0;
  if (size.width() <= roomRight) {
    x = owner.left() + owner.width();
  } else if (size.width() <= roomLeft) {
    x = owner.left() - size.width();
  } else if (roomRight >= roomLeft) {
    x = available.left() + available.width() - size.width();
  } else {
    x = available.left();
  }
  return KeptInside(QRect(QPoint(x, owner.top()), size), available);
}

}  // namespace windowplacement
