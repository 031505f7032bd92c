// SPDX-License-Identifier: MIT
#include "record/RecordWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "game/Levels.h"
#include "platform/placement/PlaceWindow.h"
#include "record/ReviewGraph.h"

namespace {

constexpr int kListWidth = 160;
constexpr int kTableWidth = 470;
constexpr int kLossColumn = 6;  // of the review's table
const QColor kMistakeBackground(255, 236, 200);
const QColor kBlunderBackground(255, 205, 205);

QString ValueText(int32_t value) {
  return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

QString Square(const RecordedMove& move) {
  return QString::fromStdString(SquareNameUpper(move.x, move.y));
}

}  // namespace

RecordWindow::RecordWindow(QWidget* mainFrame)
    : QWidget(mainFrame, Qt::Tool),
      mainFrame_(mainFrame),
      list_(new QListWidget(this)),
      table_(new QTreeWidget(this)),
      graph_(new ReviewGraph(this)),
      totals_(new QLabel(this)),
      pastNote_(new QLabel(this)),
      playFromHere_(new QPushButton(tr("ここから打つ(&P)"), this)),
      lineStep_(new QPushButton(tr("次の手を打つ(&N)"), this)),
      playFromHereAction_(new QAction(tr("ここから打つ(&P)"), this)) {
  setWindowTitle(tr("棋譜"));
  // Shown beside the board without taking the focus from it; a click on a
  // row brings the keys here.
  setAttribute(Qt::WA_ShowWithoutActivating);
  list_->setAccessibleName(tr("棋譜"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setFocusPolicy(Qt::ClickFocus);
  table_->setAccessibleName(tr("振り返り"));
  table_->setRootIsDecorated(false);
  table_->setUniformRowHeights(true);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setFocusPolicy(Qt::ClickFocus);
  totals_->setWordWrap(true);
  pastNote_->setWordWrap(true);
  pastNote_->hide();

  playFromHereAction_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  playFromHereAction_->setShortcutContext(Qt::WindowShortcut);
  playFromHereAction_->setEnabled(false);
  playFromHere_->setEnabled(false);
  playFromHere_->setFocusPolicy(Qt::NoFocus);
  playFromHere_->setToolTip(tr("表示している局面から対局を続けます（Ctrl+Enter）"));
  addAction(playFromHereAction_);
  connect(playFromHereAction_, &QAction::triggered, this, &RecordWindow::PlayFromHereAsked);
  connect(playFromHere_, &QPushButton::clicked, this, &RecordWindow::PlayFromHereAsked);
  lineStep_->setFocusPolicy(Qt::NoFocus);
  lineStep_->setToolTip(tr("最善手順の次の手を盤に打ちます（Ctrl+Shift+P）"));
  lineStep_->hide();
  connect(lineStep_, &QPushButton::clicked, this, &RecordWindow::LineStepAsked);
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(list_), static_cast<QAbstractItemView*>(table_)}) {
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->addAction(playFromHereAction_);
    view->installEventFilter(this);
  }
  connect(list_, &QListWidget::currentRowChanged, this, &RecordWindow::RowChosen);
  connect(graph_, &ReviewGraph::PositionChosen, this, &RecordWindow::Choose);
  connect(table_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item != nullptr) RowChosen(table_->indexOfTopLevelItem(item));
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  layout->addWidget(table_);
  layout->addWidget(graph_);
  layout->addWidget(totals_);
  layout->addWidget(pastNote_);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 0, 4, 4);
  buttons->addWidget(playFromHere_);
  buttons->addWidget(lineStep_);
  buttons->addStretch();
  layout->addLayout(buttons);
  ShowTable(false);
  resize(kListWidth, mainFrame != nullptr ? mainFrame->height() : 400);
}

QString RecordWindow::MoveText(int number, const RecordedMove& move) {
  const QString colour = move.colour == Cell::Black ? tr("黒") : tr("白");
  const QString square = move.IsPass() ? tr("パス") : Square(move);
  return QStringLiteral("%1. %2 %3").arg(number).arg(colour, square);
}

QString RecordWindow::PlayingRoutineText(const std::string& libraryPath, int32_t level) {
  if (libraryPath.empty()) return {};
  const QString path = QString::fromStdString(libraryPath);
  const QString name = path.section(QLatin1Char('/'), -1);
  const QString levelName = QCoreApplication::translate("Levels", LevelName(level));
  return levelName.isEmpty() ? name : name + QStringLiteral(" — ") + levelName;
}

