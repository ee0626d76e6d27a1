#include "platform/linux/x11_title_bar.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/linux/x11_display.h"

namespace tarivo {

std::unique_ptr<X11TitleBar> X11TitleBar::Open() {
  std::unique_ptr<X11Display> display = X11Display::Open();
  if (!display)
    return nullptr;
  return std::unique_ptr<X11TitleBar>(new X11TitleBar(std::move(display)));
}

X11TitleBar::X11TitleBar(std::unique_ptr<X11Display> display)
    : x11_(std::move(display)),
      net_active_window_(x11_->Intern("_NET_ACTIVE_WINDOW")),
      net_wm_name_(x11_->Intern("_NET_WM_NAME")),
      utf8_string_(x11_->Intern("UTF8_STRING")) {}

X11TitleBar::~X11TitleBar() = default;

std::optional<WindowHandle> X11TitleBar::ForegroundWindow() {
  const std::vector<unsigned long> active =
      x11_->Items(x11_->Root(), net_active_window_, XA_WINDOW);
  if (active.size() != 1 || active.front() == 0)
    return std::nullopt;
  return static_cast<WindowHandle>(active.front());
}

std::optional<WindowHandle> X11TitleBar::Owner(WindowHandle window) {
  X11Display::ErrorScope scope(*x11_, true);
  Window owner = 0;
  if (!XGetTransientForHint(x11_->display(), static_cast<Window>(window), &owner) || owner == 0 ||
      scope.Failed()) {
    return std::nullopt;
  }
  return static_cast<WindowHandle>(owner);
}

std::optional<std::string> X11TitleBar::Caption(WindowHandle window) {
  Display* display = x11_->display();
  X11Display::ErrorScope scope(*x11_, true);
  Atom type;
  int format;
  unsigned long count, remaining;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, static_cast<Window>(window), net_wm_name_, 0, 4096, False,
                         utf8_string_, &type, &format, &count, &remaining, &data) == Success &&
      data && type == utf8_string_) {
    std::string caption(reinterpret_cast<char*>(data), count);
    XFree(data);
    return caption;
  }
  if (data)
    XFree(data);
  if (scope.Failed())
    return std::nullopt;
  char* name = nullptr;
  if (XFetchName(display, static_cast<Window>(window), &name) && name) {
    std::string caption(name);
    XFree(name);
    return caption;
  }
  if (scope.Failed())
    return std::nullopt;
  return std::string();
}

void X11TitleBar::SetCaption(WindowHandle window, const std::string& caption) {
  Display* display = x11_->display();
  X11Display::ErrorScope scope(*x11_);
  const auto bytes = reinterpret_cast<const unsigned char*>(caption.data());
  XChangeProperty(display, static_cast<Window>(window), net_wm_name_, utf8_string_, 8,
                  PropModeReplace, bytes, static_cast<int>(caption.size()));
  Xutf8SetWMProperties(display, static_cast<Window>(window), caption.c_str(), nullptr, nullptr, 0,
                       nullptr, nullptr, nullptr);
  XFlush(display);
}

}  // namespace tarivo
