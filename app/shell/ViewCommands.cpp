// SPDX-License-Identifier: MIT
#include "shell/ViewCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "shell/config/CConfig.h"

ViewCommands::ViewCommands(const Wiring& wiring, QObject* parent)
    : QObject(parent), wiring_(wiring) {
  actionLegalMarks = new QAction(tr("打てる場所を表示(&M)"), this);
  actionLegalMarks->setCheckable(true);
  actionLastMove = new QAction(tr("最後に打った石に印(&L)"), this);
  actionLastMove->setCheckable(true);
  connect(actionLegalMarks, &QAction::triggered, this,
          [this](bool on) { Store(wiring_.config->legalmarks, on); });
  connect(actionLastMove, &QAction::triggered, this,
          [this](bool on) { Store(wiring_.config->lastmove, on); });
  // For the keys and screen readers: the cursor stays where the player left
  // it unless this is on.
  actionFollowReply = new QAction(tr("相手の手にカーソルを移す(&F)"), this);
  actionFollowReply->setCheckable(true);
  connect(actionFollowReply, &QAction::triggered, this,
          [this](bool on) { Store(wiring_.config->followreply, on); });

  auto* group = new QActionGroup(this);
  for (std::size_t i = 0; i < zoomActions.size(); ++i) {
    const int32_t zoom = boardzoom::kZooms[i];
    QAction* action = new QAction(QStringLiteral("%1 %(&%2)").arg(zoom).arg(i + 1), group);
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, zoom] { SetZoom(zoom); });
    zoomActions[i] = action;
  }
  zoomActions[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  actionZoomIn = new QAction(tr("拡大(&I)"), this);
  // Ctrl++ is typed with Shift on most layouts; Ctrl+= is the same key.
  actionZoomIn->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  actionZoomOut = new QAction(tr("縮小(&O)"), this);
  actionZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  connect(actionZoomIn, &QAction::triggered, this, [this] { StepZoom(+1); });
  connect(actionZoomOut, &QAction::triggered, this, [this] { StepZoom(-1); });
}

QMenu* ViewCommands::AddMenu(QMenuBar* bar, QAction* before) {
  auto* menu = new QMenu(tr("表示(&V)"), bar);
  menu->addAction(actionLegalMarks);
  menu->addAction(actionLastMove);
  menu->addAction(actionFollowReply);
  menu->addSeparator();
  QMenu* zoomMenu = menu->addMenu(tr("拡大表示(&Z)"));
  for (QAction* action : zoomActions) zoomMenu->addAction(action);
  zoomMenu->addSeparator();
  zoomMenu->addAction(actionZoomIn);
  zoomMenu->addAction(actionZoomOut);
  bar->insertMenu(before, menu);
  connect(menu, &QMenu::aboutToShow, this, &ViewCommands::UpdateActions);
  connect(zoomMenu, &QMenu::aboutToShow, this, &ViewCommands::UpdateActions);
  // The shortcuts work while the menu is closed.
  if (wiring_.mainFrame != nullptr) {
    wiring_.mainFrame->addActions(menu->actions());
    wiring_.mainFrame->addActions(zoomMenu->actions());
  }
  UpdateActions();
  return menu;
}

int32_t ViewCommands::StartZoom() const {
  const int32_t stored = boardzoom::FromSetting(wiring_.config->zoom.load());
  if (wiring_.zoomFits(stored)) return stored;
  int32_t largest = boardzoom::kDefault;
  for (int32_t zoom : boardzoom::kZooms) {
    if (zoom < stored && wiring_.zoomFits(zoom)) largest = zoom;
  }
  return largest;
}

void ViewCommands::UpdateActions() {
  actionLegalMarks->setChecked(wiring_.config->legalmarks.load() == 1);
  actionLastMove->setChecked(wiring_.config->lastmove.load() == 1);
  actionFollowReply->setChecked(wiring_.config->followreply.load() == 1);
  for (std::size_t i = 0; i < zoomActions.size(); ++i) {
    const int32_t zoom = boardzoom::kZooms[i];
    // The default size is always there, even on a screen too small for it.
    zoomActions[i]->setEnabled(zoom == boardzoom::kDefault || wiring_.zoomFits(zoom));
    zoomActions[i]->setChecked(zoom == shownZoom_);
  }
  const auto fits = [this](int32_t zoom) {
    return zoom == boardzoom::kDefault || wiring_.zoomFits(zoom);
  };
  actionZoomIn->setEnabled(boardzoom::Step(shownZoom_, +1, fits).has_value());
  actionZoomOut->setEnabled(boardzoom::Step(shownZoom_, -1, fits).has_value());
}

void ViewCommands::SetZoom(int32_t zoom) {
  zoom = boardzoom::FromSetting(zoom);
  if (zoom != boardzoom::kDefault && !wiring_.zoomFits(zoom)) {
    UpdateActions();
    return;
  }
  if (wiring_.config->zoom.load() != zoom) {
    wiring_.config->zoom.store(zoom);
    wiring_.config->Save();
  }
  ShowZoom(zoom);
}

void ViewCommands::ShowZoom(int32_t zoom) {
  shownZoom_ = boardzoom::FromSetting(zoom);
  if (wiring_.applyZoom) wiring_.applyZoom(shownZoom_);
  UpdateActions();
}

void ViewCommands::StepZoom(int step) {
  const auto fits = [this](int32_t zoom) {
    return zoom == boardzoom::kDefault || wiring_.zoomFits(zoom);
  };
  if (const std::optional<int32_t> next = boardzoom::Step(shownZoom_, step, fits)) SetZoom(*next);
}

void ViewCommands::Store(std::atomic<int32_t>& setting, bool on) {
  setting.store(on ? 1 : 0);
  wiring_.config->Save();
  if (wiring_.repaint) wiring_.repaint();
  UpdateActions();
}
