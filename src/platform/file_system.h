#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarivo {

// An exclusive lock of a file, held until it is destroyed.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// The bytes of a whole file as they were read, held as long as someone needs them.
class FileBytes {
 public:
  virtual ~FileBytes() = default;
  virtual std::string_view View() const = 0;
};

// Bytes held in memory as a FileBytes.
std::shared_ptr<const FileBytes> CopyOfBytes(std::string bytes);

// The files of the program: settings, log, crash marker. Every call opens, works and closes
// in one step; no file stays open between calls. Paths are UTF-8.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  struct ReadResult {
    bool exists = false;
    bool ok = false;  // false when the file exists but could not be read
    std::string bytes;
    bool too_large = false;  // with ReadFileUpTo: larger than allowed, and not read
  };
  virtual ReadResult ReadFile(const std::string& path) = 0;
  // The same for a file that may have at most `max_size` bytes: a larger one is not read
  // (too_large, not ok), so that a link to a huge file costs neither time nor memory. By
  // default the file is read and then measured; a backend may measure it first.
  virtual ReadResult ReadFileUpTo(const std::string& path, size_t max_size);
  // The last `count` bytes of the file (all of a shorter one), without reading the rest.
  virtual ReadResult ReadFileTail(const std::string& path, size_t count) = 0;

  // A whole file to read through once or keep: by default a copy read as ReadFile reads it;
  // a backend may hand out the file mapped into memory instead.
  struct ViewResult {
    bool exists = false;
    bool ok = false;
    std::shared_ptr<const FileBytes> bytes;  // set when ok
  };
  virtual ViewResult ViewFile(const std::string& path);
  // The same for a file whose lock the caller holds (no cooperating writer cuts it
  // meanwhile): a backend may map it even where ViewFile copies.
  virtual ViewResult ViewLockedFile(const std::string& path) { return ViewFile(path); }
  // Whether the file exists and its first bytes are `prefix`, read piece by piece.
  virtual bool FileBeginsWith(const std::string& path, std::string_view prefix);

  // Replaces the whole content of `path` in one step: the new content is written to a new
  // file beside it, flushed, and renamed over the old one, so that whoever dies meanwhile
  // leaves either the old or the new file, never a torn one. With `owner_only` the file is
  // readable by its owner only afterwards, also when it had a wider mode; otherwise a new
  // file gets what the user's umask leaves of 0666 (a document) and an old one keeps its
  // mode. Fails (false, old content
  // kept) when the file or its folder may not be written.
  virtual bool ReplaceFile(const std::string& path, std::string_view bytes, bool owner_only) = 0;
  // The same with the new content given as pieces one after the other: by default they
  // are joined first; a backend may write them as they are.
  virtual bool ReplaceFileWith(const std::string& path, const std::vector<std::string_view>& pieces,
                               bool owner_only);

  // Creates the file with `bytes` in one step (written beside it, flushed, linked into its
  // place), readable by its owner only when `owner_only` (else as a document), when
  // nothing is at `path`. False,
  // with nothing changed, when something is there already (another process may have made
  // it a moment ago) or it cannot be written.
  virtual bool CreateFile(const std::string& path, std::string_view bytes, bool owner_only) = 0;

  // Makes `copy` hold what `path` holds now, replacing whatever was at `copy` in one step:
  // by default the bytes are read and written as ReplaceFile writes them; a backend may
  // give the file a second name instead, which writes nothing (the caller then replaces
  // `path` only by ReplaceFile, never by writing into it).
  virtual bool KeepCopyAs(const std::string& path, const std::string& copy);

  // Appends to an existing file and flushes it to the disk before returning; false when the
  // file does not exist or cannot be written, and then nothing of `bytes` stays in it.
  virtual bool AppendToFile(const std::string& path, std::string_view bytes) = 0;

  // Cuts an existing file to its first `size` bytes and flushes it; false when it cannot.
  virtual bool TruncateFile(const std::string& path, size_t size) = 0;

  // Takes the exclusive lock of a file, made empty (owner only) when it does not exist,
  // waiting up to `wait_ms` milliseconds while another holder (this or another process) has
  // it; nullptr when it stays taken or the file cannot be opened. The lock is of the path,
  // not of the file there: one who replaces that file holds the lock while doing so, and a
  // writer waiting meanwhile gets it on the new file. No one but the user can hold it.
  // Cooperating writers lock before they write; readers need not.
  virtual std::unique_ptr<FileLock> LockFile(const std::string& path, int wait_ms) = 0;
  // Why LockFile cannot lock `path` though no writer holds it: what stands in the place of
  // its guard, and whose it is, in German; empty when nothing is in the way. A guard that
  // is not the user's own regular file is never used: the file itself is locked then,
  // where it is the user's own and nobody else's to read.
  virtual std::string WhatStopsTheLock(const std::string& /*path*/) { return {}; }

  // What tells one version of a file from another without reading it: which file it is
  // (a replaced file is another), its size and its last change to the nanosecond.
  struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t changed_ns = 0;
    bool operator==(const FileStamp&) const = default;
  };
  // The stamp of a regular file; nullopt when there is none or the backend cannot tell
  // (then the file is read each time).
  virtual std::optional<FileStamp> StampOf(const std::string& /*path*/) { return std::nullopt; }

  // A regular file is at `path`.
  virtual bool FileExists(const std::string& path) = 0;
  // Anything is at `path`: a file, a folder, a FIFO, a device, a link (dangling or not).
  virtual bool PathTaken(const std::string& path) = 0;
  // True when the file is gone afterwards (also when it never existed).
  virtual bool RemoveFile(const std::string& path) = 0;
  virtual bool RenameFile(const std::string& from, const std::string& to) = 0;
  // Names of the plain, not hidden files of a folder, in the order the folder lists them.
  virtual std::vector<std::string> ListFiles(const std::string& folder) = 0;
  // Names of the not hidden folders inside a folder, in the order the folder lists them;
  // by default none.
  virtual std::vector<std::string> ListFolders(const std::string& /*folder*/) { return {}; }
};

}  // namespace tarivo
