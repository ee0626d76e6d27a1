#pragma once

#include <memory>
#include <vector>

#include "platform/title_bar.h"

namespace tarivo {

class X11Display;

// The captions of an X11 desktop: the window in front is the root window's
// _NET_ACTIVE_WINDOW (of an EWMH window manager), its owner its WM_TRANSIENT_FOR, its caption
// _NET_WM_NAME (UTF-8) or, without it, WM_NAME. Works on its own connection to the display.
//
// The meter writes a caption every second. So that a tick costs no wait for the X server,
// the window in front and the caption last asked for are kept and the server's notices of
// their changes followed; a caption is written without waiting for the server to answer.
// A program that renames its window in the very moment its caption is written may find its
// new name overwritten, as in any moment between reading a caption and writing it.
class X11TitleBar final : public TitleBar {
 public:
  // nullptr when no X11 display can be opened (Wayland without X, no display).
  static std::unique_ptr<X11TitleBar> Open();
  ~X11TitleBar() override;

  std::optional<WindowHandle> ForegroundWindow() override;
  std::optional<WindowHandle> Owner(WindowHandle window) override;
  std::optional<std::string> Caption(WindowHandle window) override;
  void SetCaption(WindowHandle window, const std::string& caption) override;
  void Rest() override;

 private:
  // A caption property written by this program whose notice is still to come.
  struct OwnWrite {
    unsigned long serial;
    unsigned long property;
  };

  explicit X11TitleBar(std::unique_ptr<X11Display> display);
  void ReadNotices();
  void Watch(unsigned long window);
  std::optional<WindowHandle> AskForegroundWindow();
  std::optional<std::string> AskCaption(WindowHandle window);

  std::unique_ptr<X11Display> x11_;
  unsigned long net_active_window_ = 0;
  unsigned long net_wm_name_ = 0;
  unsigned long wm_name_ = 0;
  unsigned long utf8_string_ = 0;

  bool root_watched_ = false;
  bool foreground_known_ = false;
  std::optional<WindowHandle> foreground_;
  unsigned long watched_ = 0;           // the window whose caption is kept
  std::optional<std::string> caption_;  // its caption, when no notice has said otherwise
  std::vector<OwnWrite> own_writes_;
};

}  // namespace tarivo
