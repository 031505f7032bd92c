// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The decisions of WindowPlacement.h carried out on windows, in the
// available area of the owner's screen. A window not shown yet has no
// decoration of its own to measure; it is taken to get the owner's.
namespace windowplacement {

// Moves `window` so that it is centred over the owner's window.
void CentreOver(QWidget* window, const QWidget* owner);

// Moves `window` beside the owner's window (see Beside).
void PutBeside(QWidget* window, const QWidget* owner);

}  // namespace windowplacement
