#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <vector>

namespace tarivo {

// A connection of its own to the X display. Requests run inside an ErrorScope: a window
// that vanished between two requests is no reason to end the program.
class X11Display {
 public:
  // nullptr when no X11 display can be opened (Wayland without X, no display).
  static std::unique_ptr<X11Display> Open();
  ~X11Display();
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;

  Display* display() const { return display_; }
  Window Root() const { return DefaultRootWindow(display_); }
  Atom Intern(const char* name) const { return XInternAtom(display_, name, False); }

  // The 32-bit items of a property (windows, atoms, cardinals); empty when the window has
  // none of that type or no longer exists.
  std::vector<unsigned long> Items(Window window, Atom property, Atom type);
  // Sends an EWMH client message about `window` to the root window, as a window manager
  // expects requests for windows it manages.
  void SendToRoot(Window window, Atom message, const std::vector<long>& data);

  // What a scope waits for at its end before its errors are known.
  enum class Errors {
    Awaited,    // every request's: the scope ends with a round trip
    InReplies,  // requests that each wait for their reply have their errors when they return
    Ignored,    // nobody asks: the requests are sent and the scope ends at once
  };

  // Catches the errors of the requests made while it lives and of no earlier one: a
  // window that vanished between two requests is no reason to end the program. Each round
  // trip to the X server counts, the title bar makes requests at every tick: the errors
  // of requests sent without waiting arrive in a later scope, which passes them over.
  class ErrorScope {
   public:
    explicit ErrorScope(X11Display& display, Errors errors = Errors::Awaited);
    ~ErrorScope();
    ErrorScope(const ErrorScope&) = delete;
    ErrorScope& operator=(const ErrorScope&) = delete;
    bool Failed();

   private:
    X11Display& display_;
    Errors errors_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
  };

 private:
  explicit X11Display(Display* display) : display_(display) {}
  static int OnError(Display*, XErrorEvent*);
  Display* display_;
  bool failed_ = false;             // set by the error handler while a scope is open
  unsigned long first_serial_ = 0;  // of the open scope's first request
};

}  // namespace tarivo
