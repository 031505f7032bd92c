// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>

#include "view/BoardZoom.h"

class CConfig;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The menu 表示: the marks of the cells the human may play on, the mark of
// the stone placed last, whether the keyboard cursor follows the computer's
// move, and the board's enlargement. Each item shows the
// setting it changes and stores it at once; the menu reads the settings
// again each time it opens, so it agrees with the settings dialog and the
// settings file.
class ViewCommands : public QObject {
  Q_OBJECT

 public:
  struct Wiring {
    CConfig* config = nullptr;
    QWidget* mainFrame = nullptr;           // the shortcuts' owner
    std::function<void()> repaint;          // the board, after a mark changed
    std::function<bool(int32_t)> zoomFits;  // the window at that zoom fits the screen
    std::function<void(int32_t)> applyZoom;
  };
  explicit ViewCommands(const Wiring& wiring, QObject* parent = nullptr);

  // Adds the menu to `bar` in front of `before`.
  QMenu* AddMenu(QMenuBar* bar, QAction* before);

  // The zoom to show at start: the stored one when the window fits the
  // screen at it, else the largest that fits (the setting is kept).
  int32_t StartZoom() const;

  QAction* actionLegalMarks = nullptr;
  QAction* actionLastMove = nullptr;
  QAction* actionFollowReply = nullptr;
  QAction* actionZoomIn = nullptr;
  QAction* actionZoomOut = nullptr;
  std::array<QAction*, std::size(boardzoom::kZooms)> zoomActions{};

 public slots:
  // The items' check marks and states from the settings and the screen.
  void UpdateActions();
  // Shows the board at `zoom` and stores it; a zoom that does not fit the
  // screen changes nothing.
  void SetZoom(int32_t zoom);
  // Shows the board at `zoom` and leaves the setting as it is (the start).
  void ShowZoom(int32_t zoom);
  int32_t ShownZoom() const { return shownZoom_; }
  void StepZoom(int step);

 private:
  void Store(std::atomic<int32_t>& setting, bool on);

  Wiring wiring_;
  int32_t shownZoom_ = boardzoom::kDefault;
};
