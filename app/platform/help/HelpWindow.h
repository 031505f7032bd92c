// SPDX-License-Identifier: MIT
#pragma once

#include <QTextBrowser>
#include <QUrl>

// The program's help: a window of its own over the help document compiled
// into the program, in the program's language (Japanese, or English under an
// English locale). One per main window; closed when it goes.
class HelpWindow : public QTextBrowser {
  Q_OBJECT

 public:
  // The document's address inside the program's resources, in the language
  // of the installed translation.
  static QUrl DocumentUrl();

  explicit HelpWindow(QWidget* owner = nullptr);

  // Opens the window at its table of contents and brings it to the front.
  void ShowTopics();
  // Closes the window if it is open.
  void CloseHelp();
};
