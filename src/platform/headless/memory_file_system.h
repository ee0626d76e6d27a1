#pragma once

#include <map>

#include "platform/file_system.h"

namespace tarivo {

// Files held in memory: for replays that must not touch the disk, and for tests. A path's
// folder is everything before its last "/".
class MemoryFileSystem final : public FileSystem {
 public:
  ReadResult ReadFile(const std::string& path) override;
  ReadResult ReadFileTail(const std::string& path, size_t count) override;
  bool ReplaceFile(const std::string& path, std::string_view bytes, bool owner_only) override;
  bool AppendToFile(const std::string& path, std::string_view bytes) override;
  bool FileExists(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  bool RenameFile(const std::string& from, const std::string& to) override;
  std::vector<std::string> ListFiles(const std::string& folder) override;

  std::map<std::string, std::string> files;
};

}  // namespace tarivo
