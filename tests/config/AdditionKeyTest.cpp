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

TEST_F(ConfigTest, TheViewMenusKeysAreWrittenOnlyOnceChangedInTheirOrder) {
  CConfig& config = MakeConfig();
  config.Load();
  EXPECT_EQ(config.legalmarks.load(), 0);
  EXPECT_EQ(config.zoom.load(), 100);
  config.Save();
  EXPECT_EQ(ReadBytes(file()), kDefaultFile) << "the eight keys only, as before";

  config.zoom.store(200);
  config.Save();
  std::string expected = kDefaultFile;
  const std::string end = "</thinkdll>\n";
  expected.insert(expected.find(end) + end.size(), "  <zoom>200</zoom>\n");
  EXPECT_EQ(ReadBytes(file()), expected);

  // A key changed later joins the file after those already in it.
  config.legalmarks.store(1);
  config.Save();
  expected.insert(expected.find("</config>"), "  <legalmarks>1</legalmarks>\n");
  EXPECT_EQ(ReadBytes(file()), expected);
  CConfig& again = MakeConfig();
  again.Load();
  EXPECT_EQ(again.legalmarks.load(), 1);
  EXPECT_EQ(again.zoom.load(), 200);
}

// The candidate values of the 検討 menu: the same rule.
TEST_F(ConfigTest, AnalysisIsOffAndUnwrittenUntilTurnedOnThenReadBack) {
  CConfig& config = MakeConfig();
  config.Load();
  EXPECT_EQ(config.analysis.load(), 0);
  config.Save();
  EXPECT_EQ(ReadBytes(file()), kDefaultFile);

  config.analysis.store(1);
  config.Save();
  const std::string end = "</thinkdll>\n";
  std::string expected = kDefaultFile;
  expected.insert(expected.find(end) + end.size(), "  <analysis>1</analysis>\n");
  EXPECT_EQ(ReadBytes(file()), expected);

  CConfig& again = MakeConfig();
  again.Load();
  EXPECT_EQ(again.analysis.load(), 1);
}

// Whether the keyboard cursor follows the computer's move (the 表示 menu):
// the same rule, after the keys before it.
TEST_F(ConfigTest, FollowReplyIsOffAndUnwrittenUntilTurnedOnThenReadBack) {
  CConfig& config = MakeConfig();
  config.Load();
  EXPECT_EQ(config.followreply.load(), 0);
  config.Save();
  EXPECT_EQ(ReadBytes(file()), kDefaultFile);

  config.analysis.store(1);
  config.Save();
  config.followreply.store(1);
  config.Save();
  const std::string end = "</thinkdll>\n";
  std::string expected = kDefaultFile;
  expected.insert(expected.find(end) + end.size(),
                  "  <analysis>1</analysis>\n  <followreply>1</followreply>\n");
  EXPECT_EQ(ReadBytes(file()), expected);

  CConfig& again = MakeConfig();
  again.Load();
  EXPECT_EQ(again.followreply.load(), 1);
}

}  // namespace
