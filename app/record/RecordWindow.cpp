// SPDX-License-Identifier: MIT
#include "record/RecordWindow.h"

#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "game/Levels.h"
#include "platform/placement/PlaceWindow.h"

namespace {

constexpr int kListWidth = 160;
constexpr int kTableWidth = 470;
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
      totals_(new QLabel(this)) {
  setWindowTitle(tr("棋譜"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  list_->setAccessibleName(tr("棋譜"));
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  table_->setAccessibleName(tr("振り返り"));
  table_->setRootIsDecorated(false);
  table_->setUniformRowHeights(true);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  totals_->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  layout->addWidget(table_);
  layout->addWidget(totals_);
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
    tableMoves_.clear();
    setWindowTitle(listTitle_.isEmpty() ? tr("棋譜") : listTitle_);
  }
  resize(on ? kTableWidth : kListWidth, height());
}

void RecordWindow::Show(const MoveRecord::Snapshot& record) {
  if (ShowsTable() && record.played != tableMoves_) ShowTable(false);
  list_->clear();
  int number = 0;
  for (const RecordedMove& move : record.played) {
    list_->addItem(QStringLiteral("  ") + MoveText(++number, move));
  }
  // The current move: the last one played.
  if (QListWidgetItem* current = list_->item(list_->count() - 1)) {
    current->setText(QStringLiteral("▶ ") + current->text().mid(2));
    QFont bold = current->font();
    bold.setBold(true);
    current->setFont(bold);
  }
  const QColor taken = palette().color(QPalette::Disabled, QPalette::Text);
  for (const RecordedMove& move : record.takenBack) {
    auto* item = new QListWidgetItem(QStringLiteral("  ") + MoveText(++number, move), list_);
    item->setForeground(taken);
  }
  // Keep the current move in sight.
  const int current = std::max(0, static_cast<int>(record.played.size()) - 1);
  if (QListWidgetItem* item = list_->item(current)) list_->scrollToItem(item);
}

void RecordWindow::ShowReview(const std::vector<ReviewedMove>& review, const QString& unit) {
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
    if (move.valued) {
      const RecordedMove best{move.move.colour, move.best.x, move.best.y};
      columns << ValueText(move.playedValue) << Square(best) << ValueText(move.best.value)
              << (QString::number(move.Loss()) + LossMark(move));
    }
    auto* item = new QTreeWidgetItem(table_, columns);
    if (move.IsMistake()) {
      for (int column = 0; column < table_->columnCount(); ++column) {
        item->setBackground(column, move.IsBlunder() ? kBlunderBackground : kMistakeBackground);
      }
    }
  }
  for (int column = 0; column < table_->columnCount(); ++column)
    table_->resizeColumnToContents(column);

  QStringList lines;
  for (const Cell player : {Cell::Black, Cell::White}) {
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
  ShowTable(true);
}

void RecordWindow::ShowBestLine(const std::vector<RecordedMove>& played,
                                const std::vector<ReviewedMove>& line, const QString& unit) {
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
  // The line is about the position as it stands: it goes with the next move.
  ShowTable(true);
  tableMoves_ = played;
}

void RecordWindow::PlaceBesideMainWindow() {
  if (mainFrame_ == nullptr) return;
  resize(width(), mainFrame_->height());
  windowplacement::PutBeside(this, mainFrame_);
}
