// SPDX-License-Identifier: MIT
// How the main window answers while analysis runs: the real program on the
// offscreen platform with sharpmind at 普通, the board asked to repaint every
// 16 ms (as an animation does) and the 検討 menu opened every 250 ms. It
// prints the longest gap between two paints of the board and the longest
// wait for the menu, first while the candidate values of a middle-game
// position are computed, then while the game is reviewed (with the longest
// gap between two steps of the progress dialog).
//
// Usage: bench_analysis_window SHARPMIND.so  (QT_QPA_PLATFORM=offscreen)
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "analysis/AnalysisCommands.h"
#include "analysis/PositionAnalysis.h"
#include "analysis/RoutineCopy.h"
#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "platform/RoutineFolders.h"
#include "shell/CCorvaneApp.h"
#include "shell/CCorvaneDoc.h"
#include "shell/CMainFrame.h"
#include "view/CCorvaneView.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The longest time between two marks.
class GapMeter {
 public:
  void Mark() {
    const Clock::time_point now = Clock::now();
    if (last_) longest_ = std::max(longest_, now - *last_);
    last_ = now;
    ++marks_;
  }
  void Reset() {
    last_.reset();
    longest_ = {};
    marks_ = 0;
  }
  double LongestMs() const { return Milliseconds(longest_); }
  int Marks() const { return marks_; }

 private:
  std::optional<Clock::time_point> last_;
  Clock::duration longest_{};
  int marks_ = 0;
};

// Marks every paint of the board, and how long each opening of the menu
// waited in the event queue.
class WindowWatch : public QObject {
 public:
  WindowWatch(QWidget* board, QMenu* menu) : board_(board), menu_(menu) {
    board_->installEventFilter(this);
    menu_->installEventFilter(this);
    repaint_.setInterval(16);
    connect(&repaint_, &QTimer::timeout, board_, [this] { board_->update(); });
    menuProbe_.setInterval(250);
    connect(&menuProbe_, &QTimer::timeout, this, [this] { AskForMenu(); });
  }
  void Start() {
    paints.Reset();
    longestMenuWait_ = {};
    menuOpenings_ = 0;
    repaint_.start();
    menuProbe_.start();
  }
  void Stop() {
    repaint_.stop();
    menuProbe_.stop();
    menu_->hide();
  }
  // Menus cannot open over a modal dialog: the review measures paints only.
  void StopMenu() { menuProbe_.stop(); }

  GapMeter paints;
  double LongestMenuWaitMs() const { return Milliseconds(longestMenuWait_); }
  int MenuOpenings() const { return menuOpenings_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == board_ && event->type() == QEvent::Paint) paints.Mark();
    if (watched == menu_ && event->type() == QEvent::Show && asked_) {
      longestMenuWait_ = std::max(longestMenuWait_, Clock::now() - *asked_);
      asked_.reset();
      ++menuOpenings_;
      // Closed again at once, from the event loop.
      QTimer::singleShot(0, menu_, [this] { menu_->hide(); });
    }
    return false;
  }

 private:
  // The player's click on 検討 goes through the event queue as any input.
  void AskForMenu() {
    if (asked_ || menu_->isVisible()) return;
    asked_ = Clock::now();
    QMetaObject::invokeMethod(
        menu_, [this] { menu_->popup(board_->mapToGlobal(QPoint(0, 0))); }, Qt::QueuedConnection);
  }

  QWidget* board_;
  QMenu* menu_;
  QTimer repaint_;
  QTimer menuProbe_;
  std::optional<Clock::time_point> asked_;
  Clock::duration longestMenuWait_{};
  int menuOpenings_ = 0;
};

bool SpinUntil(const std::function<bool()>& condition, double seconds) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > seconds * 1000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

int LegalMovesOfHuman(CCorvaneApp& app) {
  EngineBinding& engine = app.document()->engine();
  const Cell human = app.document()->game().humanColor.load();
  int legal = 0;
  for (int i = 0; i < 64; ++i) {
    legal += engine.BoardRead(i % 8, i / 8) == 0 && engine.Probe(CellCode(human), i % 8, i / 8);
  }
  return legal;
}

bool HumansTurn(CCorvaneApp& app) {
  const CGame& game = app.document()->game();
  return game.inputEnabled.load() == 1 && game.sideToMove.load() == game.humanColor.load();
}

// The human's moves, as a click each: what a copy of the routine at 普通
// would play, so that the game stays an even one.
class Player {
 public:
  explicit Player(const std::string& routine) : copy_(OpenRoutineCopy(routine)) {}
  bool Ready() const { return copy_.engine != nullptr; }

  // Plays one move and waits until the human is to move again or the game
  // is over.
  bool PlayOne(CCorvaneApp& app) {
    const std::vector<RecordedMove> played = app.document()->game().record.Played();
    PositionAnalysis position(*copy_.engine);
    if (!position.SetUp(1, played)) return false;
    const std::optional<MoveValue> move = position.BestMove();
    if (!move) return false;
    QWidget* view = app.mainFrame()->view();
    const QPointF at(32 + 32 * move->x + 16, 32 + 32 * move->y + 16);
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    return SpinUntil(
        [&] {
          const CGame& game = app.document()->game();
          return game.gameOver.load() == 1 ||
                 (HumansTurn(app) && game.record.Played().size() > played.size() + 1);
        },
        30);
  }

 private:
  RoutineCopy copy_;
};

