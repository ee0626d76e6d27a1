#pragma once

#include <memory>

#include "platform/window_manager.h"

namespace tarivo {

class X11Display;

// The window manager of an X11 desktop spoken to as EWMH has it: the taskbar entry through
// _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER, a process's windows found in the root
// window's _NET_CLIENT_LIST by their _NET_WM_PID, minimizing by WM_CHANGE_STATE and
// maximizing through _NET_WM_STATE. Works on its own connection to the display.
class X11WindowManager final : public WindowManager {
 public:
  // nullptr when no X11 display can be opened (Wayland without X, no display).
  static std::unique_ptr<X11WindowManager> Open();
  ~X11WindowManager() override;

  void ShowInTaskbar(WindowHandle window, bool shown) override;
  std::optional<WindowHandle> TopLevelWindowOf(int64_t pid) override;
  void Minimize(WindowHandle window) override;
  void Maximize(WindowHandle window) override;

 private:
  explicit X11WindowManager(std::unique_ptr<X11Display> display);
  std::unique_ptr<X11Display> x11_;
  // The atoms it speaks in, interned once: the taskbar entry is asked at every drawing.
  unsigned long net_wm_state_ = 0;
  unsigned long skip_taskbar_ = 0;
  unsigned long skip_pager_ = 0;
  unsigned long maximized_vert_ = 0;
  unsigned long maximized_horz_ = 0;
  unsigned long net_client_list_ = 0;
  unsigned long net_wm_pid_ = 0;
};

}  // namespace tarivo
