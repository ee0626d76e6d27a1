#pragma once

#include "platform/file_system.h"

namespace tarivo {

// Whether a file that is mapped now (a view of FileViews::Mapped) was cut shorter by
// another program since: what was read of its end may be zeros. Readers ask before they
// report what they read.
inline constexpr const char* kFileCutMessage =
    "Die Datei wurde beim Lesen von einem anderen Programm gekürzt. Bitte erneut aufrufen.";
bool AMappedFileWasCut();

// The guard whose lock is the lock of `path` (LockFile): a hidden file beside it,
// ".tarivo.LOG.lock" for "tarivo.LOG", the user's own, made when first locked and kept.
std::string LockFileOf(const std::string& path);

// The files of the local disk, through POSIX calls.
// How ViewFile hands out a file: a copy in memory, or the file mapped into memory, which
// costs no copy but ends the process should another one cut the file shorter while it is
// mapped (the bytes past the new end are gone): for short-lived readers only.
enum class FileViews { Copied, Mapped };

class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(FileViews views = FileViews::Copied) : views_(views) {}

  ReadResult ReadFile(const std::string& path) override;
  ReadResult ReadFileUpTo(const std::string& path, size_t max_size) override;
  ReadResult ReadFileTail(const std::string& path, size_t count) override;
  ViewResult ViewFile(const std::string& path) override;
  ViewResult ViewLockedFile(const std::string& path) override;
  bool KeepCopyAs(const std::string& path, const std::string& copy) override;
  bool ReplaceFile(const std::string& path, std::string_view bytes, bool owner_only) override;
  bool ReplaceFileWith(const std::string& path, const std::vector<std::string_view>& pieces,
                       bool owner_only) override;
  bool FileBeginsWith(const std::string& path, std::string_view prefix) override;
  bool CreateFile(const std::string& path, std::string_view bytes, bool owner_only) override;
  bool AppendToFile(const std::string& path, std::string_view bytes) override;
  bool TruncateFile(const std::string& path, size_t size) override;
  std::unique_ptr<FileLock> LockFile(const std::string& path, int wait_ms) override;
  std::string WhatStopsTheLock(const std::string& path) override;
  std::optional<FileStamp> StampOf(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  bool PathTaken(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  bool RenameFile(const std::string& from, const std::string& to) override;
  std::vector<std::string> ListFiles(const std::string& folder) override;
  std::vector<std::string> ListFolders(const std::string& folder) override;

 private:
  ViewResult MapFile(const std::string& path);

  FileViews views_;
};

}  // namespace tarivo
