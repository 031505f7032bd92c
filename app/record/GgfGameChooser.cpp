// SPDX-License-Identifier: MIT
#include "record/GgfGameChooser.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "record/RecordCommands.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The index of the game a row stands for.
constexpr int kGameRole = Qt::UserRole;

}  // namespace

GgfGameChooser::GgfGameChooser(const std::vector<ParseOutcome>& games, QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this)), open_(nullptr) {
  setWindowTitle(tr("対局を選ぶ"));
  auto* prompt = new QLabel(
      tr("このファイルには%1局あります。開く対局を選んでください。").arg(games.size()), this);
  list_->setAccessibleName(tr("対局"));
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHeaderLabels({tr("番号"), tr("黒"), tr("白"), tr("結果"), tr("手数"), tr("日付")});
  int number = 0;
  for (const ParseOutcome& outcome : games) {
    const ParsedGame& game = outcome.game;
    QStringList columns = {QString::number(++number)};
    if (outcome.error) {
      columns << tr("（読めません）") << QString() << QString() << QString() << QString();
    } else {
      columns << FromUtf8(game.blackName) << FromUtf8(game.whiteName)
              << (game.hasResult ? FromUtf8(game.result) : tr("対局中"))
              << QString::number(game.StoneMoves()) << FromUtf8(game.date);
    }
    auto* item = new QTreeWidgetItem(list_, columns);
    item->setData(0, kGameRole, number - 1);
    if (outcome.error) {
      // Why it cannot be opened, the same words as the box would say.
      item->setToolTip(1, RecordCommands::OpenFailureText(outcome.error));
      item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
  }
  for (int column = 0; column < list_->columnCount(); ++column)
    list_->resizeColumnToContents(column);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
  open_ = buttons->button(QDialogButtonBox::Open);
  open_->setText(tr("開く(&O)"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QTreeWidget::itemSelectionChanged, this,
          [this] { open_->setEnabled(Chosen().has_value()); });
  connect(list_, &QTreeWidget::itemActivated, this, [this] {
    if (Chosen()) accept();
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(list_);
  layout->addWidget(buttons);

  // The first game that can be opened is chosen to begin with.
  for (int row = 0; row < list_->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (item->flags() & Qt::ItemIsSelectable) {
      list_->setCurrentItem(item);
      break;
    }
  }
  open_->setEnabled(Chosen().has_value());
  list_->setFocus();
  int width = 0;
  for (int column = 0; column < list_->columnCount(); ++column) width += list_->columnWidth(column);
  resize(std::max(360, width + 40), 320);
}

std::optional<std::size_t> GgfGameChooser::Chosen() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty() || !(selected.front()->flags() & Qt::ItemIsEnabled)) return std::nullopt;
  return static_cast<std::size_t>(selected.front()->data(0, kGameRole).toInt());
}

std::optional<std::size_t> GgfGameChooser::Choose(const std::vector<ParseOutcome>& games,
                                                  QWidget* parent) {
  GgfGameChooser chooser(games, parent);
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  return chooser.Chosen();
}
