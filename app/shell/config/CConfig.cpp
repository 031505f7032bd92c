// SPDX-License-Identifier: MIT
#include "shell/config/CConfig.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/CurrentDirectory.h"
#include "platform/SafeFiles.h"
#include "platform/Utf8Limit.h"

namespace {

void CopyText(char* out, std::size_t size, const char* text) {
  CopyUtf8Bounded(out, size, text != nullptr ? text : "");
}

}  // namespace

CConfig::CConfig(std::span<char> userName, DirectorySource directorySource) : userName_(userName) {
  if (directorySource) {
    directorySource(workDir, sizeof workDir);
    workDir[sizeof workDir - 1] = '\0';
  } else {
    CopyCurrentDirectory(workDir, sizeof workDir);
  }
  // A working directory too long for the path of the settings file makes it
  // relative, which still names the same file.
  int written = std::snprintf(configPath, sizeof configPath, "%s/%s", workDir, kFileName);
  if (written < 0 || static_cast<std::size_t>(written) >= sizeof configPath) {
    std::snprintf(configPath, sizeof configPath, "./%s", kFileName);
  }

  FillKeyTable();
  for (const ConfigItem& item : items) {
    if (item.name[0] == '\0') break;
    StoreValue(item, item.defaultText);
  }

  CopyText(versionText, sizeof versionText, FormatVersionText(ReadProductVersion()).c_str());
}

void CConfig::FillKeyTable() {
  struct Entry {
    const char* name;
    int32_t type;
    const char* defaultText;
    std::atomic<int32_t>* intValue;
    char* textValue;
    std::size_t textSize;
    bool optional = false;
  };
  const Entry entries[] = {
      {"username", ConfigItem::kText, "YOU", nullptr, userName_.data(), userName_.size()},
      {"cursor", ConfigItem::kInteger, "1", &cursor, nullptr, 0},
      {"animation", ConfigItem::kInteger, "1", &animation, nullptr, 0},
      {"sound", ConfigItem::kInteger, "1", &sound, nullptr, 0},
      {"cpupoint", ConfigItem::kInteger, "0", &cpupoint, nullptr, 0},
      {"gamespeed", ConfigItem::kInteger, "3", &gamespeed, nullptr, 0},
      {"flipspeed", ConfigItem::kInteger, "3", &flipspeed, nullptr, 0},
      {"thinkdll", ConfigItem::kText, kDefaultLibrary, nullptr, thinkdll, sizeof thinkdll},
      {"lastmove", ConfigItem::kInteger, "0", &lastmove, nullptr, 0, true},
      {"legalmarks", ConfigItem::kInteger, "0", &legalmarks, nullptr, 0, true},
      {"zoom", ConfigItem::kInteger, "100", &zoom, nullptr, 0, true},
      {"analysis", ConfigItem::kInteger, "0", &analysis, nullptr, 0, true},
      {"followreply", ConfigItem::kInteger, "0", &followreply, nullptr, 0, true},
  };
  static_assert(std::size(entries) < kItemCapacity, "room for the end mark");
  std::size_t index = 0;
  for (const Entry& entry : entries) {
    ConfigItem& item = items[index++];
    CopyText(item.name, sizeof item.name, entry.name);
    item.type = entry.type;
    CopyText(item.defaultText, sizeof item.defaultText, entry.defaultText);
    item.intValue = entry.intValue;
    item.textValue = entry.textValue;
    item.textSize = entry.textSize;
    item.optional = entry.optional;
  }
  items[index] = ConfigItem{};  // the end mark: an empty name
}

std::string CConfig::StoredValue(const ConfigItem& item, const std::string& text) const {
  if (item.type == ConfigItem::kInteger) return std::to_string(ParseInteger(text.c_str()));
  std::string stored(item.textSize, '\0');
  CopyUtf8Bounded(stored.data(), stored.size(), text);
  stored.resize(std::strlen(stored.c_str()));
  // A cut can leave white space at the end, which the next read would drop:
  // store what a reload gives.
  while (!stored.empty() && std::strchr(" \t\r\n", stored.back()) != nullptr) stored.pop_back();
  return stored;
}

void CConfig::StoreValue(const ConfigItem& item, const std::string& text) {
  if (item.type == ConfigItem::kInteger) {
    item.intValue->store(ParseInteger(text.c_str()));
  } else {
    CopyUtf8Bounded(item.textValue, item.textSize, StoredValue(item, text));
  }
}

std::string CConfig::FormatValue(const ConfigItem& item) const {
  if (item.type == ConfigItem::kInteger) return std::to_string(item.intValue->load());
  return std::string(item.textValue);
}

