// SPDX-License-Identifier: MIT
#include "platform/RoutineTrust.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/SafeFiles.h"
#include "platform/WriteAll.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLargestStateFile = 1 << 20;
constexpr const char* kLineMark = "v1";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string RealPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return {};
  std::string real = resolved;
  std::free(resolved);
  return real;
}

// One remembered yes: the identity, then the path to the end of the line
// (a path may hold blanks).
std::string Line(const std::string& file, const RoutineTrust::Identity& id) {
  std::ostringstream line;
  line << kLineMark << ' ' << id.device << ' ' << id.inode << ' ' << id.size << ' '
       << id.modifiedSeconds << ' ' << id.modifiedNanoseconds << ' ' << file << '\n';
  return line.str();
}

bool ParseLine(const std::string& line, std::string& file, RoutineTrust::Identity& id) {
  std::istringstream in(line);
  std::string mark;
  if (!(in >> mark >> id.device >> id.inode >> id.size >> id.modifiedSeconds >>
        id.modifiedNanoseconds) ||
      mark != kLineMark || in.get() != ' ') {
    return false;
  }
  std::getline(in, file);
  return !file.empty();
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<char> bytes;
  std::vector<std::string> lines;
  if (!ReadRegularFile(path, kLargestStateFile, bytes)) return lines;
  std::string line;
  for (char c : bytes) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

}  // namespace

RoutineTrust::RoutineTrust(RoutineFolders folders, std::string stateFile)
    : folders_(std::move(folders)), stateFile_(std::move(stateFile)) {}

RoutineTrust RoutineTrust::ForThisPlayer() {
  return RoutineTrust(RoutineFolders::ForThisProgram(), PlayerStateFile());
}

std::string RoutineTrust::PlayerStateFile() {
  // A relative XDG_STATE_HOME is invalid and ignored, as for the data folder.
  const std::string stateHome = Environment("XDG_STATE_HOME");
  if (!stateHome.empty() && stateHome.front() == '/')
    return stateHome + "/valdora/trusted-routines";
  const std::string home = Environment("HOME");
  if (!home.empty() && home.front() == '/') return home + "/.local/state/valdora/trusted-routines";
  return {};
}

RoutineTrust::Verdict RoutineTrust::Judge(const std::string& path) const {
  Verdict verdict;
  const std::string toLoad = folders_.PathToLoad(path);
  // A bare name found in no routine folder goes to the loader's own search,
  // which looks only in the system's library folders, never here.
  if (RoutineFolders::IsBareName(toLoad)) {
    verdict.kind = Verdict::Kind::Trusted;
    return verdict;
  }
  verdict.file = RealPath(toLoad);
  struct stat info {};
  if (verdict.file.empty() || ::stat(verdict.file.c_str(), &info) != 0) {
    verdict.kind = Verdict::Kind::Missing;
    return verdict;
  }
  verdict.identity = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                      static_cast<int64_t>(info.st_size), static_cast<int64_t>(info.st_mtim.tv_sec),
                      static_cast<int64_t>(info.st_mtim.tv_nsec)};
  if (InRoutineFolder(verdict.file)) {
    verdict.kind = Verdict::Kind::Trusted;
  } else if (IsRemembered(verdict.file, verdict.identity)) {
    verdict.kind = Verdict::Kind::Remembered;
  } else {
    verdict.kind = Verdict::Kind::Ask;
  }
  return verdict;
}

bool RoutineTrust::InRoutineFolder(const std::string& file) const {
  // The real paths on both sides: a link in a routine folder that leads
  // elsewhere does not make its target one of ours.
  for (const RoutineFolders::Folder& folder : folders_.Folders()) {
    const std::string real = RealPath(folder.path);
    if (!real.empty() && file.size() > real.size() + 1 && file.compare(0, real.size(), real) == 0 &&
        file[real.size()] == '/') {
      return true;
    }
  }
  return false;
}

bool RoutineTrust::IsRemembered(const std::string& file, const Identity& identity) const {
  if (stateFile_.empty()) return false;
  for (const std::string& line : ReadLines(stateFile_)) {
    std::string named;
    Identity known;
    if (ParseLine(line, named, known) && named == file && known == identity) return true;
  }
  return false;
}

bool RoutineTrust::Remember(const Verdict& verdict) const {
  if (stateFile_.empty() || verdict.file.empty()) return false;
  // The other answers stay; an older one for the same file goes.
  std::string text;
  for (const std::string& line : ReadLines(stateFile_)) {
    std::string named;
    Identity known;
    if (ParseLine(line, named, known) && named != verdict.file) text += line + '\n';
  }
  text += Line(verdict.file, verdict.identity);

  const fs::path target(stateFile_);
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  // The file says which code may run as the player: the player's alone.
  ::chmod(target.parent_path().c_str(), 0700);
  std::string pattern;
  const int fd = CreateTemporaryFile(stateFile_, pattern);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(pattern.c_str(), stateFile_.c_str()) == 0;
  if (!ok) ::unlink(pattern.c_str());
  return ok;
}
