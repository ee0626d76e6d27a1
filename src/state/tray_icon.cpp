/*
 * Cuts the tray tooltip to its character limit before storing it.
 */
#include "state/tray_icon.h"

#include "base/text.h"

namespace tarivo {

void TrayIcon::SetTooltip(std::string_view text) {
  Tooltip = std::string(TruncateCharacters(text, kMaxTooltipCharacters));
}

}  // namespace tarivo
