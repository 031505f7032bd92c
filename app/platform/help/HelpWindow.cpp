#include "HelpWindow.h"

#include <QUrl>

const char* const HelpWindow::kDocumentUrl = "qrc:/valdora/help/index.html";

// The help document lives in this static library; its resources need an
// explicit start since nothing else refers to them. Q_INIT_RESOURCE declares
// a global function, so this stays outside any namespace.
static void InitHelpResources() {
  Q_INIT_RESOURCE(help);
}

HelpWindow::HelpWindow(QWidget* owner) : QTextBrowser(owner) {
  InitHelpResources();
  // A window of its own that stays above the main window without blocking it.
  setWindowFlags(Qt::Window);
  setWindowTitle(QStringLiteral("Valdora ヘルプ"));
  setOpenExternalLinks(false);
  resize(560, 480);
}

void HelpWindow::ShowTopics() {
  setSource(QUrl(QString::fromLatin1(kDocumentUrl)));
  show();
  raise();
  activateWindow();
}

void HelpWindow::CloseHelp() {
  close();
}
