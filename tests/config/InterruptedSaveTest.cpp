// SPDX-License-Identifier: MIT
// What a save cut short or a broken file leaves behind at the next start:
// the temporary files of an interrupted save go, the player's own files stay,
// and the backup of a broken file is always the newest one.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "ConfigFixture.h"
#include "platform/SafeFiles.h"

namespace {

using InterruptedSave = ConfigTest;

std::set<std::string> Names(const std::vector<std::filesystem::path>& paths) {
  std::set<std::string> names;
  for (const auto& path : paths) names.insert(path.filename().string());
  return names;
}

TEST_F(InterruptedSave, LeftoverTemporariesAreRemovedAtTheNextStart) {
  WriteBytes(file(), kDefaultFile);
  // Names a save gives its temporary file (valdora.xml. and six random
  // letters and digits), one of them empty as a save killed at once leaves.
  for (const char* name : {"valdora.xml.a1B2c3", "valdora.xml.QWxy09", "valdora.xml.000aZZ"})
    WriteBytes(folder_ / name, std::string(kDefaultFile, 0, std::string(name).size() * 3));
  WriteBytes(folder_ / "valdora.xml.Zz9Zz9", "");
  // Not ours: other lengths, other files, the backup, a name of one kind of
  // character only (more likely a copy of the player's), a folder and a link.
  const std::set<std::string> kept = {
      "valdora.xml",        "valdora.xml.bak",    "valdora.xml.a1B2c",  "valdora.xml.a1B2c3d",
      "other.xml.a1B2c3",   "valdora.xml.backup", "valdora.xml.BACKUP", "valdora.xml.201912",
      "valdora.xml.a-B2c3", "valdora.xml.Dir123", "valdora.xml.Lnk123"};
  for (const std::string& name : kept) {
    if (name == "valdora.xml") continue;
    if (name == "valdora.xml.Dir123") {
      std::filesystem::create_directory(folder_ / name);
    } else if (name == "valdora.xml.Lnk123") {
      std::filesystem::create_symlink(folder_ / "valdora.xml.bak", folder_ / name);
    } else {
      WriteBytes(folder_ / name, "mine");
    }
  }
  MakeConfig().Load();
  EXPECT_EQ(Names(FolderEntries()), kept);
  EXPECT_EQ(ReadBytes(folder_ / "valdora.xml.backup"), "mine");
  EXPECT_EQ(ReadBytes(file()), kDefaultFile);  // read, not rewritten
}

// A save killed before its rename leaves its temporary file, whatever
// random name it drew. Among two thousand names about twenty are of one kind
// of character only, which the start would take for the player's and keep.
TEST_F(InterruptedSave, WhateverNameASaveDrewItsLeftoverIsRemoved) {
  WriteBytes(file(), kDefaultFile);
  constexpr int kSaves = 2000;
  for (int i = 0; i < kSaves; ++i) {
    std::string name;
    const int fd = CreateTemporaryFile(file().string(), name);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    ::close(fd);
    ASSERT_EQ(name.rfind(file().string() + ".", 0), 0u) << name;
  }
  ASSERT_EQ(FolderEntries().size(), std::size_t{kSaves + 1});
  MakeConfig().Load();
  EXPECT_EQ(Names(FolderEntries()), std::set<std::string>{"valdora.xml"});
}

TEST_F(InterruptedSave, TheBackupOfABrokenFileIsTheNewestOne) {
  const std::string first = "<config><username>Ken</username><cursor>2</config>";
  const std::string second = "<config><username>Aya</username>";
  WriteBytes(file(), first);
  ::chmod(file().c_str(), 0600);
  MakeConfig().Load();
  EXPECT_EQ(ReadBytes(folder_ / "valdora.xml.bak"), first);
  struct stat info {};
  ASSERT_EQ(::stat((folder_ / "valdora.xml.bak").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // as private as the file it keeps

  WriteBytes(file(), second);
  MakeConfig().Load();
  EXPECT_EQ(ReadBytes(folder_ / "valdora.xml.bak"), second);
  EXPECT_EQ(ReadBytes(file()), kDefaultFile);

  // A good file is read as it is and leaves the backup alone.
  WriteBytes(file(), kDefaultFile);
  MakeConfig().Load();
  EXPECT_EQ(ReadBytes(folder_ / "valdora.xml.bak"), second);
  EXPECT_EQ(Names(FolderEntries()), (std::set<std::string>{"valdora.xml", "valdora.xml.bak"}));
}

}  // namespace
