#include "CCorvaneApp.h"

#include <QMessageBox>

#include "ApplicationLook.h"
#include "CAboutDlg.h"
#include "CConfig.h"
#include "CCorvaneDoc.h"
#include "CMainFrame.h"

CCorvaneApp::CCorvaneApp(int& argc, char** argv) : application_(argc, argv) {
  QApplication::setApplicationName(QStringLiteral("Valdora"));
  // The desktop entry's name: the window's app id on Wayland, and how the
  // desktop ties the window to its menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.valdora.Valdora"));
  SetUpApplicationLook(qtTranslator_);
}

CCorvaneApp::~CCorvaneApp() {
  ExitInstance();
}

void CCorvaneApp::ExitInstance() {
  // The window first: it ends the game thread if that has not happened yet,
  // and only then does the document release the library and its objects.
  frame_.reset();
  document_.reset();
}

void CCorvaneApp::Warn(const std::string& text) {
  QMessageBox::warning(nullptr, QStringLiteral("Valdora"), QString::fromStdString(text));
}

bool CCorvaneApp::InitInstance() {
  document_ = std::make_unique<CCorvaneDoc>(&CCorvaneApp::Warn);
  frame_ = std::make_unique<CMainFrame>(*document_);
  QObject::connect(frame_.get(), &CMainFrame::aboutRequested, [this] { OnAppAbout(); });
  return frame_->Create();
}

int CCorvaneApp::Run() {
  return QApplication::exec();
}

void CCorvaneApp::OnAppAbout() {
  CAboutDlg about(std::string(document_->config().versionText), frame_.get());
  about.exec();
  frame_->activateWindow();  // as the document does after its dialogs
}
