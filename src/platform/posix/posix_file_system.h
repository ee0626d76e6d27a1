#pragma once

#include "platform/file_system.h"

namespace tarivo {

// The files of the local disk, through POSIX calls.
class PosixFileSystem final : public FileSystem {
 public:
  ReadResult ReadFile(const std::string& path) override;
  ReadResult ReadFileTail(const std::string& path, size_t count) override;
  bool ReplaceFile(const std::string& path, std::string_view bytes, bool owner_only) override;
  bool CreateFile(const std::string& path, std::string_view bytes, bool owner_only) override;
  bool AppendToFile(const std::string& path, std::string_view bytes) override;
  bool TruncateFile(const std::string& path, size_t size) override;
  std::unique_ptr<FileLock> LockFile(const std::string& path, int wait_ms) override;
  bool FileExists(const std::string& path) override;
  bool PathTaken(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  bool RenameFile(const std::string& from, const std::string& to) override;
  std::vector<std::string> ListFiles(const std::string& folder) override;
};

}  // namespace tarivo
