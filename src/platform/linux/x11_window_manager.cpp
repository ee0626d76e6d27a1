#include "platform/linux/x11_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "platform/linux/x11_display.h"

namespace tarivo {

namespace {

// The actions of a _NET_WM_STATE request.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;
// The request comes from a normal application.
constexpr long kSourceApplication = 1;

}  // namespace

std::unique_ptr<X11WindowManager> X11WindowManager::Open() {
  std::unique_ptr<X11Display> display = X11Display::Open();
  if (!display)
    return nullptr;
  return std::unique_ptr<X11WindowManager>(new X11WindowManager(std::move(display)));
}

X11WindowManager::X11WindowManager(std::unique_ptr<X11Display> display)
    : x11_(std::move(display)) {}

X11WindowManager::~X11WindowManager() = default;

void X11WindowManager::ShowInTaskbar(WindowHandle window, bool shown) {
  const Atom state = x11_->Intern("_NET_WM_STATE");
  const Atom skip_taskbar = x11_->Intern("_NET_WM_STATE_SKIP_TASKBAR");
  const Atom skip_pager = x11_->Intern("_NET_WM_STATE_SKIP_PAGER");
  const std::vector<unsigned long> states =
      x11_->Items(static_cast<Window>(window), state, XA_ATOM);
  const bool skipped = std::find(states.begin(), states.end(), skip_taskbar) != states.end();
  if (skipped != shown)
    return;
  x11_->SendToRoot(static_cast<Window>(window), state,
                   {shown ? kStateRemove : kStateAdd, static_cast<long>(skip_taskbar),
                    static_cast<long>(skip_pager), kSourceApplication});
}

std::optional<WindowHandle> X11WindowManager::TopLevelWindowOf(int64_t pid) {
  const Atom wm_pid = x11_->Intern("_NET_WM_PID");
  for (unsigned long window :
       x11_->Items(x11_->Root(), x11_->Intern("_NET_CLIENT_LIST"), XA_WINDOW)) {
    const std::vector<unsigned long> owner = x11_->Items(window, wm_pid, XA_CARDINAL);
    if (owner.size() == 1 && static_cast<int64_t>(owner.front()) == pid)
      return static_cast<WindowHandle>(window);
  }
  return std::nullopt;
}

void X11WindowManager::Minimize(WindowHandle window) {
  X11Display::ErrorScope scope(*x11_);
  XIconifyWindow(x11_->display(), static_cast<Window>(window), DefaultScreen(x11_->display()));
  XFlush(x11_->display());
}

void X11WindowManager::Maximize(WindowHandle window) {
  x11_->SendToRoot(
      static_cast<Window>(window), x11_->Intern("_NET_WM_STATE"),
      {kStateAdd, static_cast<long>(x11_->Intern("_NET_WM_STATE_MAXIMIZED_VERT")),
       static_cast<long>(x11_->Intern("_NET_WM_STATE_MAXIMIZED_HORZ")), kSourceApplication});
}

}  // namespace tarivo
