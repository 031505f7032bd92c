#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "GameSettings.h"
#include "ProductVersion.h"
#include "XmlDocument.h"

class CGame;
class EngineBinding;

// One key of the settings file: its element name, its type, its default and
// the live variable it is bound to.
struct ConfigItem {
  static constexpr int32_t kInteger = 0;
  static constexpr int32_t kText = 1;

  char name[32] = "";  // empty: the end of the table
  int32_t type = kInteger;
  char defaultText[256] = "";
  std::atomic<int32_t>* intValue = nullptr;  // type kInteger
  char* textValue = nullptr;                 // type kText: a field of textSize bytes
  std::size_t textSize = 0;
};

// The settings store: the live settings, the settings file "valdora.xml" in
// the working directory, the version text of the about box, and the binding
// of the thinking-routine library named by `thinkdll`.
//
// The integer settings are the GameSettings fields this class inherits, so a
// `const GameSettings&` binds to the store. All operations run on the window
// thread.
class CConfig : public GameSettings {
 public:
  using Warn = std::function<void(const std::string& text)>;
  using VersionSource = std::function<std::optional<ProductVersion>()>;
  using DirectorySource = std::function<void(char* out, std::size_t size)>;

  static constexpr const char* kFileName = "valdora.xml";
#if defined(_WIN32)
  static constexpr const char* kDefaultLibrary = "basemind.dll";
#else
  static constexpr const char* kDefaultLibrary = "basemind.so";
#endif

  // `warn` shows a warning box without owner window, title "Valdora". The
  // version and directory sources are seams for tests; by default the
  // program's own version and the process's current directory.
  CConfig(CGame& game, EngineBinding& engine, Warn warn,
          VersionSource versionSource = ReadProductVersion,
          DirectorySource directorySource = nullptr);
  CConfig(const CConfig&) = delete;
  CConfig& operator=(const CConfig&) = delete;

  // Reads the settings file into the live values (a missing or broken file is
  // replaced by the defaults, a file lacking keys is completed and written at
  // once), then binds the library at thinkdll. Returns 0.
  int32_t Load();
  // Writes every live value into the document and saves it. Returns 0; a file
  // that cannot be written is not reported.
  int32_t Save();
  // A fresh document of the default texts, saved. Returns 0.
  int32_t WriteDefaults();

  // Stores `path` in thinkdll (cut to 255 bytes on a character boundary),
  // loads it and resolves the five entry points, warning once for a library
  // that cannot be loaded or once per missing name. Sets game.engineReady
  // (its only writer). 0 when the binding is complete, -1 otherwise.
  int32_t LoadEngineLibrary(const char* path);
  // Releases the library; engineReady becomes 0.
  void UnloadEngineLibrary();

  // "1.11" for 1.1.1.0, "1.234" for 1.2.3.4: the digits after the point run
  // together, the revision left out when it is 0.
  static std::string FormatVersionText(const ProductVersion& version);
  // The integer rule of the settings file: white space, optional sign,
  // digits; no digits give 0; a value beyond the 32-bit range saturates.
  static int32_t ParseInteger(const char* text);

  char workDir[256] = "";
  char thinkdll[256] = "";
  char configPath[256] = "";
  char versionText[64] = "";

  static constexpr int kItemCapacity = 12;
  ConfigItem items[kItemCapacity];

 private:
  void FillKeyTable();
  void StoreValue(const ConfigItem& item, const std::string& text);
  std::string FormatValue(const ConfigItem& item) const;

  CGame& game_;
  EngineBinding& engine_;
  Warn warn_;
  XmlDocument document_;
};
