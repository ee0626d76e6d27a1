#include "meter/title_bar_display.h"

namespace tarivo {
namespace {

constexpr std::string_view kSeparator = "    ";

// The window's own caption: what follows the first four blanks, or all of it.
std::string OwnCaption(const std::string& caption) {
  const size_t separator = caption.find(kSeparator);
  return separator == std::string::npos ? caption : caption.substr(separator + kSeparator.size());
}

}  // namespace

void TitleBarDisplay::ShowInTitleBar(const std::string& text) {
  const std::optional<WindowHandle> foreground = titlebar_.ForegroundWindow();
  if (!foreground)
    return;
  // The caption of the top-level window is the one that shows. Who owns a window does not
  // change while it is in front: the owners are asked again when another window comes.
  std::optional<WindowHandle> window = foreground;
  if (foreground == foreground_ && title_window_) {
    window = title_window_;
  } else {
    for (int depth = 0; depth < 64; ++depth) {
      const std::optional<WindowHandle> owner = titlebar_.Owner(*window);
      if (!owner || *owner == *window)
        break;
      window = owner;
    }
  }
  if (window != title_window_)
    GiveCaptionBack();
  foreground_ = foreground;
  title_window_ = window;
  const std::optional<std::string> caption = titlebar_.Caption(*window);
  if (!caption)
    return;
  titlebar_.SetCaption(*window, text + std::string(kSeparator) + OwnCaption(*caption));
}

void TitleBarDisplay::ClearTitleBar() {
  if (!title_window_)
    return;
  GiveCaptionBack();
  titlebar_.Rest();
}

void TitleBarDisplay::GiveCaptionBack() {
  foreground_.reset();
  if (!title_window_)
    return;
  const std::optional<std::string> caption = titlebar_.Caption(*title_window_);
  if (caption && caption->find(kSeparator) != std::string::npos) {
    titlebar_.SetCaption(*title_window_, OwnCaption(*caption));
  }
  title_window_.reset();
}

}  // namespace tarivo
