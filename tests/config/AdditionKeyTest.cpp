// SPDX-License-Identifier: MIT
// The last-move key after the eight: absent from a file until the player
// turns it on, read and kept once it is there.
#include "ConfigFixture.h"

namespace {

std::string WithLastMove(const std::string& file, const char* value) {
  std::string text = file;
  const std::string end = "</thinkdll>\n";
  text.insert(text.find(end) + end.size(), std::string("  <lastmove>") + value + "</lastmove>\n");
  return text;
}

TEST_F(ConfigTest, LastMoveIsOffAndUnwrittenUntilTurnedOn) {
  CConfig& config = MakeConfig();
  config.Load();
  EXPECT_EQ(config.lastmove.load(), 0);
  config.Save();
  EXPECT_EQ(ReadBytes(file()), kDefaultFile) << "the eight keys only, as before";

  config.lastmove.store(1);
  config.Save();
  EXPECT_EQ(ReadBytes(file()), WithLastMove(kDefaultFile, "1")) << "after the eight keys";

  // Turned off again it stays in the file, with its value.
  config.lastmove.store(0);
  config.Save();
  EXPECT_EQ(ReadBytes(file()), WithLastMove(kDefaultFile, "0"));
}

TEST_F(ConfigTest, LastMoveInTheFileIsReadAndTheFileNotRewritten) {
  const std::string text = WithLastMove(kDefaultFile, "1");
  WriteBytes(file(), text);
  CConfig& config = MakeConfig();
  config.Load();
  EXPECT_EQ(config.lastmove.load(), 1);
  EXPECT_EQ(ReadBytes(file()), text);
}

}  // namespace