void RecordWindow::ShowPlayingRoutine(const QString& routine) {
  listTitle_ = routine.isEmpty() ? tr("棋譜") : tr("棋譜") + QStringLiteral(" — ") + routine;
  if (!ShowsTable()) setWindowTitle(listTitle_);
}

QString RecordWindow::LossMark(const ReviewedMove& move) {
  if (move.IsBlunder()) return QStringLiteral("??");
  if (move.IsMistake()) return QStringLiteral("?");
  return {};
}

bool RecordWindow::ShowsTable() const {
  return !table_->isHidden();
}

void RecordWindow::ShowTable(bool on) {
  list_->setVisible(!on);
  table_->setVisible(on);
  totals_->setVisible(on);
  if (!on) {
    graph_->hide();
    line_.clear();
    lineStep_->hide();
  }
  if (!on) {
    tableMoves_.clear();
    setWindowTitle(listTitle_.isEmpty() ? tr("棋譜") : listTitle_);
  }
  resize(on ? kTableWidth : kListWidth, height());
}

void RecordWindow::Show(const MoveRecord::Snapshot& record, int32_t shownMoves) {
  if (ShowsTable() && !line_.empty()) {
    const std::optional<std::size_t> followed = LineFollowed(record.played);
    if (followed) {
      lineDone_ = *followed;
      MarkLineProgress();
    } else {
      ShowTable(false);
    }
  } else if (ShowsTable() && record.played != tableMoves_) {
    ShowTable(false);
  }
  if (record.played.size() != playedCount_) wanted_ = -1;  // the game moved on
  playedCount_ = record.played.size();
  shown_ = shownMoves;
  const int32_t shownOrLive = shown_ >= 0 ? shown_ : PlayedCount();
  if (wanted_ == shownOrLive) wanted_ = -1;
  const QSignalBlocker blocker(list_);
  list_->clear();
  int number = 0;
  for (const RecordedMove& move : record.played) {
    const QString text = MoveText(++number, move);
    auto* item = new QListWidgetItem(QStringLiteral("  ") + text, list_);
    // Screen readers read the words, not the indent or the current move's
    // mark and bold face.
    item->setData(Qt::AccessibleTextRole, text);
  }
  // The current move: the last one played.
  if (QListWidgetItem* current = list_->item(list_->count() - 1)) {
    current->setText(QStringLiteral("▶ ") + current->text().mid(2));
    QFont bold = current->font();
    bold.setBold(true);
    current->setFont(bold);
    current->setData(Qt::AccessibleTextRole,
                     tr("%1、現在の手").arg(MoveText(number, record.played.back())));
  }
  const QColor taken = palette().color(QPalette::Disabled, QPalette::Text);
  for (const RecordedMove& move : record.takenBack) {
    auto* item = new QListWidgetItem(QStringLiteral("  ") + MoveText(++number, move), list_);
    item->setForeground(taken);
    // A move taken back is no position of the game: it cannot be chosen.
    item->setFlags(Qt::NoItemFlags);
    item->setData(Qt::AccessibleTextRole, tr("%1、取り消した手").arg(MoveText(number, move)));
  }
  SelectPosition(wanted_ >= 0 ? wanted_ : shownOrLive);
}

void RecordWindow::DropChoice() {
  wanted_ = -1;
  SelectPosition(shown_ >= 0 ? shown_ : PlayedCount());
}

