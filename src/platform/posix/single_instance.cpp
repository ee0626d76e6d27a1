#include "platform/posix/single_instance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace tarivo {

namespace {

sockaddr_un AbstractAddress(const std::string& name, socklen_t* size) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A leading NUL puts the name in the abstract namespace.
  const size_t length = std::min(name.size(), sizeof(address.sun_path) - 1);
  std::memcpy(address.sun_path + 1, name.data(), length);
  *size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  return address;
}

// Whether the holder of the name runs as this user.
bool HeldByThisUser(const sockaddr_un& address, socklen_t size) {
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0)
    return true;
  bool mine = true;
  if (::connect(probe, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0)
      mine = peer.uid == ::getuid();
  }
  ::close(probe);
  return mine;
}

}  // namespace

std::string SingleInstance::SessionName(const std::string& program) {
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    if (const char* display = std::getenv(variable); display && *display)
      return program + " " + display;
  }
  return program;
}

SingleInstance::SingleInstance(const std::string& name) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return;
  socklen_t size = 0;
  // The user id keeps users apart; another user may still take the name first.
  const sockaddr_un address = AbstractAddress(name + "-" + std::to_string(::getuid()), &size);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0 && ::listen(fd, 4) == 0) {
    fd_ = fd;
    return;
  }
  ::close(fd);
  // A name squatted by another user says nothing of this user's copies.
  if (!HeldByThisUser(address, size))
    fd_ = kNotHeld;
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0)
    ::close(fd_);
}

}  // namespace tarivo
