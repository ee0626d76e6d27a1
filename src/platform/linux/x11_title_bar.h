#pragma once

#include <memory>

#include "platform/title_bar.h"

namespace tarivo {

class X11Display;

// The captions of an X11 desktop: the window in front is the root window's
// _NET_ACTIVE_WINDOW (of an EWMH window manager), its owner its WM_TRANSIENT_FOR, its caption
// _NET_WM_NAME (UTF-8) or, without it, WM_NAME. Works on its own connection to the display.
class X11TitleBar final : public TitleBar {
 public:
  // nullptr when no X11 display can be opened (Wayland without X, no display).
  static std::unique_ptr<X11TitleBar> Open();
  ~X11TitleBar() override;

  std::optional<WindowHandle> ForegroundWindow() override;
  std::optional<WindowHandle> Owner(WindowHandle window) override;
  std::optional<std::string> Caption(WindowHandle window) override;
  void SetCaption(WindowHandle window, const std::string& caption) override;

 private:
  explicit X11TitleBar(std::unique_ptr<X11Display> display);
  std::unique_ptr<X11Display> x11_;
  unsigned long net_active_window_ = 0;
  unsigned long net_wm_name_ = 0;
  unsigned long utf8_string_ = 0;
};

}  // namespace tarivo