void CConfig::Load() {
  // A save cut short (the program killed between writing its temporary file
  // and renaming it) leaves that file behind; the settings file itself is
  // whole, the old one or the new one. A link's saves go beside its target.
  RemoveLeftoverTemporaries(configPath);
  const LinkTarget link = ResolveLink(configPath);
  if (!link.dangling && link.systemError == 0 && link.path != configPath)
    RemoveLeftoverTemporaries(link.path);

  for (int i = 0; i < kItemCapacity && items[i].name[0] != '\0'; ++i)
    baseline_[i] = StoredValue(items[i], items[i].defaultText);
  int error = 0;
  switch (document_.LoadFile(configPath, &error)) {
    case XmlDocument::Load::Unreadable:
      // Most likely the player's own file left behind by another account
      // (a run as root): not broken, only not ours to read. Nothing of it is
      // replaced, not even by a backup.
      leaveFileAlone_ = true;
      Report({true, error, {}, configPath});
      break;
    case XmlDocument::Load::Broken:
      // A file that is there but cannot be read is replaced by the defaults;
      // the player who broke it by hand finds it beside the new one.
      KeepBackupCopy(configPath, std::string(configPath) + kBackupSuffix,
                     XmlDocument::kMaxFileBytes);
      [[fallthrough]];
    case XmlDocument::Load::Missing:
      document_ = XmlDocument();
      WriteDefaults();
      break;
    case XmlDocument::Load::Loaded: {
      int added = 0;
      for (int i = 0; i < kItemCapacity && items[i].name[0] != '\0'; ++i) {
        const ConfigItem& item = items[i];
        XmlDocument::Element element = document_.FindFirstChild(item.name);
        if (element == nullptr && item.optional) {
          StoreValue(item, item.defaultText);
        } else if (element == nullptr) {
          document_.AppendChild(item.name, item.defaultText);
          ++added;
        } else {
          StoreValue(item, document_.GetText(element));
          baseline_[i] = FormatValue(item);
        }
      }
      if (added > 0) Save();
      break;
    }
  }
}

bool CConfig::Save() {
  if (leaveFileAlone_) return false;
  // Another Valdora on the same file (or the player's editor) may have saved
  // since: what it changed is kept where this store changed nothing.
  XmlDocument onDisk;
  const bool merging = onDisk.LoadFile(configPath) == XmlDocument::Load::Loaded;
  if (merging) document_ = std::move(onDisk);
  document_.SetRootName("config");
  for (int i = 0; i < kItemCapacity && items[i].name[0] != '\0'; ++i) {
    const ConfigItem& item = items[i];
    const std::string value = FormatValue(item);
    committing_[i] = value;
    XmlDocument::Element element = document_.FindFirstChild(item.name);
    if (element != nullptr) {
      const bool changedThere = StoredValue(item, document_.GetText(element)) != baseline_[i];
      if (merging && value == baseline_[i] && changedThere) {
        committing_[i] = baseline_[i];  // theirs stays; ours is still unchanged
        continue;
      }
      document_.SetText(element, value);
    } else if (!item.optional || value != item.defaultText) {
      document_.AppendChild(item.name, value);
    }
  }
  return Commit();
}

void CConfig::WriteDefaults() {
  document_.SetRootName("config");
  for (int i = 0; i < kItemCapacity && items[i].name[0] != '\0'; ++i) {
    const ConfigItem& item = items[i];
    committing_[i] = StoredValue(item, item.defaultText);
    if (!item.optional) document_.AppendChild(item.name, item.defaultText);
  }
  Commit();
}

bool CConfig::Commit() {
  const FileSave saved = document_.SaveFile(configPath);
  if (!saved) {
    if (!saveFailed_) Report({false, 0, saved, configPath});
    saveFailed_ = true;
    return false;
  }
  saveFailed_ = false;
  for (int i = 0; i < kItemCapacity; ++i) baseline_[i] = committing_[i];
  return true;
}

void CConfig::Report(const SettingsProblem& problem) {
  if (reporter_) reporter_(problem);
}

void CConfig::SetLibraryPath(const std::string& path) {
  CopyUtf8Bounded(thinkdll, sizeof thinkdll, path);
}

std::string CConfig::FormatVersionText(const ProductVersion& v) {
  char text[64];
  if (v.revision != 0) {
    std::snprintf(text, sizeof text, "%d.%d%d%d", v.major, v.minor, v.build, v.revision);
  } else {
    std::snprintf(text, sizeof text, "%d.%d%d", v.major, v.minor, v.build);
  }
  return text;
}

int32_t CConfig::ParseInteger(const char* text) {
  if (text == nullptr) return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // Accumulate towards the bound and stop there: a value beyond the 32-bit
  // range saturates instead of overflowing.
  const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                 : std::numeric_limits<int32_t>::max();
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > limit) value = limit;
  }
  return static_cast<int32_t>(negative ? -value : value);
}
