// SPDX-License-Identifier: MIT
// The program's language follows the locale, and its dialogs show their
// texts in that language: Japanese (with Qt's own texts in Japanese) or
// English (with Qt's own English texts), every text fitting its control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>

#include "game/CGame.h"
#include "platform/TranslatedText.h"
#include "platform/help/HelpWindow.h"
#include "record/GameNotation.h"
#include "record/RecordCommands.h"
#include "shell/CNewGameDlg.h"
#include "shell/CSettingsDlg.h"
#include "shell/InterfaceLanguage.h"
#include "shell/ViewCommands.h"
#include "shell/config/CConfig.h"
#include "shell/statusbar/StatusBar.h"
#include "view/BoardZoom.h"

namespace {

TEST(InterfaceLanguageTest, EnglishOnlyForAnEnglishLocale) {
  struct Case {
    QLocale locale;
    InterfaceLanguage expected;
  };
  const Case cases[] = {
      {QLocale(QStringLiteral("en_US")), InterfaceLanguage::English},
      {QLocale(QStringLiteral("en_GB")), InterfaceLanguage::English},
      {QLocale(QStringLiteral("en")), InterfaceLanguage::English},
      {QLocale(QStringLiteral("ja_JP")), InterfaceLanguage::Japanese},
      {QLocale::c(), InterfaceLanguage::Japanese},
      {QLocale(QStringLiteral("POSIX")), InterfaceLanguage::Japanese},
      // Languages without a translation get the program's own.
      {QLocale(QStringLiteral("de_DE")), InterfaceLanguage::Japanese},
      {QLocale(QStringLiteral("zh_CN")), InterfaceLanguage::Japanese},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageForLocale(c.locale), c.expected) << c.locale.name().toStdString();
  }
}

template <typename T>
T* Control(QWidget& dialog, const char* name) {
  T* control = dialog.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

// Every label and button of a shown dialog is at least as wide as its text
// needs: a longer translation must widen the dialog, not be cut off.
void ExpectTextsFit(QDialog& dialog) {
  dialog.show();
  dialog.layout()->activate();
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
  }
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
  }
  dialog.hide();
}

struct LanguageCase {
  InterfaceLanguage language;
  const char* newGameTitle;
  const char* nameLabel;
  const char* blackRadio;
  const char* cancelButton;
  const char* settingsTitle;
  const char* darkCursorRadio;
  const char* yesButton;  // Qt's own text
  const char* levels[3];
  const char* cannotPlace;  // a status text of the game state, which has no Qt
  const char* turnOfTaro;
  const char* helpTitle;
  const char* helpPage;
  const char* computerInGgf;  // the computer's name in a saved game, at 普通
  const char* notAGameRecord;
};

const LanguageCase kLanguages[] = {
    {InterfaceLanguage::Japanese,
     "ゲームの開始設定",
     "名前(&N):",
     "黒(&B)",
     "キャンセル",
     "環境設定",
     "打てる場所のみカーソル、それ以外を暗く表示(&D)",
     "はい(&Y)",
     {"弱い", "普通", "強い"},
     "そこには置けません",
     "たろうの番です",
     "Valdora ヘルプ",
     "qrc:/valdora/help/index.html",
     "basemind (普通)",
     "棋譜ファイルではありません"},
    {InterfaceLanguage::English,
     "New Game Settings",
     "&Name:",
     "&Black",
     "Cancel",
     "Settings",
     "Cursor where you can play, the rest &darkened",
     "&Yes",
     {"Weak", "Normal", "Strong"},
     "You cannot play there",
     "たろう's turn",
     "Valdora Help",
     "qrc:/valdora/help/index_en.html",
     "basemind (Normal)",
     "Not a game record"},
};

