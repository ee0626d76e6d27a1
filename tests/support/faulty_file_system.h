/*
 * Lets a test make storage fail at a chosen write. Each overridden call asks Allow first, which
 * counts it against one limit shared by all of them; a refused call returns false and leaves the
 * disk untouched. Reads, locks and listings are not overridden and keep working.
 */
#pragma once

#include "platform/posix/posix_file_system.h"
#include "support/file_system_wrapper.h"

namespace tarivo::testing {

// The real disk, except that every write after the first `writes_allowed` fails, as a full
// disk or a yanked stick would make it fail.
class FaultyFileSystem final : public FileSystemWrapper {
 public:
  FaultyFileSystem() : FileSystemWrapper(disk_) {}

  // Counted from construction: to let two more writes through in mid-test, set it to writes_done +
  // 2.
  int writes_allowed = 1 << 30;
  int writes_done = 0;

  bool ReplaceFile(const std::string& path, std::string_view bytes, bool owner_only) override {
    // The qualified name calls the base version; a plain call would come back to this override.
    return Allow() && FileSystemWrapper::ReplaceFile(path, bytes, owner_only);
  }
  bool CreateFile(const std::string& path, std::string_view bytes, bool owner_only) override {
    return Allow() && FileSystemWrapper::CreateFile(path, bytes, owner_only);
  }
  bool AppendToFile(const std::string& path, std::string_view bytes) override {
    return Allow() && FileSystemWrapper::AppendToFile(path, bytes);
  }
  bool TruncateFile(const std::string& path, size_t size) override {
    return Allow() && FileSystemWrapper::TruncateFile(path, size);
  }
  bool RemoveFile(const std::string& path) override {
    return Allow() && FileSystemWrapper::RemoveFile(path);
  }
  bool RenameFile(const std::string& from, const std::string& to) override {
    return Allow() && FileSystemWrapper::RenameFile(from, to);
  }
  bool KeepCopyAs(const std::string& path, const std::string& copy) override {
    return Allow() && FileSystemWrapper::KeepCopyAs(path, copy);
  }

 private:
  // Refused attempts count too: with writes_allowed at 2, a third call compares 2 < 2, fails and
  // leaves writes_done at 3.
  bool Allow() { return writes_done++ < writes_allowed; }
  PosixFileSystem disk_;
};

}  // namespace tarivo::testing