void RecordWindow::SelectPosition(int32_t moves) {
  // The row of the move after which the position stands; none for the start.
  const int row = moves - 1;
  {
    const QSignalBlocker listBlocker(list_);
    list_->setCurrentRow(row);
    if (row < 0) {
      // No current row, set through the view itself: rows without one that
      // get the focus by keys would make the first row current, a choice
      // the player did not make.
      list_->setCurrentIndex(QModelIndex());
      list_->clearSelection();
    }
    if (QListWidgetItem* item = list_->item(std::max(row, 0))) list_->scrollToItem(item);
  }
  if (ShowsTable() && static_cast<std::size_t>(table_->topLevelItemCount()) == playedCount_) {
    const QSignalBlocker tableBlocker(table_);
    QTreeWidgetItem* item = row >= 0 ? table_->topLevelItem(row) : nullptr;
    table_->setCurrentItem(item);
    if (item == nullptr) {
      table_->setCurrentIndex(QModelIndex());  // as for the list
      table_->clearSelection();
    }
    if (item != nullptr) table_->scrollToItem(item);
  }
  graph_->SetCurrent(moves);
  const bool past = shown_ >= 0;
  pastNote_->setVisible(past);
  if (past) {
    const QString where = shown_ == 0 ? tr("開始局面を盤に表示しています。")
                                      : tr("%1手目のあとの局面を盤に表示しています。").arg(shown_);
    pastNote_->setText(where + QLatin1Char('\n') +
                       tr("End または盤のクリックで現在の局面に戻ります。"));
  }
  playFromHere_->setEnabled(past);
  playFromHereAction_->setEnabled(past);
}

void RecordWindow::RowChosen(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= playedCount_) return;
  // The review table's rows are the record's; a best line's rows come later.
  if (ShowsTable() && static_cast<std::size_t>(table_->topLevelItemCount()) != playedCount_) return;
  Choose(row + 1);
}

void RecordWindow::Choose(int32_t moves) {
  moves = std::clamp(moves, 0, PlayedCount());
  const int32_t shownOrLive = shown_ >= 0 ? shown_ : PlayedCount();
  const int32_t current = wanted_ >= 0 ? wanted_ : shownOrLive;
  if (moves == current) {
    SelectPosition(current);
    return;
  }
  wanted_ = moves == shownOrLive ? -1 : moves;
  SelectPosition(moves);
  emit PositionChosen(moves);
}

