// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// File operations for a small file the player may have broken or replaced by
// something that is not a file at all (a FIFO, a device, a folder).

// What became of a read of a regular file; true when it was read whole.
struct FileRead {
  enum class Outcome {
    Read,
    Missing,     // nothing of that name, or a link that leads nowhere
    NotRegular,  // a folder, a device, a FIFO or a socket
    TooLarge,    // more than the limit
    Unreadable,  // there, but open or read failed (permissions, say)
  };
  Outcome outcome = Outcome::Read;
  int systemError = 0;  // errno for Missing and Unreadable

  explicit operator bool() const { return outcome == Outcome::Read; }
};

// Reads the whole of the regular file at `path` (or the regular file a link
// there points to) into `bytes`. Anything else is refused before it is
// opened, and the open itself never blocks, so a FIFO or a device cannot hang
// the caller; nothing over `limit` bytes is read. `bytes` is left as it was
// unless the file was read whole.
FileRead ReadRegularFile(const std::string& path, std::size_t limit, std::vector<char>& bytes);

// Writes `text` as the whole content of the file at `path`, creating it when
// it is missing. Anything there that is not a regular file (or a link to one)
// is left alone, and the open never blocks. False when nothing was written.
bool WriteRegularFile(const std::string& path, const std::string& text);

// Replaces the file at `path` by one holding `text`, whole or not at all: the
// text goes to `path`.XXXXXX, is synced and renamed over `path`, and the
// folder is synced, so a kill or a power cut at any moment leaves the old
// file or the new one, never a part. Anything at `path` that is not a regular
// file (or a link to one) stays. False when the file was not replaced.
bool ReplaceFileAtomically(const std::string& path, const std::string& text);

// True when `path` is a regular file or a link to one.
bool IsRegularFile(const std::string& path);

// Keeps a copy of the regular file at `path` as `backup`, replacing an older
// backup only by a complete new one (the copy goes to `path`.XXXXXX first and
// is renamed). An empty file is not worth keeping and leaves an older backup
// alone. A file larger than `largestCopy` bytes is not copied but renamed to
// `backup` whole, so a huge (or sparse) file costs no time and no disk. False
// when nothing was kept.
bool KeepBackupCopy(const std::string& path, const std::string& backup, std::size_t largestCopy);

// The file `path` names once symbolic links are followed; for a link to a
// missing file in a folder that exists, that file.
struct LinkTarget {
  std::string path;       // `path` itself when it is no link
  bool dangling = false;  // a link into a missing folder; `path` is where it leads
  int systemError = 0;    // errno of a link that cannot be followed (a loop)
};
LinkTarget ResolveLink(const std::string& path);

// Removes what an interrupted save left behind: the regular files named
// `path` followed by a dot and six letters or digits (the temporary names a
// save writes before it renames; a name of letters of one case only, or of
// digits only, is taken for the player's own). Returns how many were removed.
int RemoveLeftoverTemporaries(const std::string& path);

// Creates and opens (read and write, mode 0600) a new temporary file for a
// save of `path`: `path` followed by a dot and six random letters and digits,
// always of a form RemoveLeftoverTemporaries takes for ours, so whatever a
// killed save leaves is removed at the next start. Its name goes to `name`.
// The descriptor, or -1 with errno set.
int CreateTemporaryFile(const std::string& path, std::string& name);
