#include "platform/linux/x11_title_bar.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tarivo {

struct X11TitleBar::Connection {
  Display* display = nullptr;
  Atom net_active_window = 0;
  Atom net_wm_name = 0;
  Atom utf8_string = 0;
  bool failed = false;  // set by the error handler while a request runs
};

namespace {

X11TitleBar::Connection* g_current = nullptr;

// A window that vanished between two requests is no reason to end the program.
int IgnoreError(Display*, XErrorEvent*) {
  if (g_current)
    g_current->failed = true;
  return 0;
}

// Runs requests with errors caught instead of ending the process.
class ErrorScope {
 public:
  explicit ErrorScope(X11TitleBar::Connection& connection) : connection_(connection) {
    XSync(connection.display, False);
    connection.failed = false;
    g_current = &connection;
    previous_ = XSetErrorHandler(IgnoreError);
  }
  ~ErrorScope() {
    XSync(connection_.display, False);
    XSetErrorHandler(previous_);
    g_current = nullptr;
  }
  bool Failed() {
    XSync(connection_.display, False);
    return connection_.failed;
  }

 private:
  X11TitleBar::Connection& connection_;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

}  // namespace

std::unique_ptr<X11TitleBar> X11TitleBar::Open() {
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return nullptr;
  auto connection = std::make_unique<Connection>();
  connection->display = display;
  connection->net_active_window = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  connection->net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  connection->utf8_string = XInternAtom(display, "UTF8_STRING", False);
  return std::unique_ptr<X11TitleBar>(new X11TitleBar(std::move(connection)));
}

X11TitleBar::X11TitleBar(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11TitleBar::~X11TitleBar() {
  XCloseDisplay(connection_->display);
}

std::optional<WindowHandle> X11TitleBar::ForegroundWindow() {
  Display* display = connection_->display;
  Atom type;
  int format;
  unsigned long count, remaining;
  unsigned char* data = nullptr;
  ErrorScope scope(*connection_);
  if (XGetWindowProperty(display, DefaultRootWindow(display), connection_->net_active_window, 0, 1,
                         False, XA_WINDOW, &type, &format, &count, &remaining, &data) != Success ||
      !data) {
    return std::nullopt;
  }
  const Window window = count == 1 && format == 32 ? *reinterpret_cast<Window*>(data) : 0;
  XFree(data);
  if (window == 0)
    return std::nullopt;
  return static_cast<WindowHandle>(window);
}

std::optional<WindowHandle> X11TitleBar::Owner(WindowHandle window) {
  ErrorScope scope(*connection_);
  Window owner = 0;
  if (!XGetTransientForHint(connection_->display, static_cast<Window>(window), &owner) ||
      owner == 0 || scope.Failed()) {
    return std::nullopt;
  }
  return static_cast<WindowHandle>(owner);
}

std::optional<std::string> X11TitleBar::Caption(WindowHandle window) {
  Display* display = connection_->display;
  ErrorScope scope(*connection_);
  Atom type;
  int format;
  unsigned long count, remaining;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, static_cast<Window>(window), connection_->net_wm_name, 0, 4096,
                         False, connection_->utf8_string, &type, &format, &count, &remaining,
                         &data) == Success &&
      data && type == connection_->utf8_string) {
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
  Display* display = connection_->display;
  ErrorScope scope(*connection_);
  const auto bytes = reinterpret_cast<const unsigned char*>(caption.data());
  XChangeProperty(display, static_cast<Window>(window), connection_->net_wm_name,
                  connection_->utf8_string, 8, PropModeReplace, bytes,
                  static_cast<int>(caption.size()));
  Xutf8SetWMProperties(display, static_cast<Window>(window), caption.c_str(), nullptr, nullptr, 0,
                       nullptr, nullptr, nullptr);
  XFlush(display);
}

}  // namespace tarivo
