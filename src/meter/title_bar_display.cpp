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
  std::optional<WindowHandle> window = titlebar_.ForegroundWindow();
  if (!window)
    return;
  // The caption of the top-level window is the one that shows.
  for (int depth = 0; depth < 64; ++depth) {
    const std::optional<WindowHandle> owner = titlebar_.Owner(*window);
    if (!owner || *owner == *window)
      break;
    window = owner;
  }
  if (window != title_window_)
    ClearTitleBar();
  title_window_ = window;
  const std::optional<std::string> caption = titlebar_.Caption(*window);
  if (!caption)
    return;
  titlebar_.SetCaption(*window, text + std::string(kSeparator) + OwnCaption(*caption));
}

void TitleBarDisplay::ClearTitleBar() {
  if (!title_window_)
    return;
  const std::optional<std::string> caption = titlebar_.Caption(*title_window_);
  if (caption && caption->find(kSeparator) != std::string::npos) {
    titlebar_.SetCaption(*title_window_, OwnCaption(*caption));
  }
}

}  // namespace tarivo