bool RecordWindow::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == list_ || watched == table_) && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int32_t current = wanted_ >= 0 ? wanted_ : (shown_ >= 0 ? shown_ : PlayedCount());
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      switch (key->key()) {
        // The rows are the moves in order: up and left go back one, down
        // and right on one, past the first row to the start.
        case Qt::Key_Left:
        case Qt::Key_Up:
          Choose(current - 1);
          return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
          Choose(current + 1);
          return true;
        case Qt::Key_Home:
          Choose(0);
          return true;
        case Qt::Key_End:
          Choose(PlayedCount());
          return true;
        case Qt::Key_Escape:
          emit BoardAsked();
          return true;
        default:
          break;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void RecordWindow::FocusRows() {
  raise();
  activateWindow();
  QAbstractItemView* rows = ShowsTable() ? static_cast<QAbstractItemView*>(table_) : list_;
  rows->setFocus(Qt::ShortcutFocusReason);
}

void RecordWindow::ShowReview(const std::vector<ReviewedMove>& review, const QString& unit) {
  const QSignalBlocker blocker(table_);
  table_->clear();
  table_->setHeaderLabels(
      {tr("手"), tr("色"), tr("着手"), tr("評価"), tr("最善手"), tr("最善の評価"), tr("損失")});
  tableMoves_.clear();
  int number = 0;
  for (const ReviewedMove& move : review) {
    tableMoves_.push_back(move.move);
    QStringList columns = {QString::number(++number),
                           move.move.colour == Cell::Black ? tr("黒") : tr("白"),
                           move.move.IsPass() ? tr("パス") : Square(move.move)};
    if (move.valued) columns << ValueText(move.playedValue);
    if (move.BestKnown()) {
      const RecordedMove best{move.move.colour, move.best.x, move.best.y};
      columns << Square(best) << ValueText(move.best.value)
              << (QString::number(move.Loss()) + LossMark(move));
    }
    auto* item = new QTreeWidgetItem(table_, columns);
    if (move.IsMistake()) {
      for (int column = 0; column < table_->columnCount(); ++column) {
        item->setBackground(column, move.IsBlunder() ? kBlunderBackground : kMistakeBackground);
      }
      // The mark and the colour in words for screen readers: "2、悪手".
      item->setData(kLossColumn, Qt::AccessibleTextRole,
                    (move.IsBlunder() ? tr("%1、大悪手") : tr("%1、悪手")).arg(move.Loss()));
    }
  }
  for (int column = 0; column < table_->columnCount(); ++column)
    table_->resizeColumnToContents(column);

  QStringList lines;
  // Values read from a file know no best move: no losses to add up.
  const bool anyBest = std::any_of(review.begin(), review.end(),
                                   [](const ReviewedMove& move) { return move.BestKnown(); });
  for (const Cell player : {Cell::Black, Cell::White}) {
    if (!anyBest) break;
    const ReviewTotals totals = TotalsOf(review, player);
    lines << tr("%1: 損失の合計 %2、悪手 %3 (うち大悪手 %4)、最善手率 %5%")
                 .arg(player == Cell::Black ? tr("黒") : tr("白"))
                 .arg(totals.totalLoss)
                 .arg(totals.mistakes)
                 .arg(totals.blunders)
                 .arg(totals.AccuracyPercent());
  }
  lines << tr("値の単位: %1（手番の側から見た値）。? は損失%2以上、?? は%3以上。")
               .arg(unit)
               .arg(kMistakeLoss)
               .arg(kBlunderLoss);
  totals_->setText(lines.join(QLatin1Char('\n')));
  setWindowTitle(tr("棋譜 - 振り返り"));
  graph_->SetReview(review);
  ShowTable(true);
  graph_->show();
  SelectPosition(wanted_ >= 0 ? wanted_ : (shown_ >= 0 ? shown_ : PlayedCount()));
}

void RecordWindow::ShowBestLine(const std::vector<RecordedMove>& played,
                                const std::vector<ReviewedMove>& line, const QString& unit) {
  const QSignalBlocker blocker(table_);
  table_->clear();
  table_->setHeaderLabels({tr("手"), tr("色"), tr("着手"), tr("評価")});
  tableMoves_ = played;
  auto number = static_cast<int>(played.size());
  for (const ReviewedMove& move : line) {
    QStringList columns = {QString::number(++number),
                           move.move.colour == Cell::Black ? tr("黒") : tr("白"),
                           move.move.IsPass() ? tr("パス") : Square(move.move)};
    if (move.valued) columns << ValueText(move.playedValue);
    new QTreeWidgetItem(table_, columns);
  }
  for (int column = 0; column < table_->columnCount(); ++column)
    table_->resizeColumnToContents(column);
  totals_->setText(tr("最善手順（値の単位: %1、手番の側から見た値）").arg(unit));
  setWindowTitle(tr("棋譜 - 最善手順"));
  graph_->hide();
  ShowTable(true);
  // The line is about the position as it stands: it stays while the game
  // follows it.
  tableMoves_ = played;
  line_.clear();
  for (const ReviewedMove& move : line) line_.push_back(move.move);
  lineDone_ = 0;
  lineStep_->show();
  MarkLineProgress();
}

std::optional<std::size_t> RecordWindow::LineFollowed(
    const std::vector<RecordedMove>& played) const {
  if (played.size() < tableMoves_.size() || played.size() > tableMoves_.size() + line_.size() ||
      !std::equal(tableMoves_.begin(), tableMoves_.end(), played.begin())) {
    return std::nullopt;
  }
  const std::size_t followed = played.size() - tableMoves_.size();
  if (!std::equal(line_.begin(), line_.begin() + static_cast<std::ptrdiff_t>(followed),
                  played.begin() + static_cast<std::ptrdiff_t>(tableMoves_.size()))) {
    return std::nullopt;
  }
  return followed;
}

std::optional<RecordedMove> RecordWindow::NextLineMove() const {
  if (!ShowsTable() || lineDone_ >= line_.size()) return std::nullopt;
  return line_[lineDone_];
}

void RecordWindow::MarkLineProgress() {
  const QColor done = palette().color(QPalette::Disabled, QPalette::Text);
  const QColor toCome = palette().color(QPalette::Active, QPalette::Text);
  for (int row = 0; row < table_->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = table_->topLevelItem(row);
    const bool played = static_cast<std::size_t>(row) < lineDone_;
    QFont font = item->font(0);
    font.setBold(static_cast<std::size_t>(row) == lineDone_);
    for (int column = 0; column < table_->columnCount(); ++column) {
      item->setForeground(column, played ? done : toCome);
      item->setFont(column, font);
    }
  }
  lineStep_->setEnabled(lineDone_ < line_.size());
}

void RecordWindow::PlaceBesideMainWindow() {
  if (mainFrame_ == nullptr) return;
  resize(width(), mainFrame_->height());
  windowplacement::PutBeside(this, mainFrame_);
}
