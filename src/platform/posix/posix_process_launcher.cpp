#include "platform/posix/posix_process_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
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

// Closes an end of a pipe once; -1 marks it closed.
void Close(int& fd) {
  if (fd >= 0)
    ::close(fd);
  fd = -1;
}

// The pipes of a start: the grandchild's number comes back on `number`, a byte on `go` lets
// it run, and `error` brings the errno of a failed chdir or exec (it closes unread when the
// exec succeeds). The ends still open are closed at the end.
struct StartPipes {
  int number[2] = {-1, -1};
  int go[2] = {-1, -1};
  int error[2] = {-1, -1};

  bool Open() {
    return ::pipe2(number, O_CLOEXEC) == 0 && ::pipe2(go, O_CLOEXEC) == 0 &&
           ::pipe2(error, O_CLOEXEC) == 0;
  }
  ~StartPipes() {
    for (int* ends : {number, go, error}) {
      Close(ends[0]);
      Close(ends[1]);
    }
  }
};

// The program's argument vector: the path, then the words of the parameters.
struct Arguments {
  explicit Arguments(const std::string& path, const std::string& parameters)
      : words(SplitShellWords(parameters)) {
    words.insert(words.begin(), path);
    for (std::string& word : words)
      argv.push_back(word.data());
    argv.push_back(nullptr);
  }
  std::vector<std::string> words;
  std::vector<char*> argv;
};

// In the child: a session of its own, and in it the grandchild that waits for the go and
// then executes the program; the child tells the grandchild's number and ends. Only
// calls that are safe after fork().
[[noreturn]] void StartInOwnSession(const StartPipes& pipes, const char* path, char* const* argv,
                                    const std::string& folder) {
  ::setsid();
  const pid_t grandchild = ::fork();
  if (grandchild == 0) {
    char go;
    if (::read(pipes.go[0], &go, 1) != 1)
      ::_exit(127);
    if (folder.empty() || ::chdir(folder.c_str()) == 0)
      ::execv(path, argv);
    const int error = errno;
    (void)!::write(pipes.error[1], &error, sizeof error);
    ::_exit(127);
  }
  (void)!::write(pipes.number[1], &grandchild, sizeof grandchild);
  ::_exit(grandchild > 0 ? 0 : 1);
}

// In Tarivo: the grandchild's number, its process file descriptor opened before it may
// run (so that the number is still its own), the go, and whether the exec succeeded.
std::optional<ProcessHandle> AwaitProgram(StartPipes& pipes, pid_t child) {
  Close(pipes.number[1]);
  Close(pipes.go[0]);
  Close(pipes.error[1]);
  ::waitpid(child, nullptr, 0);
  pid_t grandchild = -1;
  if (!ReadAll(pipes.number[0], &grandchild, sizeof grandchild) || grandchild <= 0)
    return std::nullopt;
  const int pidfd = PidfdOpen(grandchild);
  const char go = 1;
  (void)!::write(pipes.go[1], &go, 1);
  Close(pipes.go[1]);
  int error = 0;
  // End of file: the program was executed (the pipe closed with it).
  const bool failed = ReadAll(pipes.error[0], &error, sizeof error);
  if (failed || pidfd < 0) {
    if (pidfd >= 0)
      ::close(pidfd);
    return std::nullopt;
  }
  return pidfd;
}

}  // namespace

std::optional<ProcessHandle> PosixProcessLauncher::Start(const std::string& path,
                                                         const std::string& parameters,
                                                         const std::string& folder,
                                                         int /*window_mode*/) {
  // Linux desktops have no common way to ask a program for a minimized or maximized first
  // window, so the mode is not passed on.
  Arguments arguments(path, parameters);
  // The program runs as a grandchild in a session of its own, so that it neither ends
  // with Tarivo nor stays behind as its zombie.
  StartPipes pipes;
  if (!pipes.Open())
    return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0)
    StartInOwnSession(pipes, path.c_str(), arguments.argv.data(), folder);
  if (child < 0)
    return std::nullopt;
  return AwaitProgram(pipes, child);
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
