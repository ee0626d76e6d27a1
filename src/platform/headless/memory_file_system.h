#pragma once

#include <map>
#include <memory>
#include <set>

#include "platform/file_system.h"

namespace tarivo {

// Files held in memory: for replays that must not touch the disk, and for tests. A path's
// folder is everything before its last "/".
class MemoryFileSystem final : public FileSystem {
 public:
  ReadResult ReadFile(const std::string& path) override;
  ReadResult ReadFileTail(const std::string& path, size_t count) override;
  bool ReplaceFile(const std::string& path, std::string_view bytes, bool owner_only) override;
  bool CreateFile(const std::string& path, std::string_view bytes, bool owner_only) override;
  bool AppendToFile(const std::string& path, std::string_view bytes) override;
  bool TruncateFile(const std::string& path, size_t size) override;
  // Locks within this file system only; a lock never waits, as nothing else runs.
  std::unique_ptr<FileLock> LockFile(const std::string& path, int wait_ms) override;
  bool FileExists(const std::string& path) override;
  bool PathTaken(const std::string& path) override { return FileExists(path); }
  bool RemoveFile(const std::string& path) override;
  bool RenameFile(const std::string& from, const std::string& to) override;
  std::vector<std::string> ListFiles(const std::string& folder) override;
  std::vector<std::string> ListFolders(const std::string& folder) override;

  std::map<std::string, std::string> files;
  std::shared_ptr<std::set<std::string>> locked = std::make_shared<std::set<std::string>>();
};

}  // namespace tarivo
