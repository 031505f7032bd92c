#pragma once

#include <QTextBrowser>

// The program's help: a window of its own over the Japanese help document
// compiled into the program. One per main window; closed when it goes.
class HelpWindow : public QTextBrowser {
  Q_OBJECT

 public:
  // The document's address inside the program's resources.
  static const char* const kDocumentUrl;

  explicit HelpWindow(QWidget* owner = nullptr);

  // Opens the window at its table of contents and brings it to the front.
  void ShowTopics();
  // Closes the window if it is open.
  void CloseHelp();
};
