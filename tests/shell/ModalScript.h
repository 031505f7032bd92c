// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

// Plays the part of the player at modal dialogs and message boxes: each time
// a new modal window comes up, the next step of the script runs on it. The
// program's own modal loops stay the real ones.
class ModalScript {
 public:
  using Step = std::function<void(QWidget* modal)>;

  ModalScript();
  ~ModalScript();

  ModalScript& Then(Step step);
  // Steps still waiting for a modal window.
  std::size_t Pending() const { return steps_.size(); }
  // Window titles and texts of the modal windows seen, in order: for a
  // message box "title|text", for a dialog its title.
  const QStringList& Seen() const { return seen_; }

 private:
  void Tick();

  QTimer timer_;
  std::deque<Step> steps_;
  QPointer<QWidget> lastActedOn_;
  QStringList seen_;
};

// Common steps.
ModalScript::Step Accept();              // OK of a dialog, or the default button of a box
ModalScript::Step Reject();              // cancel of a dialog or a box
ModalScript::Step PressBox(int button);  // a QMessageBox::StandardButton
