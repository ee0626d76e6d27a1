// The caption of the window in front on a real X server (run under Xvfb).
#include <gtest/gtest.h>

#include "meter/title_bar_display.h"
#include "platform/linux/x11_title_bar.h"

// After gtest: the X11 headers define names such as None that gtest uses.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tarivo {
namespace {

// A window of another program, made the active one as a window manager would.
class OtherProgram {
 public:
  OtherProgram() : display_(XOpenDisplay(nullptr)) {}
  ~OtherProgram() {
    if (display_)
      XCloseDisplay(display_);
  }
  bool ok() const { return display_ != nullptr; }

  Window MakeWindow(const char* caption, Window owner = 0) {
    const Window window =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 100, 50, 0, 0, 0);
    Xutf8SetWMProperties(display_, window, caption, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
    if (owner)
      XSetTransientForHint(display_, window, owner);
    XSync(display_, False);
    return window;
  }
  void Activate(Window window) {
    const Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    XChangeProperty(display_, DefaultRootWindow(display_), active, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&window), 1);
    XSync(display_, False);
  }
  void Destroy(Window window) {
    XDestroyWindow(display_, window);
    XSync(display_, False);
  }

 private:
  Display* display_;
};

TEST(X11TitleBar, WritesTheMeterInFrontOfTheActiveWindowsCaption) {
  OtherProgram other;
  ASSERT_TRUE(other.ok()) << "needs an X server (DISPLAY)";
  const std::unique_ptr<X11TitleBar> titlebar = X11TitleBar::Open();
  ASSERT_TRUE(titlebar);

  const Window editor = other.MakeWindow("Editor - a.txt");
  const Window dialog = other.MakeWindow("Speichern unter", editor);
  other.Activate(editor);
  EXPECT_EQ(titlebar->ForegroundWindow(), editor);
  EXPECT_EQ(titlebar->Caption(editor), "Editor - a.txt");
  EXPECT_EQ(titlebar->Owner(dialog), editor);
  EXPECT_EQ(titlebar->Owner(editor), std::nullopt);

  TitleBarDisplay display(*titlebar);
  display.ShowInTitleBar("1,45 DM / 00:12:34");
  EXPECT_EQ(titlebar->Caption(editor), "1,45 DM / 00:12:34    Editor - a.txt");
  other.Activate(dialog);
  display.ShowInTitleBar("1,46 DM / 00:12:35");
  EXPECT_EQ(titlebar->Caption(editor), "1,46 DM / 00:12:35    Editor - a.txt");
  EXPECT_EQ(titlebar->Caption(dialog), "Speichern unter");
  display.ClearTitleBar();
  EXPECT_EQ(titlebar->Caption(editor), "Editor - a.txt");

  // A window that is gone reads as none and is not written.
  other.Destroy(dialog);
  EXPECT_EQ(titlebar->Caption(dialog), std::nullopt);
  titlebar->SetCaption(dialog, "x");
  other.Destroy(editor);
  display.ClearTitleBar();
}

TEST(X11TitleBar, UmlautsSurviveTheCaption) {
  OtherProgram other;
  ASSERT_TRUE(other.ok());
  const std::unique_ptr<X11TitleBar> titlebar = X11TitleBar::Open();
  const Window window = other.MakeWindow("Büro");
  titlebar->SetCaption(window, "0,12 DM / 00:00:01    Büro");
  EXPECT_EQ(titlebar->Caption(window), "0,12 DM / 00:00:01    Büro");
}

}  // namespace
}  // namespace tarivo
