// SPDX-License-Identifier: MIT
#include "AccessibilityEvents.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace {

AccessibilityEvents* current = nullptr;

void SetPlatformAccessibilityActive(bool active) {
  QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
  if (integration != nullptr && integration->accessibility() != nullptr) {
    integration->accessibility()->setActive(active);
  }
}

}  // namespace

AccessibilityEvents::AccessibilityEvents(const QObject* object) : object_(object) {
  current = this;
  QAccessible::installUpdateHandler(&AccessibilityEvents::Handle);
  SetPlatformAccessibilityActive(true);
}

AccessibilityEvents::~AccessibilityEvents() {
  SetPlatformAccessibilityActive(false);
  QAccessible::installUpdateHandler(nullptr);
  current = nullptr;
}

void AccessibilityEvents::Handle(QAccessibleEvent* event) {
  if (current == nullptr) return;
  QAccessibleInterface* shown = event->accessibleInterface();
  if (event->type() == QAccessible::ObjectShow && shown != nullptr &&
      shown->role() == QAccessible::Notification) {
    current->spoken_.push_back(shown->text(QAccessible::Name));
    current->seen_.push_back({event->type(), -1, current->spoken_.back(), event->object()});
    return;
  }
  if (event->object() != current->object_) return;
  QString description;
  if (QAccessibleInterface* target = event->accessibleInterface()) {
    description = target->text(QAccessible::Description);
  }
  current->seen_.push_back({event->type(), event->child(), description});
}

std::vector<AccessibilityEvents::Seen> AccessibilityEvents::Of(QAccessible::Event type) const {
  std::vector<Seen> found;
  for (const Seen& seen : seen_) {
    if (seen.type == type) found.push_back(seen);
  }
  return found;
}

std::vector<QString> AccessibilityEvents::Descriptions() const {
  std::vector<QString> found;
  for (const Seen& seen : seen_) {
    if (seen.type == QAccessible::DescriptionChanged && seen.child < 0) {
      found.push_back(seen.description);
    }
  }
  return found;
}
