/*
 * Does whole-file work with direct POSIX calls and reports failure through return values.
 * Replacing a file goes through a synced temporary file and a rename, so readers see either the
 * old content or the new. Appending writes in place instead. The methods share no state; both
 * writing paths rely on the same loop for partial writes.
 */
#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tarivo {
namespace {

// One write() may take only part of the bytes, so the rest is offered again until none are left;
// on false, some may already be written.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// "/etc/a.ini" gives "/etc", "/a.ini" gives "/", and "a.ini" gives ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FileSystem::ReadResult PosixFileSystem::ReadFile(const std::string& path) {
  ReadResult result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A file that is there but may not be opened still counts as existing, so the caller can tell
    // it from a missing one.
    result.exists = errno != ENOENT && errno != ENOTDIR;
    return result;
  }
  result.exists = true;
  char buffer[1 << 16];
  while (true) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR)
        continue;
      ::close(fd);
      return result;
    }
    if (count == 0)
      break;
    result.bytes.append(buffer, static_cast<size_t>(count));
  }
  result.ok = ::close(fd) == 0;
  return result;
}

bool PosixFileSystem::ReplaceFile(const std::string& path, std::string_view bytes,
                                  bool owner_only) {
  struct stat existing;
  mode_t mode = owner_only ? 0600 : 0644;
  if (::stat(path.c_str(), &existing) == 0) {
    // A file the user made read-only stays unwritten, as with an ordinary write.
    if (::access(path.c_str(), W_OK) != 0)
      return false;
    mode = existing.st_mode & 07777;
  }
  // Beside the target, because rename() cannot cross file systems.
  std::string temporary = path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0)
    return false;
  // mkstemp() creates the file as 0600, hence the fchmod(). The data is synced before the rename
  // so that a crash cannot leave the name on incomplete content.
  const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool PosixFileSystem::AppendToFile(const std::string& path, std::string_view bytes) {
  // Without O_CREAT a missing file makes this fail.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // close() comes first so that it also runs after a failed write.
  return ::close(fd) == 0 && written;
}

bool PosixFileSystem::FileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PosixFileSystem::RemoveFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool PosixFileSystem::RenameFile(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::vector<std::string> PosixFileSystem::ListFiles(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir)
    return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.')
      continue;
    struct stat info;
    const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + name;
    // stat() follows links, so a link to a regular file is listed too.
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
      names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace tarivo
