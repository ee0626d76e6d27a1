#pragma once

#include <optional>
#include <string>

#include "platform/title_bar.h"

namespace tarivo {

// Writes the meter's reading at the front of the caption of the window in front,
// separated from the window's own caption by four blanks, and gives a window its own
// caption back when the text moves on or metering ends.
class TitleBarDisplay {
 public:
  explicit TitleBarDisplay(TitleBar& titlebar) : titlebar_(titlebar) {}

  void ShowInTitleBar(const std::string& text);
  // Also when nothing was written: then nothing is done, so it may be called at every tick.
  void ClearTitleBar();

 private:
  void GiveCaptionBack();

  TitleBar& titlebar_;
  std::optional<WindowHandle> title_window_;  // the window whose caption was written last
  std::optional<WindowHandle> foreground_;    // the window in front then, perhaps its dialog
};

}  // namespace tarivo
