/*
 * Keeps a whole file tree as one sorted map from path to content; a folder exists only as the part
 * of a path before a slash. Reads hand out copies, writes change the map entry at once, and the
 * listings cut the folder's prefix off the paths to find what lies in it. Locks are names in a
 * separate shared set, so holding one hinders no read or write here.
 */
#include "platform/headless/memory_file_system.h"

#include <algorithm>

namespace tarivo {

FileSystem::ReadResult MemoryFileSystem::ReadFile(const std::string& path) {
  const auto file = files.find(path);
  if (file == files.end())
    return {};
  return {true, true, file->second};
}

FileSystem::ReadResult MemoryFileSystem::ReadFileTail(const std::string& path, size_t count) {
  // A missing file keeps exists and ok false, as its empty bytes are never longer than count. From
  // "abcdef" with count 2 the first 4 bytes go and "ef" remains.
  ReadResult result = ReadFile(path);
  if (result.bytes.size() > count)
    result.bytes.erase(0, result.bytes.size() - count);
  return result;
}

bool MemoryFileSystem::ReplaceFile(const std::string& path, std::string_view bytes, bool) {
  files[path] = std::string(bytes);
  return true;
}

bool MemoryFileSystem::CreateFile(const std::string& path, std::string_view bytes,
                                  bool /*owner_only*/) {
  // emplace leaves an entry that is already there untouched and reports false, which is the
  // refusal to overwrite.
  return files.emplace(path, std::string(bytes)).second;
}

bool MemoryFileSystem::AppendToFile(const std::string& path, std::string_view bytes) {
  const auto file = files.find(path);
  if (file == files.end())
    return false;
  file->second.append(bytes);
  return true;
}

bool MemoryFileSystem::TruncateFile(const std::string& path, size_t size) {
  const auto file = files.find(path);
  if (file == files.end())
    return false;
  // Only cuts: resizing a shorter file would pad it with zero bytes.
  if (file->second.size() > size)
    file->second.resize(size);
  return true;
}

namespace {

class MemoryFileLock final : public FileLock {
 public:
  // Shares ownership of the set, so a lock that outlives its file system can still erase its path.
  MemoryFileLock(std::shared_ptr<std::set<std::string>> locked, std::string path)
      : locked_(std::move(locked)), path_(std::move(path)) {}
  ~MemoryFileLock() override { locked_->erase(path_); }

 private:
  std::shared_ptr<std::set<std::string>> locked_;
  std::string path_;
};

}  // namespace

std::unique_ptr<FileLock> MemoryFileSystem::LockFile(const std::string& path, int /*wait_ms*/) {
  files.emplace(path, std::string());
  if (!locked->insert(path).second)
    return nullptr;
  return std::make_unique<MemoryFileLock>(locked, path);
}

bool MemoryFileSystem::FileExists(const std::string& path) {
  return files.count(path) > 0;
}

bool MemoryFileSystem::RemoveFile(const std::string& path) {
  files.erase(path);
  return true;
}

bool MemoryFileSystem::RenameFile(const std::string& from, const std::string& to) {
  const auto file = files.find(from);
  if (file == files.end())
    return false;
  files[to] = file->second;
  files.erase(from);
  return true;
}

namespace {

// The paths below `folder` without it ("a.LOG", "Tarife/x.rst").
std::vector<std::string> PathsBelow(const std::map<std::string, std::string>& files,
                                    const std::string& folder) {
  // The closing slash keeps "logs" from matching "logs2/a"; an empty folder name gives an empty
  // prefix, which matches every path.
  std::string prefix = folder;
  if (!prefix.empty() && prefix.back() != '/')
    prefix += '/';
  std::vector<std::string> below;
  for (const auto& [path, bytes] : files) {
    if (path.compare(0, prefix.size(), prefix) == 0 && path.size() > prefix.size())
      below.push_back(path.substr(prefix.size()));
  }
  return below;
}

}  // namespace

std::vector<std::string> MemoryFileSystem::ListFolders(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& rest : PathsBelow(files, folder)) {
    const size_t slash = rest.find('/');
    if (slash == std::string::npos || slash == 0 || rest[0] == '.')
      continue;
    const std::string name = rest.substr(0, slash);
    // Two files in one folder yield the same name twice, so it is kept once.
    if (std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(name);
  }
  return names;
}

std::vector<std::string> MemoryFileSystem::ListFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : PathsBelow(files, folder)) {
    if (name.find('/') == std::string::npos && name[0] != '.')
      names.push_back(name);
  }
  return names;
}

}  // namespace tarivo
