#include "meter/modal_window.h"

#include <gtest/gtest.h>

#include "state/window_state.h"

namespace tarivo {
namespace {

TEST(ModalWindow, TheMainWindowMakesWayAndComesBackAsImmerVorneSays) {
  struct Case {
    bool hidden;
    bool immer_vorne;
    bool on_top_before;
    bool on_top_while_open;
    bool on_top_after;
  };
  const Case cases[] = {
      {false, true, true, false, true},
      {false, false, false, false, false},
      // A window hidden in the tray keeps what it had; nobody sees it meanwhile.
      {true, true, true, true, true},
      {true, false, true, true, true},
  };
  for (const Case& c : cases) {
    WindowState window;
    window.WindowHidden = c.hidden;
    window.StayOnTop = c.on_top_before;
    ModalWindowOpening(window);
    EXPECT_EQ(window.StayOnTop, c.on_top_while_open) << c.hidden << c.immer_vorne;
    EXPECT_TRUE(window.TrayMenuDetached);
    ModalWindowClosed(window, c.immer_vorne);
    EXPECT_EQ(window.StayOnTop, c.on_top_after) << c.hidden << c.immer_vorne;
    EXPECT_FALSE(window.TrayMenuDetached);
  }
}

TEST(ModalWindow, OnlyTheOutermostWindowRestores) {
  WindowState window;
  ModalWindowOpening(window);  // the options dialog
  ModalWindowOpening(window);  // a message from inside it
  ModalWindowClosed(window, true);
  EXPECT_FALSE(window.StayOnTop);
  EXPECT_TRUE(window.TrayMenuDetached);
  ModalWindowClosed(window, true);
  EXPECT_TRUE(window.StayOnTop);
  EXPECT_FALSE(window.TrayMenuDetached);
  // A close without an opening changes nothing.
  window.StayOnTop = false;
  ModalWindowClosed(window, true);
  EXPECT_FALSE(window.StayOnTop);
  EXPECT_EQ(window.OpenModalWindows, 0);
}

}  // namespace
}  // namespace tarivo
