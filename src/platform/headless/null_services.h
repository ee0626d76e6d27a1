#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dial_up_network.h"
#include "platform/notifications.h"
#include "platform/process_launcher.h"
#include "platform/secret_store.h"
#include "platform/shell.h"
#include "platform/title_bar.h"

// Services that do nothing, for runs that lack the real thing: tarivo-cli and the tests,
// and the window program on a desktop without title bars or dial-up networking.
namespace tarivo {

// A desktop whose captions cannot be reached (Wayland, no display): nothing is written.
class NoTitleBar final : public TitleBar {
 public:
  std::optional<WindowHandle> ForegroundWindow() override { return std::nullopt; }
  std::optional<WindowHandle> Owner(WindowHandle) override { return std::nullopt; }
  std::optional<std::string> Caption(WindowHandle) override { return std::nullopt; }
  void SetCaption(WindowHandle, const std::string&) override {}
};

// Starts nothing: for tarivo-cli.
class NoProcessLauncher final : public ProcessLauncher {
 public:
  std::optional<ProcessHandle> Start(const std::string&, const std::string&, const std::string&,
                                     int) override {
    return std::nullopt;
  }
  void End(ProcessHandle) override {}
  void Release(ProcessHandle) override {}
};

// A shell that does nothing: for tarivo-cli, which opens nothing.
class NoShell final : public Shell {
 public:
  void OpenTextFile(const std::string&) override {}
  bool OpenUrl(const std::string&) override { return false; }
  bool StartProgram(const std::string&) override { return false; }
};

// A desktop without a notification service: nothing is shown, and the caller is told so.
class NoNotifications final : public Notifications {
 public:
  bool Notify(const std::string&, const std::string&) override { return false; }
};

// No keyring: nothing is kept, and nothing is read. tarivo-cli never asks one unasked.
class NoSecretStore final : public SecretStore {
 public:
  ReadResult ReadSecret(const std::string&) override { return {Status::Unavailable, {}}; }
  Status WriteSecret(const std::string&, const std::string&) override {
    return Status::Unavailable;
  }
  Status RemoveSecret(const std::string&) override { return Status::Unavailable; }
};

// A computer without dial-up networking: no phonebook, no connections.
class NoDialUpNetwork final : public DialUpNetwork {
 public:
  std::vector<DialUpConnection> ActiveConnections() override { return {}; }
  std::optional<std::vector<std::string>> PhonebookEntries() override { return std::nullopt; }
  void Dial(const std::string&, const std::string&, const std::string&) override {}
  void HangUp(int64_t) override {}
  std::optional<std::string> ErrorText(uint32_t) override { return std::nullopt; }
  std::optional<TrafficCounters> TrafficOf(int64_t) override { return std::nullopt; }
};

}  // namespace tarivo
