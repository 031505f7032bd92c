// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

// The program's voice for screen readers: one short sentence at a time
// about what just happened in the game, heard without any setting of the
// screen reader. The widget is never shown and draws nothing; screen
// readers see it as a notification named after the latest sentence, and
// each sentence is told as that notification appearing, which screen
// readers speak wherever the focus is (Orca speaks a notification that
// becomes showing; a change of a description it speaks only from the
// event's text, which Qt 6.4 does not send). The focus stays where it is.
// Placed in the status bar, the sentence is read as the bar's news rather
// than as an extra "notification" the player must skip. Window thread.
class SpokenNotice final : public QWidget {
  Q_OBJECT

 public:
  explicit SpokenNotice(QWidget* parent);

  // Makes `sentence` the notification's name and tells screen readers it
  // appeared (its name first, so one that keeps names has the new one).
  // The same sentence twice is told twice: the player did something twice.
  void Say(const QString& sentence);
  QString Sentence() const { return sentence_; }

 private:
  QString sentence_;
};
