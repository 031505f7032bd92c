// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/Analyst.h"

class CCorvaneDoc;
class CCorvaneView;
class QAction;
class QMenu;
class QMenuBar;
class QProgressDialog;
class QWidget;
class RecordCommands;
class StatusBar;

// The menu 検討: the values of the human's legal moves on the board, the
// review of the game in the record window and the perfect line in the
// endgame. The work is done by an Analyst (its own thread, its own copy of
// the routine); this object starts its jobs on the window thread and shows
// what they report there. Nothing here waits for the game thread or for
// the analysis.
class AnalysisCommands : public QObject {
  Q_OBJECT

 public:
  struct Wiring {
    CCorvaneDoc* document = nullptr;
    QWidget* mainFrame = nullptr;  // owner of the boxes and the progress dialog
    CCorvaneView* view = nullptr;  // the candidate values
    StatusBar* statusBar = nullptr;
    RecordCommands* record = nullptr;  // the record window
  };
  explicit AnalysisCommands(const Wiring& wiring, QObject* parent = nullptr);
  ~AnalysisCommands() override;

  // Adds the menu to `bar` in front of `before` (the help menu's action).
  QMenu* AddMenu(QMenuBar* bar, QAction* before);

  // Any thread: the game changed (a move, its turn, a new game); the
  // candidate values follow on the window thread.
  void NotifyChanged();

  // "評価値" for basemind (its evaluation scale), "石" (discs) otherwise.
  QString ValueUnit() const;
  // A value as shown: "+4", "-12", "0".
  static QString ValueText(int32_t value);

  QAction* actionCandidates = nullptr;
  QAction* actionReview = nullptr;
  QAction* actionBestLine = nullptr;
  QAction* actionLineStep = nullptr;

  // The most recent review (empty before the first), for the record window
  // and the tests.
  const std::vector<ReviewedMove>& LastReview() const { return review_; }

 public slots:
  void UpdateActions();
  void OnCandidates(bool on);
  void OnReview();
  void OnBestLine();
  // The best line's next move played on the board as the human's move.
  void OnLineStep();

 signals:
  // A review or best line has arrived (tests wait for it).
  void ReviewShown();

 private:
  bool HumansTurn() const;
  void RefreshCandidates();
  void StopCandidates();
  void Progressed(const Analyst::Progress& progress);
  void Finished(const Analyst::Outcome& outcome);
  void ShowCandidates(const std::vector<MoveValue>& values);
  void SetMessage(const QString& text);
  Analyst::Request RequestFor(Analyst::Kind kind, int32_t level) const;

  Wiring wiring_;
  std::unique_ptr<Analyst> analyst_;
  uint64_t candidatesJob_ = 0;
  std::vector<RecordedMove> candidatesFor_;  // the position of the values shown
  bool candidatesValid_ = false;
  uint64_t longJob_ = 0;  // the review or best line in progress
  QProgressDialog* progress_ = nullptr;
  std::vector<ReviewedMove> review_;
};
