#include "platform/posix/posix_file_system.h"

#include <pwd.h>

#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/file_names.h"

namespace tarivo {
namespace {

// At most this much a write: the kernel caches a bigger write in bigger pieces of memory,
// and finding those can cost it a stop of a quarter second to move memory around.
constexpr size_t kMostBytesAWrite = size_t{1} << 20;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), std::min(bytes.size(), kMostBytesAWrite));
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// A file opened to be read: a regular one, of the size it had then.
struct OpenedFile {
  int fd = -1;
  bool exists = false;
  size_t size = 0;
};

OpenedFile OpenToRead(const std::string& path) {
  OpenedFile file;
  // Not blocking: a FIFO in the place of a file would wait for a writer for ever. Only a
  // regular file is read.
  file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file.fd < 0) {
    file.exists = errno != ENOENT && errno != ENOTDIR;
    return file;
  }
  file.exists = true;
  struct stat info;
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(file.fd);
    file.fd = -1;
    return file;
  }
  file.size = static_cast<size_t>(info.st_size);
  return file;
}

// Reads from `offset` to the file's end into `buffer`, made as large as the file was
// (one allocation, so a big log needs no second copy while it is read); bytes the file has
// grown by meanwhile are appended, and it is cut to what was read.
template <typename Buffer>
bool ReadInto(int fd, size_t offset, Buffer& buffer) {
  size_t filled = 0;
  char extra[1 << 14];
  while (true) {
    const bool into_buffer = filled < buffer.size();
    char* target = into_buffer ? buffer.data() + filled : extra;
    const size_t room = into_buffer ? buffer.size() - filled : sizeof extra;
    const ssize_t count = ::pread(fd, target, room, static_cast<off_t>(offset + filled));
    if (count < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    if (count == 0)
      break;
    if (!into_buffer)
      buffer.append(extra, static_cast<size_t>(count));
    filled += static_cast<size_t>(count);
  }
  buffer.resize(filled);
  return true;
}

// The file from `tail` bytes before its end (the whole file without `tail`), when it has
// no more than `max_size` bytes.
FileSystem::ReadResult ReadFrom(const std::string& path, std::optional<size_t> tail,
                                size_t max_size = SIZE_MAX) {
  FileSystem::ReadResult result;
  const OpenedFile file = OpenToRead(path);
  result.exists = file.exists;
  if (file.fd < 0)
    return result;
  if (file.size > max_size) {
    ::close(file.fd);
    result.too_large = true;
    return result;
  }
  const size_t offset = tail && *tail < file.size ? file.size - *tail : 0;
  try {
    result.bytes.resize(file.size - offset);
  } catch (const std::bad_alloc&) {
    // A file bigger than the memory there is cannot be read: the read error.
    ::close(file.fd);
    return result;
  }
  if (!ReadInto(file.fd, offset, result.bytes)) {
    ::close(file.fd);
    result.bytes.clear();
    return result;
  }
  result.ok = ::close(file.fd) == 0;
  return result;
}

// A whole file read into memory that is not filled with zeros first: the pages of a big
// log are touched once, by the read.
class ReadBytes final : public FileBytes {
 public:
  explicit ReadBytes(size_t size) : data_(new char[size]), size_(size), capacity_(size) {}
  std::string_view View() const override { return {data_.get(), size_}; }

  char* data() { return data_.get(); }
  size_t size() const { return size_; }
  void resize(size_t size) { size_ = std::min(size, size_); }  // cuts only
  void append(const char* bytes, size_t count) {
    if (size_ + count > capacity_) {
      capacity_ = std::max(size_ + count, capacity_ * 2);
      std::unique_ptr<char[]> larger(new char[capacity_]);
      std::memcpy(larger.get(), data_.get(), size_);
      data_ = std::move(larger);
    }
    std::memcpy(data_.get() + size_, bytes, count);
    size_ += count;
  }

 private:
  std::unique_ptr<char[]> data_;
  size_t size_;
  size_t capacity_;
};

FileSystem::ViewResult CopyFile(const std::string& path) {
  const OpenedFile file = OpenToRead(path);
  FileSystem::ViewResult result{file.exists, false, nullptr};
  if (file.fd < 0)
    return result;
  std::shared_ptr<ReadBytes> bytes;
  try {
    bytes = std::make_shared<ReadBytes>(file.size);
  } catch (const std::bad_alloc&) {
    ::close(file.fd);  // bigger than the memory there is: the read error
    return result;
  }
  const bool read = ReadInto(file.fd, 0, *bytes);
  result.ok = ::close(file.fd) == 0 && read;
  if (result.ok)
    result.bytes = std::move(bytes);
  return result;
}

}  // namespace

