// SPDX-License-Identifier: MIT
#include "QtWindowSide.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    // A change of a flag posts no event: look again at least every 5 ms.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

QtWindowSide::QtWindowSide() {
  std::string warnings;
  const bool bound =
      engine.Load(VALDORA_BASEMIND_PATH, [&](const std::string& text) { warnings += text; });
  EXPECT_TRUE(bound) << warnings;
  game.engineReady.store(bound ? 1 : 0);

  view = new CCorvaneView(game, engine, settings);
  frame.setCentralWidget(view);
  statusBar = new StatusBar;
  frame.setStatusBar(statusBar);
  ui = new QtGameUi({&game, &engine, &settings, &sleeper, &frame, view, statusBar, &sound}, &frame);
  input = new PointerInput({&game, &engine, &settings, &thread, [this] { view->RepaintNow(); }});
  view->SetPointerInput(input);
  view->installEventFilter(&paints);

  game.Connect({&engine, ui, &settings, &sleeper, &thread});
  thread.Attach(game);
  EXPECT_TRUE(thread.Create());
  EXPECT_TRUE(thread.SetPriorityNormal());
  thread.Resume();

  frame.show();
  statusBar->DividePanes();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
}

QtWindowSide::~QtWindowSide() {
  ui->SetClosing(true);
  thread.Post(MSG_QUIT);
  // The game thread may be inside a blocking repaint or status call: keep
  // serving the event loop until it has ended.
  EXPECT_TRUE(WaitUntil([this] { return thread.HasEnded(); }));
  thread.Join();
  view->SetPointerInput(nullptr);
  delete input;
  engine.Unload();
}

void QtWindowSide::AcceptBoxesAutomatically() {
  ui->SetBoxShownHook([this](QMessageBox& box) {
    QTimer::singleShot(0, &box, [this, &box] {
      boxes.push_back({box.text().toStdString(), box.windowTitle(), box.icon(),
                       box.standardButtons(), box.parentWidget(),
                       QApplication::activeModalWidget() == &box});
      box.accept();
    });
  });
}
