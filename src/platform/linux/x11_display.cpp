/*
 * Wraps an Xlib connection so that failed requests set a flag instead of ending the program.
 * Xlib's error handler is one for the whole process and carries no user data, so g_current tells
 * it which connection has a scope open. Scopes must not nest: the end of an inner one clears
 * g_current, and later errors of the outer one would go unrecorded.
 */
#include "platform/linux/x11_display.h"

#include <X11/Xatom.h>

namespace tarivo {

namespace {

X11Display* g_current = nullptr;

}  // namespace

// Returning at all is what keeps the program alive, as Xlib's default handler exits. With
// first_serial_ at 120, an error of request 118 is passed over and one of request 120 sets
// failed_.
int X11Display::OnError(Display* display, XErrorEvent* error) {
  // An earlier scope's request sent without waiting may answer only now.
  if (g_current && display == g_current->display_ && error->serial >= g_current->first_serial_)
    g_current->failed_ = true;
  return 0;
}

std::unique_ptr<X11Display> X11Display::Open() {
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return nullptr;
  return std::unique_ptr<X11Display>(new X11Display(display));
}

X11Display::~X11Display() {
  // Closing reads what the server still has to say, errors of requests nobody waited for
  // among it.
  g_current = this;
  first_serial_ = NextRequest(display_);
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(OnError);
  XCloseDisplay(display_);
  XSetErrorHandler(previous);
  g_current = nullptr;
}

std::vector<unsigned long> X11Display::Items(Window window, Atom property, Atom type) {
  ErrorScope scope(*this, Errors::InReplies);
  Atom actual_type;
  int format;
  unsigned long count, remaining;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  // The length counts 32-bit units, so at most 4096 items are read.
  if (XGetWindowProperty(display_, window, property, 0, 4096, False, type, &actual_type, &format,
                         &count, &remaining, &data) == Success &&
      data && format == 32 && actual_type == type) {
    // Xlib hands 32-bit items over as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  // A property of another type also comes back with a buffer, so it is freed whether or not its
  // items were used.
  if (data)
    XFree(data);
  return items;
}

void X11Display::SendToRoot(Window window, Atom message, const std::vector<long>& data) {
  ErrorScope scope(*this);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = message;
  event.xclient.format = 32;
  // A client message holds five longs; further ones are dropped and missing ones stay zero.
  for (size_t i = 0; i < data.size() && i < 5; ++i)
    event.xclient.data.l[i] = data[i];
  XSendEvent(display_, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display_);
}

X11Display::ErrorScope::ErrorScope(X11Display& display, Errors errors)
    : display_(display), errors_(errors) {
  display.failed_ = false;
  display.first_serial_ = NextRequest(display.display_);
  g_current = &display;
  previous_ = XSetErrorHandler(OnError);
}

X11Display::ErrorScope::~ErrorScope() {
  // The round trip must come before the old handler returns, or late errors would reach that one.
  if (errors_ == Errors::Awaited)
    XSync(display_.display_, False);
  else if (errors_ == Errors::Ignored)
    XFlush(display_.display_);
  XSetErrorHandler(previous_);
  g_current = nullptr;
}

// Exact for awaited requests, thanks to the round trip, and for requests that wait for their
// reply; in an ignoring scope it knows only the errors that have arrived so far.
bool X11Display::ErrorScope::Failed() {
  if (errors_ == Errors::Awaited)
    XSync(display_.display_, False);
  return display_.failed_;
}

}  // namespace tarivo
