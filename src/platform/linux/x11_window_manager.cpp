/*
 * Asks the window manager for changes by messages to the root window and reads window properties
 * to learn the present state. Open makes the connection, which the constructor uses to intern the
 * atoms that the other methods pass along. Nothing here waits for a request to be carried out.
 */
#include "platform/linux/x11_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

// x11_ must stay declared before the atoms: members are initialized in declaration order, and each
// atom is interned through it.
X11WindowManager::X11WindowManager(std::unique_ptr<X11Display> display)
    : x11_(std::move(display)),
      net_wm_state_(x11_->Intern("_NET_WM_STATE")),
      skip_taskbar_(x11_->Intern("_NET_WM_STATE_SKIP_TASKBAR")),
      skip_pager_(x11_->Intern("_NET_WM_STATE_SKIP_PAGER")),
      maximized_vert_(x11_->Intern("_NET_WM_STATE_MAXIMIZED_VERT")),
      maximized_horz_(x11_->Intern("_NET_WM_STATE_MAXIMIZED_HORZ")),
      net_client_list_(x11_->Intern("_NET_CLIENT_LIST")),
      net_wm_pid_(x11_->Intern("_NET_WM_PID")) {}

// Defined here because the header only forward-declares X11Display, and unique_ptr needs the
// complete type to delete it.
X11WindowManager::~X11WindowManager() = default;

void X11WindowManager::ShowInTaskbar(WindowHandle window, bool shown) {
  const std::vector<unsigned long> states =
      x11_->Items(static_cast<Window>(window), net_wm_state_, XA_ATOM);
  const bool skipped = std::find(states.begin(), states.end(), skip_taskbar_) != states.end();
  // Nothing to send when the state already fits: not skipped (false) and shown (true) differ, so
  // it returns.
  if (skipped != shown)
    return;
  x11_->SendToRoot(static_cast<Window>(window), net_wm_state_,
                   {shown ? kStateRemove : kStateAdd, static_cast<long>(skip_taskbar_),
                    static_cast<long>(skip_pager_), kSourceApplication});
}

std::optional<WindowHandle> X11WindowManager::TopLevelWindowOf(int64_t pid) {
  for (unsigned long window : x11_->Items(x11_->Root(), net_client_list_, XA_WINDOW)) {
    const std::vector<unsigned long> owner = x11_->Items(window, net_wm_pid_, XA_CARDINAL);
    // A window without exactly one _NET_WM_PID value is passed over; the first match in list order
    // wins.
    if (owner.size() == 1 && static_cast<int64_t>(owner.front()) == pid)
      return static_cast<WindowHandle>(window);
  }
  return std::nullopt;
}

void X11WindowManager::Minimize(WindowHandle window) {
  X11Display::ErrorScope scope(*x11_);
  XIconifyWindow(x11_->display(), static_cast<Window>(window), DefaultScreen(x11_->display()));
  // Xlib buffers requests, so without the flush this one could linger unsent.
  XFlush(x11_->display());
}

void X11WindowManager::Maximize(WindowHandle window) {
  x11_->SendToRoot(static_cast<Window>(window), net_wm_state_,
                   {kStateAdd, static_cast<long>(maximized_vert_),
                    static_cast<long>(maximized_horz_), kSourceApplication});
}

}  // namespace tarivo
