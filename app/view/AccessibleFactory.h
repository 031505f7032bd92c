// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>
#include <QString>

// Makes Qt's accessibility give every widget of class `Widget` (that class
// itself, by its meta-object's name) an `Accessible`, constructed from the
// widget. Once per pair of classes in a process; later calls do nothing.
template <class Widget, class Accessible>
void InstallAccessibleFor() {
  static const bool installed = [] {
    QAccessible::installFactory(
        [](const QString& className, QObject* object) -> QAccessibleInterface* {
          if (object == nullptr || !object->isWidgetType() ||
              className != QLatin1String(Widget::staticMetaObject.className())) {
            return nullptr;
          }
          return new Accessible(static_cast<Widget*>(object));
        });
    return true;
  }();
  (void)installed;
}
