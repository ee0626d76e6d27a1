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
  // Nothing is written for a while: what the desktop does needs no following until the
  // window in front is asked for again.
  virtual void Rest() {}
};

}  // namespace tarivo
