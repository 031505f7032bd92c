// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <string>

#include "analysis/GameReview.h"
#include "record/GameNotation.h"

class CConfig;
class CCorvaneDoc;
class CCorvaneView;
struct FileRead;
class CGame;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class RecordNavigation;
class RecordWindow;
class StatusBar;

// The menu 棋譜: take back, replay, the record window, copy, save and open,
// and the hint. Take back, replay and the hint are handed to the game
// thread as messages while it is idle with the human to move (or the game
// over); opening a file replays it while the game thread is idle. Each item
// is enabled only when it can do something.
class RecordCommands : public QObject {
  Q_OBJECT

 public:
  struct Wiring {
    CCorvaneDoc* document = nullptr;
    QWidget* mainFrame = nullptr;  // owner of the boxes, the dialogs and the record window
    CCorvaneView* view = nullptr;  // the hint's mark, the keys' way back
    StatusBar* statusBar = nullptr;
  };
  explicit RecordCommands(const Wiring& wiring, QObject* parent = nullptr);

  // Adds the menu to `bar` in front of `before` (the help menu's action).
  QMenu* AddMenu(QMenuBar* bar, QAction* before);

  // Any thread: the record or the game thread's state changed; the items'
  // states and the record window follow on the window thread.
  void NotifyChanged();
  // Any thread: the routine's hint for the human; shown on the window thread.
  void NotifyHint(int32_t x, int32_t y);

  // The message for a file that could not be opened (window thread).
  static QString OpenFailureText(const NotationError& error);
  // Why a file could not be read at all (window thread).
  static QString FileReadFailureText(const FileRead& file);

  // The file commands without their file dialogs, for the tests. Both show
  // their own box on failure and return whether they succeeded. Opening a
  // GGF file of several games first asks which (GgfGameChooser); cancelling
  // opens none, without a box.
  bool SaveTo(const QString& path);
  bool OpenFrom(const QString& path);

  // The values of a review go with the moves they are about: a saved game
  // carries them in GGF's evaluation field.
  void KeepReviewValues(const std::vector<ReviewedMove>& review);
  // The values a file gave its moves, in the record window's review table;
  // false (nothing shown) when the record has none.
  bool ShowRecordedValues();

  RecordWindow* recordWindow() const { return recordWindow_; }
  // Past positions and "ここから打つ" from the record window.
  RecordNavigation* navigation() const { return navigation_; }
  // The record window, made and shown if it is not yet (the review and the
  // best line of the 検討 menu go there).
  RecordWindow* ShowRecordWindow();

  QAction* actionTakeBack = nullptr;
  QAction* actionReplay = nullptr;
  QAction* actionShowRecord = nullptr;
  // Shows the record window if need be and puts the keys on its rows; in
  // the record window the same key (or Escape) goes back to the board's
  // current cell.
  QAction* actionGoToRecord = nullptr;
  QAction* actionCopy = nullptr;
  QAction* actionSave = nullptr;
  QAction* actionOpen = nullptr;
  QAction* actionHint = nullptr;

 public slots:
  void UpdateActions();
  void OnTakeBack();
  void OnReplay();
  void OnShowRecord();
  void OnGoToRecord();
  void OnCopy();
  void OnSave();
  void OnOpen();
  void OnHint();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The game thread is idle and waits for the human, or the game is over.
  bool IdleForRecordCommands() const;
  void PostToGameThread(int32_t message);
  void ShowFailure(const QString& text);
  void ShowHint(int32_t x, int32_t y);
  void ShowPlayingRoutine();
  RecordWindow* EnsureRecordWindow();
  void BackToBoard();
  void KeepFileValues(const ParsedGame& file);

  Wiring wiring_;
  CGame& game_;
  RecordWindow* recordWindow_ = nullptr;
  RecordNavigation* navigation_ = nullptr;
};
