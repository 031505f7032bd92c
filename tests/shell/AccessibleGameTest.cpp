// SPDX-License-Identifier: MIT
// A game played the way a screen reader plays it, on the running program:
// the cells' actions and focus, what is announced after each move and
// reply, and where the focus is after every box.
#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "AccessibilityEvents.h"
#include "AppFixture.h"
#include "ModalScript.h"
#include "analysis/AnalysisCommands.h"
#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "record/RecordCommands.h"
#include "record/RecordWindow.h"
#include "shell/CCorvaneDoc.h"
#include "shell/CMainFrame.h"
#include "shell/InterfaceLanguage.h"
#include "shell/ViewCommands.h"
#include "shell/config/CConfig.h"
#include "shell/gameui/QtGameUi.h"
#include "view/CCorvaneView.h"

namespace {

int Index(const char* square) {
  return 8 * (square[1] - '1') + (square[0] - 'A');
}

QString SquareName(int x, int y) {
  return QStringLiteral("%1%2").arg(QChar(u'A' + x)).arg(y + 1);
}

// The texts of one interface language, as the player reads them.
struct Language {
  InterfaceLanguage language;
  const char* play;
  const char* black;
  const char* empty;
  const char* playable;
  const char* cannotPlace;
  const char* thinking;
  // You D3 flipped 1, the computer's square and its flips, the counts.
  const char* firstExchange;
};

const Language kJapanese{InterfaceLanguage::Japanese,
                         "打つ",
                         "黒",
                         "空き",
                         "打てます",
                         "そこには置けません",
                         "相手は思考中です",
                         "あなた: D3、1個返しました。相手: %1、%2個返しました。黒 %3、白 "
                         "%4。あなたの番です。"};
const Language kEnglish{InterfaceLanguage::English,
                        "play",
                        "black",
                        "empty",
                        "playable",
                        "You cannot play there",
                        "The computer is thinking",
                        "You: D3, flipped 1. Computer: %1, flipped %2. Black %3, white %4. Your "
                        "turn."};

class AccessibleGameTest : public AppFixture {
 protected:
  void Start(InterfaceLanguage language = InterfaceLanguage::Japanese) {
    if (language == InterfaceLanguage::English) {
      translator_ = std::make_unique<QTranslator>();
      ASSERT_TRUE(InstallLanguage(InterfaceLanguage::English, *translator_));
    }
    WriteSettings(QuickSettings("basemind.so"));
    ModalScript script;
    script.Then(Reject());
    ASSERT_TRUE(app->InitInstance());
    ASSERT_TRUE(SpinUntil([&] { return script.Pending() == 0; }));
    ASSERT_TRUE(WaitForHuman());
    board_ = QAccessible::queryAccessibleInterface(view());
    ASSERT_NE(board_, nullptr);
  }
  void TearDown() override {
    AppFixture::TearDown();
    // The program's own language comes back for the next test.
    if (translator_ != nullptr) {
      QTranslator own;
      InstallLanguage(InterfaceLanguage::Japanese, own);
      translator_.reset();
    }
  }

  CGame& game() { return app->document()->game(); }
  CCorvaneView* view() { return app->mainFrame()->view(); }
  QAccessibleInterface* Cell(const char* square) { return board_->child(Index(square)); }
  void Act(const char* square, const QString& action) {
    QAccessibleActionInterface* actions = Cell(square)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(action);
  }
  // The current cell is the focused accessible child of the board.
  int FocusedCell() {
    QAccessibleInterface* focused = board_->focusChild();
    return focused != nullptr ? board_->indexOfChild(focused) : -1;
  }

