// SPDX-License-Identifier: MIT
#include "platform/SafeFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/WriteAll.h"

namespace {

constexpr std::size_t kRandomLength = 6;  // mkstemp's XXXXXX

// mkstemp's six random letters and digits. A name of one kind of character
// only ("backup", "BACKUP", "201912") is more likely the player's own copy
// than ours, and is left alone; about one of our names in a hundred looks like
// that and simply stays behind.
bool IsTemporarySuffix(const char* suffix) {
  if (std::strlen(suffix) != kRandomLength) return false;
  bool lower = false, upper = false, digit = false;
  for (const char* c = suffix; *c != '\0'; ++c) {
    if (*c >= 'a' && *c <= 'z') {
      lower = true;
    } else if (*c >= 'A' && *c <= 'Z') {
      upper = true;
    } else if (*c >= '0' && *c <= '9') {
      digit = true;
    } else {
      return false;
    }
  }
  return int{lower} + int{upper} + int{digit} >= 2;
}

// Opens a regular file for reading without ever blocking: the type is looked
// at before the open (opening a device can do something by itself) and again
// on the open descriptor (the path may have changed in between).
int OpenRegular(const std::string& path, struct stat& info, FileRead& result) {
  if (::stat(path.c_str(), &info) != 0) {
    result = {errno == ENOENT ? FileRead::Outcome::Missing : FileRead::Outcome::Unreadable, errno};
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    result = {FileRead::Outcome::NotRegular, 0};
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    result = {errno == ENOENT ? FileRead::Outcome::Missing : FileRead::Outcome::Unreadable, errno};
    return -1;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    result = {FileRead::Outcome::NotRegular, 0};
    return -1;
  }
  return fd;
}

int OpenRegular(const std::string& path, struct stat& info) {
  FileRead ignored;
  return OpenRegular(path, info, ignored);
}

}  // namespace

int CreateTemporaryFile(const std::string& path, std::string& name) {
  for (;;) {
    std::string pattern = path + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return -1;
    // About one name in a hundred is of one kind of character only and would
    // look like the player's own file: that one is given back for another.
    if (IsTemporarySuffix(pattern.c_str() + path.size() + 1)) {
      name = std::move(pattern);
      return fd;
    }
    ::close(fd);
    ::unlink(pattern.c_str());
  }
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FileRead ReadRegularFile(const std::string& path, std::size_t limit, std::vector<char>& bytes) {
  struct stat info {};
  FileRead result;
  const int fd = OpenRegular(path, info, result);
  if (fd < 0) return result;
  if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > limit) {
    ::close(fd);
    return {FileRead::Outcome::TooLarge, 0};
  }
  // One byte more than the limit tells a file that grew meanwhile.
  std::vector<char> read(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t total = 0;
  for (;;) {
    if (total == read.size()) {
      if (read.size() > limit) break;
      read.resize(std::min(limit + 1, read.size() * 2));
    }
    const ssize_t got = ::read(fd, read.data() + total, read.size() - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) result = {FileRead::Outcome::Unreadable, errno};
    if (got <= 0) break;
    total += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (result && total > limit) result = {FileRead::Outcome::TooLarge, 0};
  if (!result) return result;
  read.resize(total);
  bytes.swap(read);
  return result;
}

bool WriteRegularFile(const std::string& path, const std::string& text) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) == 0 &&
            WriteAll(fd, text.data(), text.size());
  ok = ::close(fd) == 0 && ok;
  return ok;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& text) {
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return false;
  std::string name;
  const int fd = CreateTemporaryFile(path, name);
  if (fd < 0) return false;
  // A file replaced keeps its permissions; a new one is the player's alone
  // to write, as the settings file is.
  const mode_t mode = exists ? (info.st_mode & 07777) : 0644;
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(name.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(name.c_str());
    return false;
  }
  // The rename itself is kept only once the folder is written.
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

bool KeepBackupCopy(const std::string& path, const std::string& backup, std::size_t largestCopy) {
  struct stat info {};
  const int in = OpenRegular(path, info);
  if (in < 0) return false;
  if (info.st_size == 0) {
    ::close(in);
    return false;
  }
  struct stat old {};
  const bool backupIsFile = ::lstat(backup.c_str(), &old) != 0 || S_ISREG(old.st_mode);
  if (static_cast<std::size_t>(info.st_size) > largestCopy) {
    ::close(in);
    return backupIsFile && std::rename(path.c_str(), backup.c_str()) == 0;
  }
  std::string name;
  const int out = CreateTemporaryFile(path, name);
  if (out < 0) {
    ::close(in);
    return false;
  }
  // The copy is as private as the file it keeps.
  bool ok = ::fchmod(out, info.st_mode & 0777) == 0;
  char buffer[1 << 16];
  while (ok) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    ok = WriteAll(out, buffer, static_cast<std::size_t>(got));
  }
  ::close(in);
  ok = ok && ::fsync(out) == 0;
  ok = ::close(out) == 0 && ok;
  // A backup that is something else than a file (a folder, say) stays.
  if (!backupIsFile) ok = false;
  if (ok) ok = std::rename(name.c_str(), backup.c_str()) == 0;
  if (!ok) ::unlink(name.c_str());
  return ok;
}

LinkTarget ResolveLink(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {path, false, 0};
  if (char* resolved = ::realpath(path.c_str(), nullptr)) {
    LinkTarget target{resolved, false, 0};
    std::free(resolved);
    return target;
  }
  if (errno != ENOENT) return {path, false, errno};
  // The chain of links ends at a name with nothing there. In a folder that
  // exists, that is where the file goes (as an editor would save it);
  // otherwise the link leads nowhere.
  namespace fs = std::filesystem;
  fs::path leads = fs::path(path);
  for (int hop = 0; hop < 40 && ::lstat(leads.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
       ++hop) {
    std::error_code failed;
    const fs::path next = fs::read_symlink(leads, failed);
    if (failed) return {path, false, failed.value()};
    leads = next.is_relative() ? leads.parent_path() / next : next;
  }
  leads = leads.lexically_normal();
  const fs::path folder = leads.has_parent_path() ? leads.parent_path() : fs::path(".");
  if (char* resolved = ::realpath(folder.c_str(), nullptr)) {
    LinkTarget target{(fs::path(resolved) / leads.filename()).string(), false, 0};
    std::free(resolved);
    return target;
  }
  return {leads.string(), true, 0};
}

int RemoveLeftoverTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = target.filename().string() + ".";
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(directory)) {
    const char* name = entry->d_name;
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
    if (!IsTemporarySuffix(name + prefix.size())) continue;
    // Only files: a link or a folder of that name is not ours.
    struct stat info {};
    const std::string full = (folder / name).string();
    if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(full.c_str()) == 0) ++removed;
  }
  ::closedir(directory);
  return removed;
}