TEST(InterfaceLanguageTest, DialogsShowTheTextsOfTheLanguage) {
  for (const LanguageCase& c : kLanguages) {
    SCOPED_TRACE(c.newGameTitle);
    QTranslator translator;  // removes itself when it goes
    ASSERT_TRUE(InstallLanguage(c.language, translator));

    CNewGameDlg newGame;
    newGame.Open({"YOU", Cell::Black, 1});
    EXPECT_EQ(newGame.windowTitle(), QString::fromUtf8(c.newGameTitle));
    EXPECT_EQ(Control<QLabel>(newGame, "labelName")->text(), QString::fromUtf8(c.nameLabel));
    EXPECT_EQ(Control<QAbstractButton>(newGame, "radioBlack")->text(),
              QString::fromUtf8(c.blackRadio));
    EXPECT_EQ(Control<QAbstractButton>(newGame, "buttonCancel")->text(),
              QString::fromUtf8(c.cancelButton));
    auto* levels = Control<QListWidget>(newGame, "listLevel");
    ASSERT_EQ(levels->count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(levels->item(i)->text(), QString::fromUtf8(c.levels[i]));
    ExpectTextsFit(newGame);

    CSettingsDlg settings;
    EXPECT_EQ(settings.windowTitle(), QString::fromUtf8(c.settingsTitle));
    EXPECT_EQ(Control<QAbstractButton>(settings, "radioCursorPlaceableDark")->text(),
              QString::fromUtf8(c.darkCursorRadio));
    ExpectTextsFit(settings);

    QMessageBox question(QMessageBox::Information, QStringLiteral("Valdora"), QString(),
                         QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.button(QMessageBox::Yes)->text(), QString::fromUtf8(c.yesButton));

    EXPECT_EQ(TranslatedText("CGame", "そこには置けません"), c.cannotPlace);
    EXPECT_EQ(FillIn(TranslatedText("CGame", "%1の番です"), {"たろう"}), c.turnOfTaro);

    // A saved game names the computer in the interface language, and reads
    // back whichever language saved it.
    EXPECT_EQ(ComputerSideName("basemind", 1), c.computerInGgf);
    for (const std::string& computer :
         {std::string("basemind (普通)"), std::string("basemind (Normal)")}) {
      const ParseOutcome read =
          ReadGameText("(;GM[Othello]PC[Valdora]PB[YOU]PW[" + computer + "]B[f5];)");
      EXPECT_EQ(read.game.level.value_or(-1), 1) << computer;
    }
    NotationError notText;
    notText.kind = NotationError::Kind::NotText;
    EXPECT_TRUE(
        RecordCommands::OpenFailureText(notText).contains(QString::fromUtf8(c.notAGameRecord)));

    HelpWindow help;
    EXPECT_EQ(help.windowTitle(), QString::fromUtf8(c.helpTitle));
    const QUrl page = HelpWindow::DocumentUrl();
    EXPECT_EQ(page.toString(), QString::fromUtf8(c.helpPage));
    EXPECT_TRUE(QFile::exists(QLatin1Char(':') + page.path())) << page.toString().toStdString();
  }
}

// The stone counts are shown whole, in one size, for every pair 0-64 in
// each language at each enlargement, in the status bar as the main window
// has it (as wide as the board), measured with the fonts that draw them.
TEST(InterfaceLanguageTest, TheCountsFitTheirPaneInEveryLanguageAndZoom) {
  for (const InterfaceLanguage language :
       {InterfaceLanguage::Japanese, InterfaceLanguage::English}) {
    QTranslator translator;
    ASSERT_TRUE(InstallLanguage(language, translator));
    QStringList counts;
    for (int32_t black = 0; black <= 64; ++black) {
      for (int32_t white = 0; white <= 64; ++white) {
        counts << QString::fromStdString(CGame::CountsText(black, white));
      }
    }
    for (const int32_t zoom : boardzoom::kZooms) {
      SCOPED_TRACE(counts.back().toStdString() + " at " + std::to_string(zoom) + " %");
      StatusBar bar;
      bar.SetZoom(zoom);
      bar.resize(boardzoom::ToView(512, zoom), bar.HeightAt(zoom));
      bar.DividePanes();
      bar.show();
      bar.FitPaneToTexts(StatusPane::Counts, counts);
      auto* pane = bar.findChild<QLabel*>(QStringLiteral("statusPane2"));
      ASSERT_NE(pane, nullptr);
      const int room = pane->contentsRect().width() - 2 * pane->margin() - pane->indent();
      // Enlarged as much as the board: the pane's width and the text's size.
      EXPECT_EQ(pane->width(), boardzoom::ToView(90, zoom) - 2) << "less the gap before it";
      const int fitted = pane->font().pixelSize();
      EXPECT_GE(fitted, boardzoom::ToView(11, zoom)) << "a size near the bar's own";
      for (const QString& text : counts) {
        bar.SetStatusText(StatusPane::Counts, text.toStdString());
        ASSERT_EQ(pane->text().toStdString(), text.toStdString()) << "shown whole";
        ASSERT_LE(QFontMetrics(pane->font()).horizontalAdvance(text), room) << text.toStdString();
        ASSERT_EQ(pane->font().pixelSize(), fitted) << "one size for every count";
      }
    }
  }
}

// The help page of each language names every item of the menu 表示 as the
// menu shows it (without its access key), so a player can find it there.
TEST(InterfaceLanguageTest, TheHelpNamesTheViewMenusItemsAsTheMenuShowsThem) {
  for (const InterfaceLanguage language :
       {InterfaceLanguage::Japanese, InterfaceLanguage::English}) {
    QTranslator translator;
    ASSERT_TRUE(InstallLanguage(language, translator));
    QFile page(QLatin1Char(':') + HelpWindow::DocumentUrl().path());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(page.readAll()).replace(QStringLiteral("&gt;"), ">");

    char name[32] = "YOU";
    CConfig config(name);
    ViewCommands::Wiring wiring;
    wiring.config = &config;
    wiring.repaint = [] {};
    wiring.zoomFits = [](int32_t) { return true; };
    wiring.applyZoom = [](int32_t) {};
    ViewCommands commands(wiring);
    QMenuBar bar;
    QMenu* menu = commands.AddMenu(&bar, nullptr);
    // "拡大表示(&Z)" is shown as 拡大表示, "Zoom &in" as Zoom in.
    const auto shown = [](const QString& text) {
      return QString(text).remove(QRegularExpression(QStringLiteral("\\(&.\\)$"))).remove('&');
    };
    // Each item as the help names it: "拡大表示 > 拡大"; the sizes are named
    // together in one row, "拡大表示 > 100 %、150 %、…".
    QStringList patterns{QRegularExpression::escape(shown(menu->title()))};
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      const QString parent = QRegularExpression::escape(shown(action->text()));
      patterns << parent;
      if (action->menu() == nullptr) continue;
      for (QAction* inner : action->menu()->actions()) {
        if (inner->isSeparator()) continue;
        patterns << parent + QStringLiteral(" > [^<]*") +
                        QRegularExpression::escape(shown(inner->text()));
      }
    }
    ASSERT_GE(patterns.size(), 9);
    for (const QString& pattern : patterns) {
      EXPECT_TRUE(help.contains(QRegularExpression(pattern))) << pattern.toStdString();
    }
  }
}

}  // namespace
