#pragma once

#include <cstdint>
#include <optional>

#include "platform/title_bar.h"

namespace tarivo {

// What the program asks of the desktop's window manager: the main window's taskbar
// entry, and the windows of the programs it starts for a connection.
class WindowManager {
 public:
  virtual ~WindowManager() = default;

  // Gives a shown `window` a taskbar (and pager) entry, or takes it away. Asked again at
  // every drawing, it changes only what differs.
  virtual void ShowInTaskbar(WindowHandle window, bool shown) = 0;
  // The first top-level window the window manager knows of process `pid`, if it has
  // mapped one yet.
  virtual std::optional<WindowHandle> TopLevelWindowOf(int64_t pid) = 0;
  virtual void Minimize(WindowHandle window) = 0;
  virtual void Maximize(WindowHandle window) = 0;
};

}  // namespace tarivo