  std::unique_ptr<QTranslator> translator_;
  QAccessibleInterface* board_ = nullptr;
};

TEST_F(AccessibleGameTest, TheCellsActionPlaysAndEachExchangeIsOneSentenceInJapanese) {
  Start();
  const QString play = QString::fromUtf8(kJapanese.play);
  const QStringList actions = Cell("D3")->actionInterface()->actionNames();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0], play);
  EXPECT_EQ(actions[1], QAccessibleActionInterface::setFocusAction());
  EXPECT_EQ(Cell("D3")->text(QAccessible::Description), QString::fromUtf8(kJapanese.playable));
  EXPECT_EQ(Cell("D4")->text(QAccessible::Description), QString());

  AccessibilityEvents events(view());
  Act("D3", play);
  ASSERT_EQ(game().inputEnabled.load(), 0) << "handed to the game thread as a click is";
  // While the computer has the turn, playing again is refused, and said.
  Act("C4", play);
  ASSERT_TRUE(WaitForHuman());
  SpinFor(50);

  const RecordedMove reply = game().record.Played().back();
  ASSERT_EQ(reply.colour, Cell::White);
  const int white = game().whiteCount.load();
  const int black = game().blackCount.load();
  const QString sentence = QString::fromUtf8(kJapanese.firstExchange)
                               .arg(SquareName(reply.x, reply.y))
                               .arg(white - 2)
                               .arg(black)
                               .arg(white);
  EXPECT_EQ(events.Spoken(),
            (std::vector<QString>{QString::fromUtf8(kJapanese.thinking), sentence}));
  EXPECT_TRUE(events.Descriptions().empty()) << "said once, by the notice only";
  // The notice is in the status bar, and shows the last sentence.
  std::function<QStringList(QAccessibleInterface*)> shown = [&](QAccessibleInterface* under) {
    QStringList found;
    for (int i = 0; i < under->childCount(); ++i) {
      QAccessibleInterface* part = under->child(i);
      if (part->role() == QAccessible::Notification && !part->state().invisible) {
        found << part->text(QAccessible::Name);
      }
      found << shown(part);
    }
    return found;
  };
  EXPECT_EQ(shown(QAccessible::queryAccessibleInterface(app->mainFrame()->statusBar())),
            QStringList{sentence});
  EXPECT_EQ(Cell("D3")->text(QAccessible::Name), QStringLiteral("D3 黒"));

  // Every cell that changed told its new name: D3 and D4, the reply's square
  // and what it turned.
  std::vector<int> renamed;
  for (const auto& seen : events.Of(QAccessible::NameChanged)) renamed.push_back(seen.child);
  EXPECT_NE(std::find(renamed.begin(), renamed.end(), Index("D3")), renamed.end());
  EXPECT_NE(std::find(renamed.begin(), renamed.end(), Index("D4")), renamed.end());
  EXPECT_NE(std::find(renamed.begin(), renamed.end(), 8 * reply.y + reply.x), renamed.end());

  // An occupied cell is refused as a click on it is.
  events.Clear();
  Act("D3", play);
  EXPECT_EQ(game().inputEnabled.load(), 1);
  EXPECT_EQ(events.Spoken(), (std::vector<QString>{QString::fromUtf8(kJapanese.cannotPlace)}));
  CloseMainWindow();
}

TEST_F(AccessibleGameTest, InEnglishTheCellsAndTheSentencesSpeakEnglish) {
  Start(InterfaceLanguage::English);
  const QString play = QString::fromUtf8(kEnglish.play);
  EXPECT_EQ(Cell("D3")->actionInterface()->actionNames().value(0), play);
  EXPECT_EQ(Cell("D3")->text(QAccessible::Name), QStringLiteral("D3 ") + kEnglish.empty);
  EXPECT_EQ(Cell("D3")->text(QAccessible::Description), QString::fromUtf8(kEnglish.playable));

  AccessibilityEvents events(view());
  Act("D3", play);
  Act("C4", play);
  ASSERT_TRUE(WaitForHuman());
  SpinFor(50);
  const RecordedMove reply = game().record.Played().back();
  const int white = game().whiteCount.load();
  const int black = game().blackCount.load();
  const QString sentence = QString::fromUtf8(kEnglish.firstExchange)
                               .arg(SquareName(reply.x, reply.y))
                               .arg(white - 2)
                               .arg(black)
                               .arg(white);
  EXPECT_EQ(events.Spoken(),
            (std::vector<QString>{QString::fromUtf8(kEnglish.thinking), sentence}));
  EXPECT_EQ(Cell("D3")->text(QAccessible::Name), QStringLiteral("D3 ") + kEnglish.black);
  events.Clear();
  Act("D3", play);
  EXPECT_EQ(events.Spoken(), (std::vector<QString>{QString::fromUtf8(kEnglish.cannotPlace)}));

  // The 検討 menu's values are read with the playable cells.
  app->mainFrame()->analysisCommands()->actionCandidates->trigger();
  const QString valued = QStringLiteral("playable, value ");
  int cell = -1;
  ASSERT_TRUE(SpinUntil([&] {
    for (int index = 0; index < 64; ++index) {
      if (board_->child(index)->text(QAccessible::Description).startsWith(valued)) cell = index;
    }
    return cell >= 0;
  }));
  EXPECT_EQ(board_->child(cell)->text(QAccessible::Description),
            valued + view()->CandidateText(cell % 8, cell / 8));
  CloseMainWindow();
}

