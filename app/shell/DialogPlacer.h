// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

// Opens every dialog and message box that the main window owns (its own,
// the board's, those of the menus' commands) centred over the main window
// and inside the screen's available area, wherever the main window is.
// Qt's own placement guesses the decoration and leaves windows that are not
// dialogs where they fall; this one measures the main window as it is.
class DialogPlacer : public QObject {
  Q_OBJECT

 public:
  // Watches the application's windows from now on; owned by `mainFrame`.
  explicit DialogPlacer(QWidget* mainFrame);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* mainFrame_;
};
