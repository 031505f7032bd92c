// SPDX-License-Identifier: MIT
// Settings files from Japanese Windows: CP932 bytes under a Shift_JIS
// declaration, with characters plain Shift_JIS lacks.
#include "ConfigFixture.h"

namespace {

// ① ～ 髙 in CP932.
const std::string kCp932Name = "\x87\x40\x81\x60\xfb\xfc";

std::string Cp932File(const std::string& name) {
  return "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
         "<config>\r\n"
         "\t<username>" +
         name +
         "</username>\r\n"
         "\t<cursor>2</cursor>\r\n"
         "\t<animation>1</animation>\r\n"
         "\t<sound>1</sound>\r\n"
         "\t<cpupoint>0</cpupoint>\r\n"
         "\t<gamespeed>3</gamespeed>\r\n"
         "\t<flipspeed>3</flipspeed>\r\n"
         "\t<thinkdll>basemind.dll</thinkdll>\r\n"
         "</config>\r\n";
}

TEST_F(ConfigTest, Cp932FileRoundTripsAndKeepsItsDeclaration) {
  const std::string original = Cp932File(kCp932Name);
  WriteBytes(file(), original);
  CConfig& config = MakeConfig();
  config.Load();
  EXPECT_STREQ(userName_, "①～髙");
  EXPECT_EQ(config.cursor.load(), 2);
  config.Save();
  EXPECT_EQ(ReadBytes(file()), original);

  // A new name is written in the file's own encoding.
  std::snprintf(userName_, sizeof userName_, "%s", "髙橋①");
  config.Save();
  EXPECT_EQ(ReadBytes(file()), Cp932File("\xfb\xfc\x8b\xb4\x87\x40"));
}

TEST_F(ConfigTest, FreshFileIsUtf8WithItsDeclaration) {
  CConfig& config = MakeConfig();
  config.Load();
  std::snprintf(userName_, sizeof userName_, "%s", "①～髙");
  config.Save();
  std::string saved = ReadBytes(file());
  EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0), 0u);
  EXPECT_NE(saved.find("<username>①～髙</username>"), std::string::npos);
}

TEST_F(ConfigTest, MarkupCharactersInANameAreEscapedAndReadBack) {
  MakeConfig().Load();
  std::snprintf(userName_, sizeof userName_, "%s", "a<b>&c\"d");
  config_->Save();
  EXPECT_NE(ReadBytes(file()).find("<username>a&lt;b&gt;&amp;c\"d</username>"), std::string::npos);
  char other[32] = "";
  std::string folder = folder_.string();
  CConfig reread(other, [folder](char* out, std::size_t size) {
    std::snprintf(out, size, "%s", folder.c_str());
  });
  reread.Load();
  EXPECT_STREQ(other, "a<b>&c\"d");
}

TEST_F(ConfigTest, FileInAnEncodingThatCannotCarryTheMarkupIsSavedAsUtf8) {
  // UTF-7 would write "<" itself as "+ADw-": the saved file could not be read.
  WriteBytes(file(),
             "<?xml version=\"1.0\" encoding=\"utf-7\"?>\n<config><username>Ken</username>"
             "<cursor>2</cursor></config>\n");
  CConfig& config = MakeConfig();
  config.Load();
  EXPECT_EQ(config.cursor.load(), 2);
  config.Save();
  std::string saved = ReadBytes(file());
  EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0), 0u) << saved;
  EXPECT_NE(saved.find("<cursor>2</cursor>"), std::string::npos);
}

}  // namespace
