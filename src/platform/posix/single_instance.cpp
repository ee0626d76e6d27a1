#include "platform/posix/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix/data_folder.h"

namespace tarivo {
namespace {

// The name as a file name: letters, digits, "-" and "." stay, anything else is "_".
std::string LockFileName(const std::string& name) {
  std::string file = ".";
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.';
    file += plain ? c : '_';
  }
  return file + ".lock";
}

bool IsPrivateFolderOfThisUser(const char* path) {
  struct stat info;
  return path && *path == '/' && ::lstat(path, &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

}  // namespace

std::string SingleInstance::SessionName(const std::string& program) {
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    if (const char* display = std::getenv(variable); display && *display)
      return program + " " + display;
  }
  return program;
}

std::string SingleInstance::LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (IsPrivateFolderOfThisUser(runtime)) {
    std::string folder = runtime;
    return folder.back() == '/' ? folder : folder + "/";
  }
  // Without a folder of the user's own the lock would be one every user can take.
  return DataFolder().value_or(std::string());
}

SingleInstance::SingleInstance(const std::string& name) : SingleInstance(name, LockFolder()) {}

SingleInstance::SingleInstance(const std::string& name, const std::string& folder) {
  if (folder.empty()) {
    fd_ = kNotHeld;
    return;
  }
  const std::string path = folder + LockFileName(name);
  // A socket's address holds at most 107 bytes.
  constexpr size_t kLongestSocketPath = 100;
  const std::string doorbell = path.substr(0, path.size() - 5) + ".sock";
  if (doorbell.size() <= kLongestSocketPath)
    doorbell_ = doorbell;
  const int fd =
      ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Without a lock file the program still runs, unguarded, rather than not at all.
    fd_ = kNotHeld;
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    return;
  }
  const int error = errno;
  ::close(fd);
  if (error != EWOULDBLOCK)
    fd_ = kNotHeld;
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0)
    ::close(fd_);
}

}  // namespace tarivo
