// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QString>
#include <vector>

class QObject;

// Records the accessibility events that Qt hands to the platform's bridge,
// as a screen reader receives them, while it exists. It switches Qt's
// accessibility on as an assistive technology would (Qt tells no events
// otherwise) and off again at its end. One at a time, window thread.
class AccessibilityEvents {
 public:
  struct Seen {
    QAccessible::Event type;
    int child;  // -1: the object itself
    // The object's (or child's) description when the event was told.
    QString description;
    // The notification, for a notification shown.
    const QObject* notification = nullptr;
    bool operator==(const Seen& other) const { return type == other.type && child == other.child; }
  };

  // Only the events of `object` (and its children) are kept, and the
  // notifications shown.
  explicit AccessibilityEvents(const QObject* object);
  ~AccessibilityEvents();
  AccessibilityEvents(const AccessibilityEvents&) = delete;
  AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

  std::vector<Seen> Of(QAccessible::Event type) const;
  // The descriptions told with DescriptionChanged for the object itself.
  std::vector<QString> Descriptions() const;
  // The sentences said to screen readers meanwhile: the names of
  // notifications of the program (of any object) as each was shown. They
  // are among All() too, as ObjectShow with the sentence as description.
  const std::vector<QString>& Spoken() const { return spoken_; }
  // Everything kept, in the order told.
  const std::vector<Seen>& All() const { return seen_; }
  void Clear() {
    seen_.clear();
    spoken_.clear();
  }

 private:
  static void Handle(QAccessibleEvent* event);

  const QObject* object_;
  std::vector<Seen> seen_;
  std::vector<QString> spoken_;
};
