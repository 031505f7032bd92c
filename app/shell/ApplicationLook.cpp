#include "ApplicationLook.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ArtResources.h"
#include "BoardFonts.h"

void SetUpApplicationLook(QTranslator& translator) {
  if (translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&translator);
  }
  RegisterBoardFontSubstitutions();
  InitArtResources();
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/valdora/icons/valdora-%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
}
