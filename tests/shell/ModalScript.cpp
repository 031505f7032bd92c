// SPDX-License-Identifier: MIT
#include "ModalScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

ModalScript::ModalScript() {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  timer_.start();
}

ModalScript::~ModalScript() {
  timer_.stop();
}

ModalScript& ModalScript::Then(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

void ModalScript::Tick() {
  if (lastActedOn_ != nullptr && !lastActedOn_->isVisible()) lastActedOn_ = nullptr;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return;
  // The dialog objects are shown again and again, so the same widget can
  // come up twice; it counts as new once it has been closed in between.
  if (modal == lastActedOn_) return;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    seen_ << box->windowTitle() + "|" + box->text();
  } else {
    seen_ << modal->windowTitle();
  }
  if (steps_.empty()) return;
  Step step = std::move(steps_.front());
  steps_.pop_front();
  lastActedOn_ = modal;
  step(modal);
  // A step that closed its window frees the way for the next showing of the
  // same dialog object; one that opened a nested window (deferred, so that
  // this tick returns) keeps its own window marked as handled.
  if (!modal->isVisible()) lastActedOn_ = nullptr;
}

ModalScript::Step Accept() {
  return [](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QAbstractButton* button = box->defaultButton();
      if (button == nullptr && !box->buttons().isEmpty()) button = box->buttons().front();
      button->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->accept();
    }
  };
}

ModalScript::Step Reject() {
  return [](QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  };
}

ModalScript::Step PressBox(int button) {
  return [button](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) return;
    if (QAbstractButton* b = box->button(static_cast<QMessageBox::StandardButton>(button))) {
      b->click();
    }
  };
}
