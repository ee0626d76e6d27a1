/*
 * Reads and writes window captions over X11 while keeping two answers: the window in front and the
 * caption of one watched window. Reading either first takes in the waiting notices, which drop an
 * answer that may be out of date, and the server is asked only when none is left. Writing a
 * caption updates the kept one and records the requests' serials, so that the program's own
 * notices do not discard it. Resting ends the subscriptions and forgets both answers, and the next
 * read subscribes again.
 */
#include "platform/linux/x11_title_bar.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "platform/linux/x11_display.h"

namespace tarivo {

namespace {

// Own writes whose notices never come (their window went) are given up after this many.
constexpr size_t kMostOwnWrites = 64;

}  // namespace

std::unique_ptr<X11TitleBar> X11TitleBar::Open() {
  std::unique_ptr<X11Display> display = X11Display::Open();
  if (!display)
    return nullptr;
  return std::unique_ptr<X11TitleBar>(new X11TitleBar(std::move(display)));
}

// x11_ must stay the first member, as the atoms after it are asked for through it. WM_NAME is a
// predefined atom and needs no request.
X11TitleBar::X11TitleBar(std::unique_ptr<X11Display> display)
    : x11_(std::move(display)),
      net_active_window_(x11_->Intern("_NET_ACTIVE_WINDOW")),
      net_wm_name_(x11_->Intern("_NET_WM_NAME")),
      wm_name_(XA_WM_NAME),
      utf8_string_(x11_->Intern("UTF8_STRING")) {}

// Defined here, where X11Display is a complete type that the unique_ptr can delete.
X11TitleBar::~X11TitleBar() = default;

std::optional<WindowHandle> X11TitleBar::ForegroundWindow() {
  ReadNotices();
  if (!root_watched_) {
    X11Display::ErrorScope scope(*x11_, X11Display::Errors::Ignored);
    // Subscribed before the first question: a change between the two then brings a notice, and the
    // next call asks again.
    XSelectInput(x11_->display(), x11_->Root(), PropertyChangeMask);
    root_watched_ = true;
    foreground_known_ = false;
  }
  if (!foreground_known_) {
    foreground_ = AskForegroundWindow();
    foreground_known_ = true;
  }
  return foreground_;
}

// Nothing is kept here, so each call waits for the server. A window without an owner and one that
// is gone both give nullopt.
std::optional<WindowHandle> X11TitleBar::Owner(WindowHandle window) {
  X11Display::ErrorScope scope(*x11_, X11Display::Errors::InReplies);
  Window owner = 0;
  if (!XGetTransientForHint(x11_->display(), static_cast<Window>(window), &owner) || owner == 0 ||
      scope.Failed()) {
    return std::nullopt;
  }
  return static_cast<WindowHandle>(owner);
}

std::optional<std::string> X11TitleBar::Caption(WindowHandle window) {
  ReadNotices();
  // Watching another window drops the kept caption, so this has to come before the check. A failed
  // question leaves caption_ empty, and the next call asks again.
  Watch(static_cast<Window>(window));
  if (!caption_)
    caption_ = AskCaption(window);
  return caption_;
}

void X11TitleBar::SetCaption(WindowHandle window, const std::string& caption) {
  Display* display = x11_->display();
  const auto target = static_cast<Window>(window);
  X11Display::ErrorScope scope(*x11_, X11Display::Errors::Ignored);
  // The serial has to be taken before the request is made, as NextRequest() names the one about to
  // be sent.
  const OwnWrite utf8_name{NextRequest(display), net_wm_name_};
  XChangeProperty(display, target, net_wm_name_, utf8_string_, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(caption.data()),
                  static_cast<int>(caption.size()));
  // WM_NAME for those who read only it: Latin-1 where the text allows, else compound text.
  char* list[] = {const_cast<char*>(caption.c_str())};
  XTextProperty text{};
  const OwnWrite old_name{NextRequest(display), wm_name_};  // the conversion sends nothing
  // A positive result counts the characters that could not be converted, and the text is still
  // usable; only negative results are failures.
  const bool old_name_written =
      Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &text) >= Success;
  if (old_name_written) {
    XSetWMName(display, target, &text);
    XFree(text.value);
  }
  // Notices come only for the watched window, so a write to another one would wait in the list for
  // nothing.
  if (target != watched_)
    return;
  caption_ = caption;
  own_writes_.push_back(utf8_name);
  if (old_name_written)
    own_writes_.push_back(old_name);
  // Each write adds up to two entries, so without any notices the 33rd write makes 66 and clears
  // the list. The caption goes with it, as later notices can no longer be told from foreign
  // changes.
  if (own_writes_.size() > kMostOwnWrites) {
    own_writes_.clear();
    caption_.reset();
  }
}

