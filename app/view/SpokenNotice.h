// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>

class SpokenNoticeVoice;

// The program's voice for screen readers: one short sentence at a time
// about what just happened in the game, heard without any setting of the
// screen reader. The widget is never shown and draws nothing; screen
// readers see in it notifications named after the sentences, and each
// sentence is told as a notification appearing, which screen readers speak
// wherever the focus is (Orca speaks a notification that becomes showing;
// a change of a description it speaks only from the event's text, which
// Qt 6.4 does not send). The focus stays where it is. Placed in the status
// bar, the sentence is read as the bar's news rather than as an extra
// "notification" the player must skip.
//
// The sentences take turns among a few notifications: Orca drops an
// appearance of the same object that a later one overtakes before it is
// spoken, so two sentences close together (a refusal, then the reply) go
// to different ones. Only the latest one is shown. Window thread.
class SpokenNotice final : public QWidget {
  Q_OBJECT

 public:
  explicit SpokenNotice(QWidget* parent);

  // Gives `sentence` to the next notification and tells screen readers it
  // appeared (its name first, so one that keeps names has the new one).
  // The same sentence twice is told twice: the player did something twice.
  void Say(const QString& sentence);
  // The latest sentence.
  QString Sentence() const;

 private:
  static constexpr std::size_t kVoices = 3;
  std::array<SpokenNoticeVoice*, kVoices> voices_{};
  std::size_t latest_ = 0;
};

// One of the notice's notifications: a sentence, and whether it is the
// latest. Never shown.
class SpokenNoticeVoice final : public QWidget {
  Q_OBJECT

 public:
  explicit SpokenNoticeVoice(SpokenNotice* notice);

  QString sentence;
  bool latest = false;
};
