// SPDX-License-Identifier: MIT
#include "view/SpokenNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "view/AccessibleFactory.h"

namespace {

// A notification as screen readers see it: its sentence as its name, shown
// while it holds the latest one (the widget itself stays hidden).
class VoiceAccessible final : public QAccessibleWidget {
 public:
  explicit VoiceAccessible(SpokenNoticeVoice* voice)
      : QAccessibleWidget(voice, QAccessible::Notification) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return voice()->sentence;
    return QString();
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = !voice()->latest;
    state.offscreen = false;
    state.focusable = false;
    return state;
  }

 private:
  SpokenNoticeVoice* voice() const { return static_cast<SpokenNoticeVoice*>(widget()); }
};

}  // namespace

SpokenNoticeVoice::SpokenNoticeVoice(SpokenNotice* notice) : QWidget(notice) {
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(0, 0);
}

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
  InstallAccessibleFor<SpokenNoticeVoice, VoiceAccessible>();
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(0, 0);
  for (SpokenNoticeVoice*& voice : voices_) voice = new SpokenNoticeVoice(this);
  hide();  // for good: nothing of it is ever drawn
}

QString SpokenNotice::Sentence() const {
  return voices_[latest_]->sentence;
}

void SpokenNotice::Say(const QString& sentence) {
  voices_[latest_]->latest = false;
  latest_ = (latest_ + 1) % kVoices;
  SpokenNoticeVoice* voice = voices_[latest_];
  voice->sentence = sentence;
  voice->latest = true;
  QAccessibleEvent renamed(voice, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
  QAccessibleEvent shown(voice, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}