namespace {

// Makes the names in the folder of `path` durable: a rename or link just done.
void SyncFolderOf(const std::string& path) {
  const std::string folder_name = FolderOfPath(path);
  const int folder =
      ::open(folder_name.empty() ? "." : folder_name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

// The files mapped now, so that a reader can ask whether one was cut meanwhile.
class MappedBytes;
std::mutex g_mapped_mutex;
std::vector<const MappedBytes*> g_mapped;

class MappedBytes final : public FileBytes {
 public:
  MappedBytes(const char* data, size_t size, std::string path, const struct stat& info)
      : data_(data),
        size_(size),
        path_(std::move(path)),
        device_(info.st_dev),
        inode_(info.st_ino) {
    const std::lock_guard<std::mutex> hold(g_mapped_mutex);
    g_mapped.push_back(this);
  }
  ~MappedBytes() override {
    {
      const std::lock_guard<std::mutex> hold(g_mapped_mutex);
      g_mapped.erase(std::find(g_mapped.begin(), g_mapped.end(), this));
    }
    ::munmap(const_cast<char*>(data_), size_);
  }
  std::string_view View() const override { return {data_, size_}; }

  // The file at the path is this one, shorter than it was mapped: the end of its last page
  // reads as zeros, and the pages past it are gone. A file replaced is no cut: the mapping
  // keeps the old one.
  bool WasCut() const {
    struct stat now;
    return ::stat(path_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_ &&
           static_cast<size_t>(now.st_size) < size_;
  }

 private:
  const char* data_;
  size_t size_;
  std::string path_;
  dev_t device_;
  ino_t inode_;
};

// A mapped file that another process cuts shorter takes away the pages past its new end; a
// read of them is a bus error. The process says so and ends instead of crashing.
void EndOnCutFile(int) {
  constexpr size_t kLength = std::char_traits<char>::length(kFileCutMessage);
  [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, kFileCutMessage, kLength);
  written = ::write(STDERR_FILENO, "\n", 1);
  ::_exit(1);
}

void HandleCutFiles() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    struct sigaction action {};
    action.sa_handler = EndOnCutFile;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
  });
}

}  // namespace

FileSystem::ViewResult PosixFileSystem::ViewFile(const std::string& path) {
  if (views_ == FileViews::Copied)
    return CopyFile(path);
  return MapFile(path);
}

FileSystem::ViewResult PosixFileSystem::ViewLockedFile(const std::string& path) {
  return MapFile(path);
}

FileSystem::ViewResult PosixFileSystem::MapFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat info;
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) {
    if (fd >= 0)
      ::close(fd);
    return FileSystem::ViewFile(path);  // missing, no regular file, or empty: as ReadFile
  }
  const auto size = static_cast<size_t>(info.st_size);
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED)
    return FileSystem::ViewFile(path);
  HandleCutFiles();
  return {true, true,
          std::make_shared<MappedBytes>(static_cast<const char*>(mapped), size, path, info)};
}

FileSystem::ReadResult PosixFileSystem::ReadFile(const std::string& path) {
  return ReadFrom(path, std::nullopt);
}

FileSystem::ReadResult PosixFileSystem::ReadFileUpTo(const std::string& path, size_t max_size) {
  ReadResult result = ReadFrom(path, std::nullopt, max_size);
  // A file that grew past the limit while it was read is as large as it looks now.
  if (result.ok && result.bytes.size() > max_size) {
    result = {true, false, {}, true};
  }
  return result;
}

FileSystem::ReadResult PosixFileSystem::ReadFileTail(const std::string& path, size_t count) {
  return ReadFrom(path, count);
}

namespace {

// The mode a new file gets that is not the user's alone (an exported document): what the
// user's umask leaves of 0666, as for any program's documents. Read from the process's
// status, which leaves the umask itself untouched (setting it to read it would race with
// other threads making files).
mode_t DocumentMode() {
  std::FILE* status = std::fopen("/proc/self/status", "re");
  mode_t mask = 022;
  if (status) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      unsigned int value = 0;
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value);
        break;
      }
    }
    std::fclose(status);
  }
  return 0666 & ~mask;
}

}  // namespace

bool PosixFileSystem::ReplaceFile(const std::string& path, std::string_view bytes,
                                  bool owner_only) {
  return ReplaceFileWith(path, {bytes}, owner_only);
}

bool PosixFileSystem::ReplaceFileWith(const std::string& path,
                                      const std::vector<std::string_view>& pieces,
                                      bool owner_only) {
  struct stat existing;
  mode_t mode = owner_only ? 0600 : DocumentMode();
  if (::stat(path.c_str(), &existing) == 0) {
    // A file the user made read-only stays unwritten, as with an ordinary write.
    if (::access(path.c_str(), W_OK) != 0)
      return false;
    // A file that may hold passwords is left readable by its owner only, whatever mode
    // it had.
    mode = existing.st_mode & (owner_only ? 0700 : 07777);
  }
  std::string temporary = path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0)
    return false;
  bool written = ::fchmod(fd, mode) == 0;
  for (const std::string_view piece : pieces)
    written = written && WriteAll(fd, piece);
  written = written && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolderOf(path);  // the rename itself durable
  return true;
}

