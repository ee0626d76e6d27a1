#pragma once

#include "platform/posix/posix_file_system.h"

namespace tarivo::testing {

// The real disk, except that every write after the first `writes_allowed` fails, as a full
// disk or a yanked stick would make it fail.
class FaultyFileSystem final : public FileSystem {
 public:
  int writes_allowed = 1 << 30;
  int writes_done = 0;

  ReadResult ReadFile(const std::string& path) override { return disk_.ReadFile(path); }
  ReadResult ReadFileTail(const std::string& path, size_t count) override {
    return disk_.ReadFileTail(path, count);
  }
  bool ReplaceFile(const std::string& path, std::string_view bytes, bool owner_only) override {
    return Allow() && disk_.ReplaceFile(path, bytes, owner_only);
  }
  bool AppendToFile(const std::string& path, std::string_view bytes) override {
    return Allow() && disk_.AppendToFile(path, bytes);
  }
  bool TruncateFile(const std::string& path, size_t size) override {
    return disk_.TruncateFile(path, size);
  }
  std::unique_ptr<FileLock> LockFile(const std::string& path, int wait_ms) override {
    return disk_.LockFile(path, wait_ms);
  }
  bool PathTaken(const std::string& path) override { return disk_.PathTaken(path); }
  bool FileExists(const std::string& path) override { return disk_.FileExists(path); }
  bool RemoveFile(const std::string& path) override { return Allow() && disk_.RemoveFile(path); }
  bool RenameFile(const std::string& from, const std::string& to) override {
    return Allow() && disk_.RenameFile(from, to);
  }
  std::vector<std::string> ListFiles(const std::string& folder) override {
    return disk_.ListFiles(folder);
  }

 private:
  bool Allow() { return writes_done++ < writes_allowed; }
  PosixFileSystem disk_;
};

}  // namespace tarivo::testing
