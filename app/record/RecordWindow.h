// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/GameReview.h"
#include "record/MoveRecord.h"

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class ReviewGraph;

// The game record beside the main window: every move numbered with its
// colour and square (A-H, 1-8), passes shown, the current one marked and
// the moves taken back greyed after it. It does not take the focus from
// the board and follows the game through Show.
//
// A review of the game (the 検討 menu) replaces the list with a table of
// the values of every move, the mistakes marked, a graph of the value over
// the game and each player's totals;
// the best line is shown the same way. Either stays until the game moves on.
//
// The rows are the way back through the game: choosing a row (a click, the
// arrow keys, Home and End) asks for the position after that move on the
// board (PositionChosen), and "ここから打つ" asks to continue the game from
// the position shown (PlayFromHereAsked). Escape asks for the board again
// (BoardAsked).
class RecordWindow : public QWidget {
  Q_OBJECT

 public:
  explicit RecordWindow(QWidget* mainFrame);

  // Fills the list from the record; a review of other moves is put away.
  // `shownMoves` is the number of moves of the past position the board
  // shows (CGame::pastMoves), -1 for the game as it stands.
  void Show(const MoveRecord::Snapshot& record, int32_t shownMoves = -1);
  // The row of the position the board shows is selected again: a choice
  // the game could not take is dropped.
  void DropChoice();
  // Shows `review` in the table, the values in `unit` (石 or 評価値).
  void ShowReview(const std::vector<ReviewedMove>& review, const QString& unit);
  // Shows the line that follows the moves `played`, each with its value.
  // It stays while the game follows it (the moves played along it are
  // greyed) and goes when the game leaves it.
  void ShowBestLine(const std::vector<RecordedMove>& played, const std::vector<ReviewedMove>& line,
                    const QString& unit);
  // Brings the keys here: the window is activated and its rows (the
  // review's table while it shows, else the list) take the focus, on the
  // row of the position the board shows. What the board shows stays.
  void FocusRows();
  // Puts the window beside the main window on the side where it fits the
  // screen, else over it, never outside the screen's available area.
  void PlaceBesideMainWindow();

  QListWidget* list() const { return list_; }
  QTreeWidget* table() const { return table_; }
  QLabel* totals() const { return totals_; }
  ReviewGraph* graph() const { return graph_; }
  QLabel* pastNote() const { return pastNote_; }
  QPushButton* playFromHereButton() const { return playFromHere_; }
  QAction* playFromHereAction() const { return playFromHereAction_; }
  QPushButton* lineStepButton() const { return lineStep_; }
  // The next move of the best line shown, while the game still follows
  // it; none otherwise.
  std::optional<RecordedMove> NextLineMove() const;
  // The number of moves of the past position shown, -1 for the game.
  int32_t ShownMoves() const { return shown_; }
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

 signals:
  // The player chose the position after the first `moves` of the record;
  // the whole record means the game as it stands.
  void PositionChosen(int moves);
  void PlayFromHereAsked();
  // The player asked for the best line's next move on the board.
  void LineStepAsked();
  // Escape in the rows: the player wants the keys back on the board.
  void BoardAsked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowTable(bool on);
  // The number of moves played (the rows that can be chosen).
  int32_t PlayedCount() const { return static_cast<int32_t>(playedCount_); }
  // Selects the row of the position after `moves` (none for the start) in
  // the list and the table, without a signal, and says what is shown.
  void SelectPosition(int32_t moves);
  void Choose(int32_t moves);
  void RowChosen(int row);
  // How many moves of the best line the game `played` has followed; none
  // when it left the line.
  std::optional<std::size_t> LineFollowed(const std::vector<RecordedMove>& played) const;
  void MarkLineProgress();

  QWidget* mainFrame_;
  QListWidget* list_;
  QTreeWidget* table_;
  ReviewGraph* graph_;
  QLabel* totals_;
  QLabel* pastNote_;
  QPushButton* playFromHere_;
  QPushButton* lineStep_;
  // The best line shown (empty otherwise) and how many of its moves the
  // game has played since.
  std::vector<RecordedMove> line_;
  std::size_t lineDone_ = 0;
  QAction* playFromHereAction_;
  std::size_t playedCount_ = 0;
  int32_t shown_ = -1;
  // The position the player chose that the board does not show yet, -1
  // for none.
  int32_t wanted_ = -1;
  // The moves the table is about; when the record's differ it is put away.
  std::vector<RecordedMove> tableMoves_;
  QString listTitle_;  // the title while the list shows: 棋譜 and the routine
};