bool PosixFileSystem::FileBeginsWith(const std::string& path, std::string_view prefix) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat info;
  bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // A piece at a time, so that a big file is never held beside the bytes it is compared to.
  std::vector<char> piece(1 << 20);
  size_t compared = 0;
  while (same && compared < prefix.size()) {
    const size_t want = std::min(piece.size(), prefix.size() - compared);
    const ssize_t count = ::pread(fd, piece.data(), want, static_cast<off_t>(compared));
    if (count < 0 && errno == EINTR)
      continue;
    same = count > 0 &&
           std::memcmp(piece.data(), prefix.data() + compared, static_cast<size_t>(count)) == 0;
    compared += count > 0 ? static_cast<size_t>(count) : 0;
  }
  ::close(fd);
  return same;
}

bool PosixFileSystem::KeepCopyAs(const std::string& path, const std::string& copy) {
  // A second name of the file, linked beside the copy's place and renamed over it: the
  // copy is the file as it is, and no byte is written. Where the file system knows no
  // links, the bytes are copied.
  std::string temporary = copy + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0)
    return FileSystem::KeepCopyAs(path, copy);
  ::close(fd);
  ::unlink(temporary.c_str());
  if (::link(path.c_str(), temporary.c_str()) != 0)
    return FileSystem::KeepCopyAs(path, copy);
  const bool renamed = ::rename(temporary.c_str(), copy.c_str()) == 0;
  // A rename between two names of one file does nothing and leaves both: the temporary
  // goes in any case.
  ::unlink(temporary.c_str());
  if (!renamed)
    return false;
  SyncFolderOf(copy);
  return true;
}

bool PosixFileSystem::CreateFile(const std::string& path, std::string_view bytes, bool owner_only) {
  std::string temporary = path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0)
    return false;
  const mode_t mode = owner_only ? 0600 : DocumentMode();
  const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // link() puts the whole file in its place, or fails when something is there.
  const bool created = ::close(fd) == 0 && written && ::link(temporary.c_str(), path.c_str()) == 0;
  ::unlink(temporary.c_str());
  return created;
}

bool PosixFileSystem::AppendToFile(const std::string& path, std::string_view bytes) {
  // In a folder another user may write to, a link planted in the log's place is not
  // followed.
  const std::string folder_name = FolderOfPath(path);
  struct stat folder;
  const bool own_folder = ::stat(folder_name.empty() ? "." : folder_name.c_str(), &folder) == 0 &&
                          folder.st_uid == ::geteuid() &&
                          (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | (own_folder ? 0 : O_NOFOLLOW));
  if (fd < 0)
    return false;
  // A write that falls short (a full disk) is taken back, so that no fragment of a line
  // stays behind for the next writer to glue its own to.
  struct stat before;
  const bool sized = ::fstat(fd, &before) == 0;
  const bool written = sized && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!written && sized && ::ftruncate(fd, before.st_size) == 0)
    ::fsync(fd);
  return ::close(fd) == 0 && written;
}

bool PosixFileSystem::TruncateFile(const std::string& path, size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool cut = ::ftruncate(fd, static_cast<off_t>(size)) == 0 && ::fsync(fd) == 0;
  return ::close(fd) == 0 && cut;
}

namespace {

// flock() on a descriptor of the file: the lock goes with the descriptor, also when the
// process dies.
class PosixFileLock final : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}
  ~PosixFileLock() override { ::close(fd_); }
  PosixFileLock(const PosixFileLock&) = delete;
  PosixFileLock& operator=(const PosixFileLock&) = delete;

 private:
  int fd_;
};

}  // namespace

bool AMappedFileWasCut() {
  const std::lock_guard<std::mutex> hold(g_mapped_mutex);
  return std::any_of(g_mapped.begin(), g_mapped.end(),
                     [](const MappedBytes* mapped) { return mapped->WasCut(); });
}

std::string LockFileOf(const std::string& path) {
  return FolderOfPath(path) + "." + FileNamePart(path) + ".lock";
}