QMenu* AnalysisMenu(CMainFrame& frame) {
  for (QAction* action : frame.menuBar()->actions()) {
    if (action->menu() != nullptr &&
        action->menu()->actions().contains(frame.analysisCommands()->actionCandidates)) {
      return action->menu();
    }
  }
  return nullptr;
}

// The player's own routine folder of this run, where the game loads the
// routine without asking.
std::string PlaceRoutine(const std::string& built) {
  const std::filesystem::path folder = RoutineFolders::PlayerFolder();
  std::filesystem::create_directories(folder);
  const std::filesystem::path placed = folder / std::filesystem::path(built).filename();
  std::filesystem::copy_file(built, placed, std::filesystem::copy_options::overwrite_existing);
  return placed.filename().string();
}

int Fail(const char* what) {
  std::fprintf(stderr, "bench_analysis_window: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_analysis_window SHARPMIND.so\n");
    return 2;
  }
  const std::string sharpmind = std::filesystem::absolute(argv[1]).string();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QTemporaryDir folder;
  if (!folder.isValid()) return Fail("no temporary folder");
  const std::string home = folder.path().toStdString();
  ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  std::filesystem::current_path(home);
  const std::string routine = PlaceRoutine(sharpmind);
  std::ofstream("valdora.xml")
      << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config><username>YOU</username>"
         "<cursor>1</cursor><animation>0</animation><sound>0</sound><cpupoint>0</cpupoint>"
         "<gamespeed>1</gamespeed><flipspeed>1</flipspeed><thinkdll>"
      << routine << "</thinkdll></config>\n";

  CCorvaneApp app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // The new-game dialog at the start: black, 普通.
  QTimer accepter;
  accepter.setInterval(20);
  bool gameStarted = false;
  QObject::connect(&accepter, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog != nullptr && qobject_cast<QProgressDialog*>(dialog) == nullptr) {
      dialog->accept();
      gameStarted = true;
    }
  });
  accepter.start();
  if (!app.InitInstance()) return Fail("the program did not start");
  if (!SpinUntil([&] { return gameStarted && HumansTurn(app); }, 30)) {
    return Fail("no turn for the human");
  }

  CMainFrame& frame = *app.mainFrame();
  AnalysisCommands& analysis = *frame.analysisCommands();
  QMenu* menu = AnalysisMenu(frame);
  if (menu == nullptr) return Fail("no 検討 menu");
  WindowWatch watch(frame.view(), menu);

  // The candidates of a middle-game position with many moves (or what the
  // game has by the 36th move).
  Player player(sharpmind);
  if (!player.Ready()) return Fail("no copy of the routine for the human's moves");
  const auto middleGame = [&] {
    const std::size_t played = app.document()->game().record.Played().size();
    return played >= 36 || (played >= 20 && LegalMovesOfHuman(app) >= 10);
  };
  while (!middleGame()) {
    if (app.document()->game().gameOver.load() == 1 || !player.PlayOne(app)) {
      return Fail("the game did not go on");
    }
  }
  const int legal = LegalMovesOfHuman(app);
  watch.Start();
  const Clock::time_point asked = Clock::now();
  analysis.actionCandidates->setChecked(true);
  if (!SpinUntil([&] { return static_cast<int>(frame.view()->CandidateMarks().size()) == legal; },
                 60)) {
    return Fail("the candidate values did not come");
  }
  const double candidatesMs = Milliseconds(Clock::now() - asked);
  watch.Stop();
  std::printf(
      "window while valuing %d candidates after %zu moves (sharpmind 普通, %.2f s): longest gap "
      "between paints %.0f ms (%d paints), longest wait for the 検討 menu %.0f ms (%d openings)\n",
      legal, app.document()->game().record.Played().size(), candidatesMs / 1000,
      watch.paints.LongestMs(), watch.paints.Marks(), watch.LongestMenuWaitMs(),
      watch.MenuOpenings());
  analysis.actionCandidates->setChecked(false);

  // The review of the whole game, with its progress dialog.
  while (app.document()->game().gameOver.load() == 0) {
    if (!player.PlayOne(app)) return Fail("the game did not go on");
  }
  const std::size_t reviewed = app.document()->game().record.Played().size();
  bool shown = false;
  QObject::connect(&analysis, &AnalysisCommands::ReviewShown, [&] { shown = true; });
  GapMeter steps;
  int lastStep = -1;
  QTimer stepWatch;
  stepWatch.setInterval(5);
  QObject::connect(&stepWatch, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    if (dialog != nullptr && dialog->value() != lastStep) {
      lastStep = dialog->value();
      steps.Mark();
    }
  });
  watch.Start();
  watch.StopMenu();
  stepWatch.start();
  const Clock::time_point started = Clock::now();
  analysis.actionReview->trigger();
  if (!SpinUntil([&] { return shown; }, 120)) return Fail("the review did not come");
  const double reviewMs = Milliseconds(Clock::now() - started);
  steps.Mark();
  watch.Stop();
  stepWatch.stop();
  std::printf(
      "window while reviewing %zu moves (sharpmind 普通, %.2f s): longest gap between paints %.0f "
      "ms (%d paints), longest gap between progress steps %.0f ms\n",
      reviewed, reviewMs / 1000, watch.paints.LongestMs(), watch.paints.Marks(), steps.LongestMs());

  app.ExitInstance();
  return 0;
}
