// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

// A small file beside the settings file that stands while a thinking routine
// is being bound and until its first othGameReset has returned. A routine
// that crashes or hangs in that time (in its constructor, in othGameReset)
// takes the program down before the file is removed, so the next start finds
// it and knows which routine to leave out.
class RoutineMarker {
 public:
  static constexpr const char* kFileName = "valdora.binding";

  // The marker in the folder of the settings file at `configPath`.
  explicit RoutineMarker(const std::string& configPath);

  // The routine named by a marker that an earlier run left behind; nothing
  // when there is none, or only one cut short before its name was complete
  // (then nothing had been loaded yet).
  std::optional<std::string> Left() const;
  // Marks `routine` (its path as the settings hold it) as being bound.
  void Set(const std::string& routine) const;
  // The routine came through its first othGameReset, or was never run.
  void Clear() const;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