TEST_F(AccessibleGameTest, AScreenReaderPutsTheFocusOnACell) {
  Start();
  view()->clearFocus();
  AccessibilityEvents events(view());
  Act("E6", QAccessibleActionInterface::setFocusAction());
  EXPECT_EQ(game().cursorX.load(), 4);
  EXPECT_EQ(game().cursorY.load(), 5);
  // The window is activated on the way, which the platform may finish a
  // moment later.
  EXPECT_TRUE(SpinUntil([this] { return view()->hasFocus(); }, 5.0));
  EXPECT_EQ(FocusedCell(), Index("E6"));
  EXPECT_TRUE(Cell("E6")->state().focused);
  ASSERT_FALSE(events.Of(QAccessible::Focus).empty());
  EXPECT_EQ(events.Of(QAccessible::Focus).back().child, Index("E6"));
  CloseMainWindow();
}

// Where the keyboard cursor is after the computer's reply: where the player
// left it, or, with the 表示 menu's item on, on the computer's stone, told
// with a focus event; the sentence comes once either way, after the focus.
TEST_F(AccessibleGameTest, TheKeyboardCursorStaysOrFollowsTheReplyAsSet) {
  Start();
  ViewCommands* menu = app->mainFrame()->viewCommands();
  for (const bool follow : {false, true}) {
    SCOPED_TRACE(follow ? "following the reply" : "staying");
    ASSERT_TRUE(WaitForHuman());
    if (menu->actionFollowReply->isChecked() != follow) menu->actionFollowReply->trigger();
    ASSERT_EQ(app->document()->config().followreply.load(), follow ? 1 : 0);

    // The player puts the cursor on a playable cell and plays it there.
    int played = -1;
    for (int index = 0; index < 64 && played < 0; ++index) {
      if (board_->child(index)->text(QAccessible::Description) == QString::fromUtf8("打てます")) {
        played = index;
      }
    }
    ASSERT_GE(played, 0);
    Act(board_->child(played)->text(QAccessible::Name).left(2).toUtf8().constData(),
        QAccessibleActionInterface::setFocusAction());
    ASSERT_TRUE(SpinUntil([this] { return view()->hasFocus(); }, 5.0));
    SpinFor(20);
    const std::size_t before = game().record.Played().size();
    AccessibilityEvents events(view());
    board_->child(played)->actionInterface()->doAction(QString::fromUtf8(kJapanese.play));
    ASSERT_TRUE(SpinUntil([&] {
      return game().inputEnabled.load() == 1 && game().record.Played().size() > before + 1;
    }));
    SpinFor(50);
    const RecordedMove reply = game().record.Played().back();
    ASSERT_EQ(reply.colour, Cell::White);
    const int replied = 8 * reply.y + reply.x;

    const int expected = follow ? replied : played;
    EXPECT_EQ(FocusedCell(), expected);
    std::vector<int> focused;
    for (const auto& seen : events.Of(QAccessible::Focus)) focused.push_back(seen.child);
    if (follow) {
      ASSERT_FALSE(focused.empty());
      EXPECT_EQ(focused.back(), replied);
    } else {
      EXPECT_TRUE(std::all_of(focused.begin(), focused.end(), [played](int child) {
        return child == played;
      })) << "no focus event away from the player's cell";
    }
    // One sentence, said after the focus moved (so the reading of the new
    // cell does not cut it short), and none on the cells.
    const std::vector<AccessibilityEvents::Seen>& all = events.All();
    const auto said = std::find_if(all.begin(), all.end(), [](const auto& seen) {
      return seen.type == QAccessible::ObjectShow;
    });
    ASSERT_NE(said, all.end());
    EXPECT_EQ(events.Spoken().size(), 1u);
    EXPECT_TRUE(said->description.startsWith(QStringLiteral("あなた: ")));
    EXPECT_TRUE(std::none_of(said, all.end(), [](const auto& seen) {
      return seen.type == QAccessible::Focus;
    })) << "no focus event after the sentence";
    EXPECT_TRUE(events.Of(QAccessible::DescriptionChanged).empty());

    // The keys go on from that cell too.
    const int step = expected % 8 < 7 ? 1 : -1;
    QTest::keyClick(view(), step > 0 ? Qt::Key_Right : Qt::Key_Left);
    EXPECT_EQ(FocusedCell(), expected + step);
    EXPECT_EQ(8 * game().cursorY.load() + game().cursorX.load(), expected + step);
  }
  CloseMainWindow();
}

