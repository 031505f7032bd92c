// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <cstddef>
#include <optional>
#include <vector>

#include "record/GameNotation.h"

class QTreeWidget;
class QPushButton;

// Which game of a GGF file with several to open: one row per game with the
// two players, the result and the number of moves. A game that cannot be
// read is listed, greyed, with why. Opened by 棋譜を開く for such a file.
class GgfGameChooser : public QDialog {
  Q_OBJECT

 public:
  GgfGameChooser(const std::vector<ParseOutcome>& games, QWidget* parent);

  // The index of the game chosen; none when the player cancels.
  static std::optional<std::size_t> Choose(const std::vector<ParseOutcome>& games, QWidget* parent);

  QTreeWidget* list() const { return list_; }
  // The game of the selected row; none while no readable one is selected.
  std::optional<std::size_t> Chosen() const;

 private:
  QTreeWidget* list_;
  QPushButton* open_;
};
