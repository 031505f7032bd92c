// SPDX-License-Identifier: MIT
#include "AppFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include <QMessageBox>
#include <QMouseEvent>

#include "ModalScript.h"
#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "platform/RoutineFolders.h"
#include "record/RecordCommands.h"
#include "shell/CCorvaneDoc.h"
#include "shell/CMainFrame.h"
#include "shell/gameui/QtGameUi.h"
#include "view/CCorvaneView.h"

void AppFixture::SetUp() {
  ASSERT_TRUE(folder_.isValid());
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path().toStdString());
  // The player's folders of this test alone: its routine folder, and where
  // its answers to the routine question are kept.
  ASSERT_TRUE(player_.isValid());
  ::setenv("XDG_DATA_HOME", (player_.path() + QStringLiteral("/data")).toLocal8Bit().constData(),
           1);
  ::setenv("XDG_STATE_HOME", (player_.path() + QStringLiteral("/state")).toLocal8Bit().constData(),
           1);
}

std::string AppFixture::InPlayersFolder(const std::string& built) {
  // A hard link: the same file as the test's own handle on it, where the
  // game loads it without asking, as it would the player's own routine.
  const std::filesystem::path folder = RoutineFolders::PlayerFolder();
  std::filesystem::create_directories(folder);
  const std::filesystem::path placed = folder / std::filesystem::path(built).filename();
  std::error_code error;
  if (!std::filesystem::exists(placed)) std::filesystem::create_hard_link(built, placed, error);
  if (error) std::filesystem::copy_file(built, placed, error);
  return placed.string();
}

void AppFixture::TearDown() {
  app->ExitInstance();
  std::filesystem::current_path(previous_);
}

void AppFixture::WriteSettings(const std::string& xml) {
  std::ofstream(SettingsPath()) << xml;
}

std::filesystem::path AppFixture::SettingsPath() const {
  return std::filesystem::path(folder_.path().toStdString()) / "valdora.xml";
}

std::string AppFixture::ReadSettings() const {
  std::ifstream in(SettingsPath());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string AppFixture::SettingsValue(const std::string& key) const {
  const std::regex element("<" + key + ">([^<]*)</" + key + ">");
  std::smatch match;
  const std::string text = ReadSettings();
  return std::regex_search(text, match, element) ? match[1].str() : std::string();
}

bool AppFixture::SpinUntil(const std::function<bool()>& condition, double seconds) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > seconds * 1000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

void AppFixture::SpinFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool AppFixture::WaitForHuman() {
  return SpinUntil([] { return app->document()->game().inputEnabled.load() == 1; });
}

void AppFixture::PlayAHumanMove() {
  EngineBinding& engine = app->document()->engine();
  const Cell human = app->document()->game().humanColor.load();
  for (int i = 0; i < 64; ++i) {
    const int x = i % 8;
    const int y = i / 8;
    if (engine.BoardRead(x, y) != 0 || !engine.Probe(CellCode(human), x, y)) continue;
    const QPointF at(32 + 32 * x + 16, 32 + 32 * y + 16);
    QWidget* view = app->mainFrame()->view();
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    ASSERT_TRUE(WaitForHuman());
    return;
  }
  FAIL() << "no legal cell for the human";
}

std::string AppFixture::QuickSettings(const std::string& thinkdll) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config><username>YOU</username>"
         "<cursor>1</cursor><animation>0</animation><sound>0</sound><cpupoint>0</cpupoint>"
         "<gamespeed>1</gamespeed><flipspeed>1</flipspeed><thinkdll>" +
         thinkdll + "</thinkdll></config>\n";
}

void AppFixture::StartQuickGame() {
  WriteSettings(QuickSettings("basemind.so"));
  ModalScript script;
  script.Then(Reject());
  ASSERT_TRUE(app->InitInstance());
  ASSERT_TRUE(SpinUntil([&] { return script.Pending() == 0; }));
  ASSERT_TRUE(WaitForHuman());
}

void AppFixture::EndAsIfNeverPlayed() {
  app->ExitInstance();
  std::filesystem::remove(std::filesystem::path(folder_.path().toStdString()) / "valdora.game");
}

void AppFixture::CloseMainWindow() {
  CMainFrame* frame = app->mainFrame();
  ASSERT_NE(frame, nullptr);
  frame->close();
  EXPECT_TRUE(frame->HasShutDown());
  EXPECT_FALSE(frame->isVisible());
}

std::vector<AppFixture::Modal> AppFixture::EveryKindOfModal() {
  CMainFrame* frame = app->mainFrame();
  CCorvaneDoc* document = app->document();
  QtGameUi* ui = frame->gameUi();
  return {
      {"the new-game dialog", [document] { document->OnNewGame(); }, Accept()},
      {"the new-game dialog cancelled", [document] { document->OnNewGame(); }, Reject()},
      {"the settings dialog", [document] { document->OnSettings(); }, Reject()},
      {"the reset question", [document] { document->OnResetGame(); }, PressBox(QMessageBox::No)},
      {"the about box", [frame] { emit frame->aboutRequested(); }, Accept()},
      {"the save dialog", [frame] { frame->recordCommands()->OnSave(); }, Reject()},
      {"the human's pass box, owned by the board",
       [ui] {
         ui->ShowInfoBox(GameUi::BoxOwner::BoardView, "打てるところがありません\nパスします");
       },
       Accept()},
      {"the result box",
       [ui] { ui->ShowInfoBox(GameUi::BoxOwner::MainFrame, "ゲーム終了\nあなたの勝ちです！"); },
       Accept()},
      {"a warning",
       [frame] { QMessageBox::warning(frame, QStringLiteral("Valdora"), QStringLiteral("!")); },
       Accept()},
  };
}
