// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ModalScript.h"
#include "shell/CCorvaneApp.h"

// Starts the real program (document, main window, game thread, basemind) in
// a temporary working directory and ends it again after each test.
class AppFixture : public ::testing::Test {
 public:
  static CCorvaneApp* app;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes valdora.xml into the working directory before the start.
  void WriteSettings(const std::string& xml);
  std::string ReadSettings() const;
  std::filesystem::path SettingsPath() const;
  // The text of one element of the settings file; empty when absent.
  std::string SettingsValue(const std::string& key) const;

  // Serves events until `condition` holds; false after `seconds`.
  static bool SpinUntil(const std::function<bool()>& condition, double seconds = 20.0);
  // Serves events for a while, so that something that should not happen
  // has had its chance to.
  static void SpinFor(int milliseconds);

  // Until the game thread hands the turn to the human; false after 20 s.
  static bool WaitForHuman();
  // Clicks the first cell the engine accepts for the human and waits for
  // the computer's reply.
  static void PlayAHumanMove();
  // A settings file that names `thinkdll`, with the quickest game: no
  // animation, no sound, game speed 1.
  static std::string QuickSettings(const std::string& thinkdll);
  // Starts the program on the quickest basemind game, closes the new-game
  // dialog with Cancel and waits until the human is to move.
  void StartQuickGame();

  // Closes the main window as the player does and checks that it ended.
  void CloseMainWindow();
  // Ends the program and forgets the game it kept, so the next start in the
  // same folder is a first start again.
  void EndAsIfNeverPlayed();

  // One kind of modal window the running program shows over its main
  // window: how it is opened, and the player's answer to it.
  struct Modal {
    const char* name;
    std::function<void()> open;
    ModalScript::Step answer;
  };
  // Every kind: the dialogs of the menus, the questions, the about box, a
  // file dialog, the game's pass and result boxes and a warning.
  static std::vector<Modal> EveryKindOfModal();

  // The built routine at `built` in the player's routine folder of this
  // test, where the game loads it without asking; its path there.
  static std::string InPlayersFolder(const std::string& built);

  QTemporaryDir folder_;
  QTemporaryDir player_;
  std::filesystem::path previous_;
};
