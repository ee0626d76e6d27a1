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
  // As toolkits rename a window: both names.
  void Rename(Window window, const std::string& caption) {
    XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption.data()),
                    static_cast<int>(caption.size()));
    XStoreName(display_, window, caption.c_str());
    XSync(display_, False);
  }
  // The caption as a window manager reads it: _NET_WM_NAME, and WM_NAME for those that
  // read only that one.
  std::string Caption(Window window) {
    const Atom net_wm_name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    std::string caption;
    if (XGetWindowProperty(display_, window, net_wm_name, 0, 4096, False, utf8, &type, &format,
                           &count, &remaining, &data) == Success &&
        data) {
      caption.assign(reinterpret_cast<char*>(data), count);
    }
    if (data)
      XFree(data);
    return caption;
  }
  std::string OldCaption(Window window) {
    XTextProperty text{};
    std::string caption;
    char** list = nullptr;
    int count = 0;
    if (XGetWMName(display_, window, &text) &&
        Xutf8TextPropertyToTextList(display_, &text, &list, &count) >= Success && count == 1) {
      caption = list[0];
    }
    if (list)
      XFreeStringList(list);
    if (text.value)
      XFree(text.value);
    return caption;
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
  // The write's error arrives after it returned: no failure of the next question.
  const Window second_dialog = other.MakeWindow("Öffnen", editor);
  EXPECT_EQ(titlebar->Owner(second_dialog), editor);
  other.Destroy(editor);
  display.ClearTitleBar();
}

// The title bar writes without waiting for the server; a question on its own connection
// makes sure the server has done what was sent before it, and that its notices of what
// other programs did before that have arrived.
void RoundTrip(X11TitleBar& titlebar) {
  (void)titlebar.Owner(0);
}

// Between two ticks other programs rename their windows, another window comes in front, the
// window written to goes: each is seen at the next tick, although the title bar keeps the
// window in front and the caption and asks the server only when it says they changed.
TEST(X11TitleBar, TheNextTickSeesWhatOtherProgramsDid) {
  OtherProgram other;
  ASSERT_TRUE(other.ok()) << "needs an X server (DISPLAY)";
  const std::unique_ptr<X11TitleBar> titlebar = X11TitleBar::Open();
  ASSERT_TRUE(titlebar);
  const Window editor = other.MakeWindow("Editor - a.txt");
  const Window calculator = other.MakeWindow("Rechner");
  other.Activate(editor);
  TitleBarDisplay display(*titlebar);

  display.ShowInTitleBar("0,12 DM / 00:00:01");
  display.ShowInTitleBar("0,12 DM / 00:00:02");
  RoundTrip(*titlebar);
  EXPECT_EQ(other.Caption(editor), "0,12 DM / 00:00:02    Editor - a.txt");
  EXPECT_EQ(other.OldCaption(editor), "0,12 DM / 00:00:02    Editor - a.txt");

  other.Rename(editor, "Editor - b.txt");
  RoundTrip(*titlebar);
  display.ShowInTitleBar("0,12 DM / 00:00:03");
  RoundTrip(*titlebar);
  EXPECT_EQ(other.Caption(editor), "0,12 DM / 00:00:03    Editor - b.txt");

  other.Activate(calculator);
  RoundTrip(*titlebar);
  display.ShowInTitleBar("0,12 DM / 00:00:06");
  RoundTrip(*titlebar);
  EXPECT_EQ(other.Caption(calculator), "0,12 DM / 00:00:06    Rechner");
  EXPECT_EQ(other.Caption(editor), "Editor - b.txt");

  other.Destroy(calculator);
  RoundTrip(*titlebar);
  EXPECT_EQ(titlebar->Caption(calculator), std::nullopt);
  display.ShowInTitleBar("0,12 DM / 00:00:07");  // no window to write to: nothing happens
  other.Activate(editor);
  RoundTrip(*titlebar);
  display.ShowInTitleBar("0,12 DM / 00:00:08");
  display.ClearTitleBar();
  RoundTrip(*titlebar);
  EXPECT_EQ(other.Caption(editor), "Editor - b.txt");
  other.Destroy(editor);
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
