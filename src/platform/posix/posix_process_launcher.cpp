#include "platform/posix/posix_process_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/shell_words.h"

namespace tarivo {
namespace {

int PidfdOpen(pid_t pid) {
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

int PidfdSendSignal(int pidfd, int signal) {
  return static_cast<int>(::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
}

bool ReadAll(int fd, void* buffer, size_t size) {
  auto* bytes = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t count = ::read(fd, bytes, size);
    if (count < 0 && errno == EINTR)
      continue;
    if (count <= 0)
      return false;
    bytes += count;
    size -= static_cast<size_t>(count);
  }
  return true;
}

void CloseBoth(int pipe_ends[2]) {
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
}

}  // namespace

std::optional<ProcessHandle> PosixProcessLauncher::Start(const std::string& path,
                                                         const std::string& parameters,
                                                         const std::string& folder,
                                                         int /*window_mode*/) {
  // Linux desktops have no common way to ask a program for a minimized or maximized first
  // window, so the mode is not passed on.
  std::vector<std::string> words = SplitShellWords(parameters);
  words.insert(words.begin(), path);
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);

  // The program runs as a grandchild in a session of its own, so that it neither ends
  // with Tarivo nor stays behind as its zombie. It waits until its process file descriptor
  // is open here, so the number read from the pipe is still its own.
  int number_pipe[2], go_pipe[2], error_pipe[2];
  if (::pipe2(number_pipe, O_CLOEXEC) != 0)
    return std::nullopt;
  if (::pipe2(go_pipe, O_CLOEXEC) != 0) {
    CloseBoth(number_pipe);
    return std::nullopt;
  }
  if (::pipe2(error_pipe, O_CLOEXEC) != 0) {
    CloseBoth(number_pipe);
    CloseBoth(go_pipe);
    return std::nullopt;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      char go;
      if (::read(go_pipe[0], &go, 1) != 1)
        ::_exit(127);
      if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
        const int error = errno;
        (void)!::write(error_pipe[1], &error, sizeof error);
        ::_exit(127);
      }
      ::execv(path.c_str(), argv.data());
      const int error = errno;
      (void)!::write(error_pipe[1], &error, sizeof error);
      ::_exit(127);
    }
    (void)!::write(number_pipe[1], &grandchild, sizeof grandchild);
    ::_exit(grandchild > 0 ? 0 : 1);
  }
  ::close(number_pipe[1]);
  ::close(go_pipe[0]);
  ::close(error_pipe[1]);
  std::optional<ProcessHandle> handle;
  pid_t grandchild = -1;
  if (child > 0) {
    ::waitpid(child, nullptr, 0);
    if (ReadAll(number_pipe[0], &grandchild, sizeof grandchild) && grandchild > 0) {
      const int pidfd = PidfdOpen(grandchild);
      const char go = 1;
      (void)!::write(go_pipe[1], &go, 1);
      ::close(go_pipe[1]);
      int error = 0;
      // End of file: the program was executed (the pipe closed with it).
      const bool failed = ReadAll(error_pipe[0], &error, sizeof error);
      if (failed) {
        if (pidfd >= 0)
          ::close(pidfd);
      } else if (pidfd >= 0) {
        handle = pidfd;
      }
    }
  }
  if (!handle)
    ::close(go_pipe[1]);
  ::close(number_pipe[0]);
  ::close(error_pipe[0]);
  return handle;
}

void PosixProcessLauncher::End(ProcessHandle handle) {
  if (handle <= 0)
    return;
  // Stops it at once, as ending a program without asking it to close does.
  PidfdSendSignal(static_cast<int>(handle), SIGKILL);
}

std::optional<int64_t> PosixProcessLauncher::ProcessId(ProcessHandle handle) {
  if (handle <= 0)
    return std::nullopt;
  // The kernel tells a process file descriptor's process in its "Pid:" line; -1 once the
  // process has ended.
  std::ifstream info("/proc/self/fdinfo/" + std::to_string(handle));
  std::string line;
  while (std::getline(info, line)) {
    if (line.rfind("Pid:", 0) == 0) {
      const long long pid = std::atoll(line.c_str() + 4);
      if (pid > 0)
        return pid;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void PosixProcessLauncher::Release(ProcessHandle handle) {
  if (handle > 0)
    ::close(static_cast<int>(handle));
}

}  // namespace tarivo
