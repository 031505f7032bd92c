// SPDX-License-Identifier: MIT
#include "view/SpokenNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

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

QAccessibleInterface* NoticeFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(SpokenNotice::staticMetaObject.className()) && object != nullptr &&
      object->isWidgetType()) {
    return new SpokenNoticeAccessible(static_cast<SpokenNotice*>(object));
  }
  return nullptr;
}

}  // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(NoticeFactory);
    return true;
  }();
  (void)installed;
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
