/*
 * Each operation goes straight to the file system given at construction, with its arguments and
 * result unchanged. Nothing is cached, so changes made directly on that file system show at the
 * next call.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tarivo::testing {

// Passes every call on to another file system; a test's fake overrides the calls it
// changes (a failing write, a kill at a rename).
class FileSystemWrapper : public FileSystem {
 public:
  // The target is borrowed and must outlive the wrapper.
  explicit FileSystemWrapper(FileSystem& target) : target_(target) {}

  ReadResult ReadFile(const std::string& path) override { return target_.ReadFile(path); }
  // Does not pass through ReadFile above: a fake that alters what is read has to override both.
  ReadResult ReadFileTail(const std::string& path, size_t count) override {
    return target_.ReadFileTail(path, count);
  }
  bool ReplaceFile(const std::string& path, std::string_view bytes, bool owner_only) override {
    return target_.ReplaceFile(path, bytes, owner_only);
  }
  bool CreateFile(const std::string& path, std::string_view bytes, bool owner_only) override {
    return target_.CreateFile(path, bytes, owner_only);
  }
  // Replacing, creating, appending and truncating are forwarded separately, so failing one leaves
  // the other three working.
  bool AppendToFile(const std::string& path, std::string_view bytes) override {
    return target_.AppendToFile(path, bytes);
  }
  bool TruncateFile(const std::string& path, size_t size) override {
    return target_.TruncateFile(path, size);
  }
  // Ownership of the returned lock goes to the caller; the wrapper keeps no record of it.
  std::unique_ptr<FileLock> LockFile(const std::string& path, int wait_ms) override {
    return target_.LockFile(path, wait_ms);
  }
  std::string WhatStopsTheLock(const std::string& path) override {
    return target_.WhatStopsTheLock(path);
  }
  bool FileExists(const std::string& path) override { return target_.FileExists(path); }
  bool PathTaken(const std::string& path) override { return target_.PathTaken(path); }
  bool RemoveFile(const std::string& path) override { return target_.RemoveFile(path); }
  // An override sees only renames requested through the wrapper, not any the target makes within
  // its own methods.
  bool RenameFile(const std::string& from, const std::string& to) override {
    return target_.RenameFile(from, to);
  }
  std::vector<std::string> ListFiles(const std::string& folder) override {
    return target_.ListFiles(folder);
  }
  std::vector<std::string> ListFolders(const std::string& folder) override {
    return target_.ListFolders(folder);
  }
  bool KeepCopyAs(const std::string& path, const std::string& copy) override {
    return target_.KeepCopyAs(path, copy);
  }
  // The stamp describes the target's file, even where a fake's ReadFile returns other bytes.
  std::optional<FileStamp> StampOf(const std::string& path) override {
    return target_.StampOf(path);
  }

 private:
  FileSystem& target_;
};

}  // namespace tarivo::testing