namespace {

// What stands at a path in German, for a message: "eine FIFO", "ein Ordner".
const char* KindOf(mode_t mode) {
  if (S_ISREG(mode))
    return "eine Datei";
  if (S_ISDIR(mode))
    return "ein Ordner";
  if (S_ISFIFO(mode))
    return "eine FIFO";
  if (S_ISLNK(mode))
    return "ein Verweis";
  if (S_ISSOCK(mode))
    return "ein Socket";
  return "ein Gerät";
}

std::string UserName(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[1024];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
    return found->pw_name;
  return "UID " + std::to_string(uid);
}

// Whether an open file is the user's own regular file.
bool IsOwnRegularFile(int fd) {
  struct stat info;
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

constexpr int kForeignGuard = -2;

// The descriptor to lock for `path`: its guard beside it, the user's own and readable by
// nobody else, so that no other user can take the lock (a shared lock needs only the
// right to read); the file itself where the folder takes no new file (read-only).
// -1 when neither can be opened; kForeignGuard when something not the user's own regular
// file is in the guard's place (planted by another user, or a FIFO).
int OpenGuard(const std::string& path) {
  const int fd = ::open(LockFileOf(path).c_str(),
                        O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
      return kForeignGuard;  // a link, a folder, a socket
    if (errno != EACCES && errno != EROFS)
      return -1;
    struct stat info;
    if (errno == EACCES && ::lstat(LockFileOf(path).c_str(), &info) == 0)
      return kForeignGuard;  // another's file the user may not open
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  if (!IsOwnRegularFile(fd)) {
    ::close(fd);
    return kForeignGuard;
  }
  struct stat info;
  if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0)
    ::fchmod(fd, 0600);
  return fd;
}

// With a guard not the user's own, the log itself is locked, when it is the user's own
// regular file: nobody else can then lock it, for nobody else may read it.
int OpenFileItself(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return -1;
  struct stat info;
  if (!IsOwnRegularFile(fd) || ::fstat(fd, &info) != 0 || (info.st_mode & 077) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::unique_ptr<FileLock> PosixFileSystem::LockFile(const std::string& path, int wait_ms) {
  // The file is made (owner only) when missing, as a writer that locks it expects.
  const int made = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
  if (made < 0)
    return nullptr;
  ::close(made);
  // The guard is never replaced: a deletion that replaces the log holds the same lock as
  // the writer that waits for it.
  for (int waited = 0;;) {
    int fd = OpenGuard(path);
    if (fd == kForeignGuard)
      fd = OpenFileItself(path);
    if (fd < 0)
      return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
      return std::make_unique<PosixFileLock>(fd);
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK && error != EINTR)
      return nullptr;
    if (waited >= wait_ms)
      return nullptr;
    ::usleep(10'000);
    waited += 10;
  }
}

std::string PosixFileSystem::WhatStopsTheLock(const std::string& path) {
  const std::string guard = LockFileOf(path);
  struct stat at_guard;
  if (::lstat(guard.c_str(), &at_guard) != 0 ||
      (S_ISREG(at_guard.st_mode) && at_guard.st_uid == ::geteuid()))
    return {};
  std::string text = "An der Stelle der Sperrdatei \"" + guard + "\" liegt " +
                     KindOf(at_guard.st_mode) + " des Benutzers " + UserName(at_guard.st_uid);
  struct stat at_file;
  if (::lstat(path.c_str(), &at_file) == 0 &&
      (!S_ISREG(at_file.st_mode) || at_file.st_uid != ::geteuid()))
    text += ", und die Logdatei selbst ist " + std::string(KindOf(at_file.st_mode)) +
            " des Benutzers " + UserName(at_file.st_uid);
  else if (::lstat(path.c_str(), &at_file) == 0 && (at_file.st_mode & 077) != 0)
    text += ", und die Logdatei selbst dürfen auch andere lesen";
  return text + ". Diese Verbindung wird nicht protokolliert.";
}

bool PosixFileSystem::PathTaken(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

bool PosixFileSystem::FileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PosixFileSystem::RemoveFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::optional<FileSystem::FileStamp> PosixFileSystem::StampOf(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  return FileStamp{
      static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
      static_cast<uint64_t>(info.st_size),
      static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool PosixFileSystem::RenameFile(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

namespace {

// The not hidden entries of a folder whose kind (after links) `wanted` accepts.
template <typename Wanted>
std::vector<std::string> ListEntries(const std::string& folder, Wanted wanted) {
  std::vector<std::string> names;
  const std::string base = folder.empty() ? std::string(".") : folder;
  DIR* dir = ::opendir(base.c_str());
  if (!dir)
    return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.')
      continue;
    struct stat info;
    if (::stat((base + "/" + name).c_str(), &info) == 0 && wanted(info.st_mode))
      names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace

std::vector<std::string> PosixFileSystem::ListFolders(const std::string& folder) {
  return ListEntries(folder, [](mode_t mode) { return S_ISDIR(mode); });
}

std::vector<std::string> PosixFileSystem::ListFiles(const std::string& folder) {
  return ListEntries(folder, [](mode_t mode) { return S_ISREG(mode); });
}

}  // namespace tarivo