void X11TitleBar::Rest() {
  // Done first, so that a watched window already reported as destroyed is not addressed below.
  ReadNotices();
  X11Display::ErrorScope scope(*x11_, X11Display::Errors::Ignored);
  if (root_watched_)
    XSelectInput(x11_->display(), x11_->Root(), NoEventMask);
  if (watched_)
    XSelectInput(x11_->display(), watched_, NoEventMask);
  root_watched_ = false;
  // Without notices a kept answer could go stale unseen, so it is forgotten together with the
  // subscription.
  foreground_known_ = false;
  watched_ = 0;
  caption_.reset();
  own_writes_.clear();
}

// Takes in what the server has said since the last look, without waiting for more: a new
// window in front, a caption its program changed, a window gone.
void X11TitleBar::ReadNotices() {
  Display* display = x11_->display();
  X11Display::ErrorScope scope(*x11_, X11Display::Errors::InReplies);
  // XPending() sends what is buffered and reads what has arrived without blocking, and
  // XNextEvent() then finds an event ready. Errors of earlier unawaited requests may be read here
  // too, which is why a scope is open.
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == DestroyNotify && event.xdestroywindow.window == watched_) {
      // X may give the same id to a new window; with watched_ cleared, Watch() subscribes to that
      // one afresh.
      watched_ = 0;
      caption_.reset();
      own_writes_.clear();
    }
    if (event.type != PropertyNotify)
      continue;
    const XPropertyEvent& notice = event.xproperty;
    if (notice.window == x11_->Root() && notice.atom == net_active_window_) {
      foreground_known_ = false;
    } else if (notice.window == watched_ &&
               (notice.atom == net_wm_name_ || notice.atom == wm_name_)) {
      // A notice carries the serial of this program's request the server had come to; one
      // that matches no own write of that property is somebody else's change.
      const auto own = std::find_if(own_writes_.begin(), own_writes_.end(), [&](const OwnWrite& w) {
        return w.serial == notice.serial && w.property == notice.atom;
      });
      if (own == own_writes_.end())
        caption_.reset();
      else
        own_writes_.erase(own_writes_.begin(), own + 1);
    }
  }
}

// Follows the changes of one window's caption, and of that window only.
void X11TitleBar::Watch(unsigned long window) {
  if (window == watched_)
    return;
  X11Display::ErrorScope scope(*x11_, X11Display::Errors::Ignored);
  if (watched_)
    XSelectInput(x11_->display(), watched_, NoEventMask);
  // Property changes tell of a new caption, structure changes of the window's end. The caption is
  // asked for only after this, so no change falls in between unnoticed.
  XSelectInput(x11_->display(), window, PropertyChangeMask | StructureNotifyMask);
  watched_ = window;
  caption_.reset();
  own_writes_.clear();
}

std::optional<WindowHandle> X11TitleBar::AskForegroundWindow() {
  const std::vector<unsigned long> active =
      x11_->Items(x11_->Root(), net_active_window_, XA_WINDOW);
  // No single item means that the property is missing, and 0 that no window is active.
  if (active.size() != 1 || active.front() == 0)
    return std::nullopt;
  return static_cast<WindowHandle>(active.front());
}

// Gives nullopt when a request failed, as for a window that is gone, and an empty string when the
// window is there but yields no name.
std::optional<std::string> X11TitleBar::AskCaption(WindowHandle window) {
  Display* display = x11_->display();
  X11Display::ErrorScope scope(*x11_, X11Display::Errors::InReplies);
  Atom type;
  int format;
  unsigned long count, remaining;
  unsigned char* data = nullptr;
  // 4096 units of 32 bits read up to 16384 bytes of the caption.
  if (XGetWindowProperty(display, static_cast<Window>(window), net_wm_name_, 0, 4096, False,
                         utf8_string_, &type, &format, &count, &remaining, &data) == Success &&
      data && type == utf8_string_) {
    std::string caption(reinterpret_cast<char*>(data), count);
    XFree(data);
    return caption;
  }
  if (data)
    XFree(data);
  // A window that is gone has failed the first request already, which saves the wait for a second.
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

}  // namespace tarivo
