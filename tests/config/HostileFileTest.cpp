// Settings files that are broken or hostile: each is replaced by the
// defaults or read harmlessly, never followed to another file, never a crash
// or a hang.
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ConfigFixture.h"

namespace {

std::string EntityBomb() {
  std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE config [\n<!ENTITY e0 \"lol\">\n";
  for (int i = 1; i < 10; ++i) {
    text += "<!ENTITY e" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) text += "&e" + std::to_string(i - 1) + ";";
    text += "\">\n";
  }
  return text + "]>\n<config><username>&e9;</username><cursor>2</cursor></config>\n";
}

struct BadFileCase {
  const char* label;
  std::string bytes;
};

class BadFiles : public ConfigTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFiles, AreReplacedByTheDefaults) {
  WriteBytes(file(), GetParam().bytes);
  CConfig& config = MakeConfig();
  config.Load();
  EXPECT_EQ(ReadBytes(file()), kDefaultFile);
  EXPECT_STREQ(userName_, "YOU");
  EXPECT_EQ(config.cursor.load(), 1);
}

std::string HugeFile() {
  // Well-formed but far beyond any settings file.
  std::string text = "<config><username>Ken</username><cursor>2</cursor>";
  while (text.size() <= XmlDocument::kMaxFileBytes)
    text += "<pad>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</pad>";
  return text + "</config>";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFiles,
    ::testing::Values(
        BadFileCase{"not_well_formed", "<config><username>Ken</username><cursor>2</config>"},
        BadFileCase{"empty", ""}, BadFileCase{"blank", " \n\t\n"},
        BadFileCase{"binary", std::string("\x7f"
                                          "ELF\x02\x01\x01\0\0\0\xff\xfe<config>",
                                          20)},
        BadFileCase{"no_root", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n"},
        BadFileCase{
            "invalid_utf8",
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><config><username>\xff\xfe\xc3</username>"
            "<cursor>2</cursor></config>"},
        BadFileCase{
            "unknown_encoding",
            "<?xml version=\"1.0\" encoding=\"x-no-such\"?><config><cursor>2</cursor></config>"},
        BadFileCase{"two_roots", "<config><cursor>2</cursor></config><config/>"},
        BadFileCase{"entity_bomb", EntityBomb()},
        BadFileCase{"entity_loop",
                    "<!DOCTYPE config [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]>"
                    "<config><username>&a;</username><cursor>2</cursor></config>"},
        BadFileCase{"huge", HugeFile()}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(IntegerRule, SaturatesInsteadOfOverflowing) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 0},
      {" 12xyz", 12},
      {"-3", -3},
      {"+7", 7},
      {"- 3", 0},
      {"\t\r\n 5", 5},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", -2147483647 - 1},
      {"99999999999999999999999999", 2147483647},
      {"-99999999999999999999999999", -2147483647 - 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CConfig::ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

// An external entity naming a FIFO: a watcher thread sees at once whether
// anything opens it for reading (and then feeds it, so nothing hangs).
class ExternalEntity : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    fifo_ = folder_ / "secret";
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    watcher_ = std::thread([this] {
      while (!stop_.load()) {
        int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          opened_ = true;
          (void)!::write(fd, "SECRET", 6);
          ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  void TearDown() override {
    stop_ = true;
    watcher_.join();
    ConfigTest::TearDown();
  }

  std::filesystem::path fifo_;
  std::thread watcher_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> opened_{false};
};

TEST_F(ExternalEntity, IsNeverRead) {
  const std::string original =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE config SYSTEM \"" + fifo_.string() +
      "\" [\n<!ENTITY xxe SYSTEM \"file://" + fifo_.string() +
      "\">\n<!ENTITY net SYSTEM \"http://127.0.0.1:9/x\">\n]>\n"
      "<config><username>A&xxe;&net;B</username><cursor>2</cursor></config>\n";
  WriteBytes(file(), original);
  CConfig& config = MakeConfig();
  config.Load();
  config.Save();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // give the watcher a turn
  EXPECT_FALSE(opened_.load());
  EXPECT_EQ(config.cursor.load(), 2);
  EXPECT_STREQ(userName_, "AB");
  EXPECT_EQ(ReadBytes(file()).find("SECRET"), std::string::npos);
}

}  // namespace
