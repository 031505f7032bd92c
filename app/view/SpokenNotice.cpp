// SPDX-License-Identifier: MIT
#include "view/SpokenNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "view/AccessibleFactory.h"

namespace {

// The notification as screen readers see it: the sentence as its name,
// shown while there is one (the widget itself stays hidden).
class SpokenNoticeAccessible final : public QAccessibleWidget {
 public:
  explicit SpokenNoticeAccessible(SpokenNotice* notice)
      : QAccessibleWidget(notice, QAccessible::Notification) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return notice()->Sentence();
    return QString();
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = notice()->Sentence().isEmpty();
    state.offscreen = false;
    state.focusable = false;
    return state;
  }

 private:
  SpokenNotice* notice() const { return static_cast<SpokenNotice*>(widget()); }
};

}  // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
  InstallAccessibleFor<SpokenNotice, SpokenNoticeAccessible>();
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(0, 0);
  hide();  // for good: nothing of it is ever drawn
}

void SpokenNotice::Say(const QString& sentence) {
  sentence_ = sentence;
  QAccessibleEvent renamed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}
