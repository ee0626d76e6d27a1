#pragma once

#include <string>
#include <string_view>

namespace tarivo {

// The notification-area icon as the core sets it.
struct TrayIcon {
  static constexpr size_t kMaxTooltipCharacters = 62;

  std::string Icon = "IconBlack";  // "IconRed" while a meter runs or a connection is made
  std::string Tooltip = "Tarivo";

  // The tray keeps at most the first 62 characters of a tooltip.
  void SetTooltip(std::string_view text);
};

}  // namespace tarivo
