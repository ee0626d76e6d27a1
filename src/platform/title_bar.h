#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarivo {

using WindowHandle = uint64_t;

// The captions of the desktop's windows.
class TitleBar {
 public:
  virtual ~TitleBar() = default;

  // The window in front; nullopt when there is none or it cannot be known.
  virtual std::optional<WindowHandle> ForegroundWindow() = 0;
  // The window that owns `window` (a dialog's main window); nullopt for a top-level one.
  virtual std::optional<WindowHandle> Owner(WindowHandle window) = 0;
  // The caption; nullopt when the window no longer exists.
  virtual std::optional<std::string> Caption(WindowHandle window) = 0;
  virtual void SetCaption(WindowHandle window, const std::string& caption) = 0;
};

// A desktop whose captions cannot be reached (Wayland, no display): nothing is written.
class NoTitleBar final : public TitleBar {
 public:
  std::optional<WindowHandle> ForegroundWindow() override { return std::nullopt; }
  std::optional<WindowHandle> Owner(WindowHandle) override { return std::nullopt; }
  std::optional<std::string> Caption(WindowHandle) override { return std::nullopt; }
  void SetCaption(WindowHandle, const std::string&) override {}
};

}  // namespace tarivo
