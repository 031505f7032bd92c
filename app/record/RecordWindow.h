// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/GameReview.h"
#include "record/MoveRecord.h"

class QLabel;
class QListWidget;
class QTreeWidget;

// The game record beside the main window: every move numbered with its
// colour and square (A-H, 1-8), passes shown, the current one marked and
// the moves taken back greyed after it. It does not take the focus from
// the board and follows the game through Show.
//
// A review of the game (the 検討 menu) replaces the list with a table of
// the values of every move, the mistakes marked, and each player's totals;
// the best line is shown the same way. Either stays until the game moves on.
class RecordWindow : public QWidget {
  Q_OBJECT

 public:
  explicit RecordWindow(QWidget* mainFrame);

  // Fills the list from the record; a review of other moves is put away.
  void Show(const MoveRecord::Snapshot& record);
  // Shows `review` in the table, the values in `unit` (石 or 評価値).
  void ShowReview(const std::vector<ReviewedMove>& review, const QString& unit);
  // Shows the line that follows the moves `played`, each with its value.
  void ShowBestLine(const std::vector<RecordedMove>& played, const std::vector<ReviewedMove>& line,
                    const QString& unit);
  // Puts the window beside the main window on the side where it fits the
  // screen, else over it, never outside the screen's available area.
  void PlaceBesideMainWindow();

  QListWidget* list() const { return list_; }
  QTreeWidget* table() const { return table_; }
  QLabel* totals() const { return totals_; }
  bool ShowsTable() const;
  // One line of the list: "12. 黒 D3", "13. 白 パス".
  static QString MoveText(int number, const RecordedMove& move);
  // Which routine plays at which level: "sharpmind.so — 強い"; empty when
  // no library is bound.
  static QString PlayingRoutineText(const std::string& libraryPath, int32_t level);
  // Names the routine in the title after "棋譜"; an empty text leaves the
  // title alone.
  void ShowPlayingRoutine(const QString& routine);
  // The mark of a move's loss: "??" for a blunder, "?" for a mistake.
  static QString LossMark(const ReviewedMove& move);

 private:
  void ShowTable(bool on);

  QWidget* mainFrame_;
  QListWidget* list_;
  QTreeWidget* table_;
  QLabel* totals_;
  // The moves the table is about; when the record's differ it is put away.
  std::vector<RecordedMove> tableMoves_;
  QString listTitle_;  // the title while the list shows: 棋譜 and the routine
};
