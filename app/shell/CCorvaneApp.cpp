#include "CCorvaneApp.h"

#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>

#include "ArtResources.h"
#include "CAboutDlg.h"
#include "CConfig.h"
#include "CCorvaneDoc.h"
#include "CMainFrame.h"

namespace {

// The board's faces are named as on Japanese Windows; here they map to the
// Japanese fonts that are installed. Only where nothing has claimed them.
void RegisterFontSubstitutions() {
  const QStringList targets = {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
  for (const QString& face : {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic")}) {
    if (QFont::substitutes(face).isEmpty()) QFont::insertSubstitutions(face, targets);
  }
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/valdora/icons/valdora-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace

CCorvaneApp::CCorvaneApp(int& argc, char** argv) : application_(argc, argv) {
  QApplication::setApplicationName(QStringLiteral("Valdora"));
  // Qt's own buttons (はい/いいえ) and the file dialog speak Japanese.
  if (qtTranslator_.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTranslator_);
  }
  RegisterFontSubstitutions();
  InitArtResources();
  QApplication::setWindowIcon(ApplicationIcon());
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
