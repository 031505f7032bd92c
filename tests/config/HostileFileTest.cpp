// SPDX-License-Identifier: MIT
// Settings files that are broken or hostile: each is replaced by the
// defaults (and kept as a backup) or read harmlessly, never followed to
// another file, never a crash or a hang.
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

// What stands at valdora.xml: a file of these bytes, or something that is no
// file at all.
enum class Entry { kFile, kFifo, kFolder, kLinkToDevice, kLinkToNothing };

struct BadFileCase {
  const char* label;
  std::string bytes;
  Entry entry = Entry::kFile;
};

void PrintTo(const BadFileCase& c, std::ostream* out) {
  *out << c.label;
}

std::filesystem::file_type TypeOf(Entry entry) {
  switch (entry) {
    case Entry::kFifo:
      return std::filesystem::file_type::fifo;
    case Entry::kFolder:
      return std::filesystem::file_type::directory;
    case Entry::kFile:
      return std::filesystem::file_type::regular;
    case Entry::kLinkToDevice:
    case Entry::kLinkToNothing:
      break;
  }
  return std::filesystem::file_type::symlink;
}

class BadFiles : public ConfigTest, public ::testing::WithParamInterface<BadFileCase> {
 protected:
  void Make(const BadFileCase& c) {
    switch (c.entry) {
      case Entry::kFile:
        WriteBytes(file(), c.bytes);
        break;
      case Entry::kFifo:
        ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
        break;
      case Entry::kFolder:
        std::filesystem::create_directory(file());
        break;
      case Entry::kLinkToDevice:
        std::filesystem::create_symlink("/dev/zero", file());
        break;
      case Entry::kLinkToNothing:
        std::filesystem::create_symlink(folder_ / "gone" / "valdora.xml", file());
        break;
    }
  }

  // Loads on a thread of its own, so a read that blocks shows as a failure
  // (and is then let go by a writer that comes and goes) instead of a hang.
  void LoadWithin(CConfig& config, std::chrono::seconds limit) {
    std::atomic<bool> done{false};
    std::thread loader([&] {
      config.Load();
      done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!done) {
      ADD_FAILURE() << "loading the settings blocked";
      while (!done) {
        const int fd = ::open(file().c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    loader.join();
  }
};

// A file that cannot be read gives the defaults. A broken file is replaced
// by them and kept beside them as valdora.xml.bak (an empty one holds nothing
// worth keeping); anything that is not a file is neither read nor written
// over, not even by the next save.
TEST_P(BadFiles, StartWithTheDefaults) {
  const BadFileCase& c = GetParam();
  Make(c);
  CConfig& config = MakeConfig();
  LoadWithin(config, std::chrono::seconds(10));
  EXPECT_STREQ(userName_, "YOU");
  EXPECT_EQ(config.cursor.load(), 1);

  const std::filesystem::path backup = folder_ / "valdora.xml.bak";
  if (c.entry == Entry::kFile) {
    EXPECT_EQ(ReadBytes(file()), kDefaultFile);
    if (c.bytes.empty()) {
      EXPECT_FALSE(std::filesystem::exists(backup));
    } else {
      EXPECT_EQ(ReadBytes(backup), c.bytes);
    }
  } else {
    config.cursor = 2;
    config.Save();
    EXPECT_EQ(std::filesystem::symlink_status(file()).type(), TypeOf(c.entry));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(backup)));
  }
  EXPECT_EQ(FolderEntries().size(), c.entry == Entry::kFile && !c.bytes.empty() ? 2u : 1u);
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
        BadFileCase{"huge", HugeFile()}, BadFileCase{"fifo", "", Entry::kFifo},
        BadFileCase{"folder", "", Entry::kFolder},
        BadFileCase{"link_to_device", "", Entry::kLinkToDevice},
        BadFileCase{"link_to_nothing", "", Entry::kLinkToNothing}),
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