// The record window by keys: 棋譜 > 棋譜の一覧に移る (Ctrl+Shift+L) opens it
// if need be and puts the focus on its rows at the position the board
// shows, which coming in does not change (not even at the start, where no
// row is current); Escape or the same key there gives the focus back to
// the board's current cell, and screen readers are told each time.
TEST_F(AccessibleGameTest, TheRecordRowsAreReachedByKeysAndTheKeysGoBackToTheCell) {
  Start();
  PlayAHumanMove();
  PlayAHumanMove();
  ASSERT_TRUE(WaitForHuman());
  const int cell = Index("H8");
  Act("H8", QAccessibleActionInterface::setFocusAction());
  ASSERT_TRUE(SpinUntil([this] { return view()->hasFocus(); }, 5.0));
  RecordCommands* record = app->mainFrame()->recordCommands();
  ASSERT_EQ(record->recordWindow(), nullptr);
  const auto goToRecord = [](QWidget* where) {
    QTest::keyClick(where, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  };
  const auto backOnTheCell = [&](const AccessibilityEvents& told) {
    return SpinUntil(
        [&] {
          const auto focus = told.Of(QAccessible::Focus);
          return view()->hasFocus() && FocusedCell() == cell && !focus.empty() &&
                 focus.back().child == cell;
        },
        5.0);
  };

  goToRecord(view());
  RecordWindow* window = record->recordWindow();
  ASSERT_NE(window, nullptr);
  QListWidget* list = window->list();
  EXPECT_TRUE(window->isVisible());
  ASSERT_TRUE(SpinUntil([&] { return list->hasFocus(); }, 5.0));
  EXPECT_EQ(list->currentRow(), list->count() - 1) << "the row of the game as it stands";
  {
    AccessibilityEvents told(view());
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(backOnTheCell(told)) << "Escape";
  }

  // The start of the game on the board: coming back in keeps it.
  goToRecord(view());
  ASSERT_TRUE(SpinUntil([&] { return list->hasFocus(); }, 5.0));
  QTest::keyClick(list, Qt::Key_Home);
  ASSERT_TRUE(SpinUntil([&] { return game().pastMoves.load() == 0; }));
  QTest::keyClick(list, Qt::Key_Escape);
  ASSERT_TRUE(SpinUntil([this] { return view()->hasFocus(); }, 5.0));
  {
    AccessibilityEvents told(list);
    goToRecord(view());
    ASSERT_TRUE(SpinUntil([&] { return list->hasFocus(); }, 5.0));
    SpinFor(50);
    EXPECT_EQ(game().pastMoves.load(), 0) << "coming in chose another position";
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_FALSE(told.Of(QAccessible::Focus).empty()) << "a screen reader is told of the list";
  }
  {
    AccessibilityEvents told(view());
    goToRecord(list);
    EXPECT_TRUE(backOnTheCell(told)) << "the same key in the record window";
  }
  EXPECT_EQ(game().pastMoves.load(), 0) << "the board still shows what was chosen";
  // A click on a row, which brings the focus with it, still chooses it.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  EXPECT_TRUE(SpinUntil([&] { return game().pastMoves.load() == 2; }));
  CloseMainWindow();
}

TEST_F(AccessibleGameTest, AfterEveryKindOfBoxTheFocusIsBackOnTheCurrentCell) {
  Start();
  CMainFrame* frame = app->mainFrame();
  int column = 0;
  for (const Modal& box : EveryKindOfModal()) {
    SCOPED_TRACE(box.name);
    ASSERT_TRUE(WaitForHuman());
    // The player left the cursor somewhere; the focus is elsewhere.
    const char* left = column % 2 == 0 ? "C4" : "F5";
    Act(left, QAccessibleActionInterface::setFocusAction());
    ++column;
    frame->toolBar()->setFocus();
    AccessibilityEvents events(view());
    ModalScript script;
    script.Then(box.answer);
    box.open();
    ASSERT_TRUE(SpinUntil([&] { return script.Pending() == 0; }));
    // Back where the player left it, a new game or not, and a screen reader
    // told so. The board tells its cell just after it gets the focus (once
    // Qt has told its own focus), so the two come in separate event rounds.
    const int current = Index(left);
    const auto told = [&] {
      const auto focus = events.Of(QAccessible::Focus);
      return !focus.empty() && focus.back().child == current;
    };
    ASSERT_TRUE(
        SpinUntil([&] { return view()->hasFocus() && FocusedCell() == current && told(); }, 5.0))
        << "focus on "
        << (QApplication::focusWidget() != nullptr
                ? QApplication::focusWidget()->metaObject()->className()
                : "nothing")
        << ", current cell " << FocusedCell() << ", a screen reader "
        << (told() ? "told" : "not told") << " that cell " << current << " has the focus";
  }
  CloseMainWindow();
}

}  // namespace
