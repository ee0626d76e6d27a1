/*
 * Runs the automatic hang-up as a countdown in minutes, keeping the menu item's mark and caption
 * in step with the timer flag.
 */
#include "dial/auto_hang_up.h"

#include "base/number_format.h"
#include "dial/hang_up.h"
#include "platform/dialogs.h"
#include "state/dial_state.h"
#include "state/popup_menu.h"

namespace tarivo {
namespace {

std::string CaptionWith(int minutes) {
  return std::string(kAutoHangCaption) + " (" + std::to_string(minutes) + ")";
}

}  // namespace

void MnuAutoHangClick(PopupMenu& menu, DialState& dial, const Services& services) {
  MenuItemState& item = menu.MnuAutoHang;
  item.Checked = !item.Checked;
  if (item.Checked) {
    // Holds the last answer, so that after a refused one the prompt opens again with what was
    // typed.
    std::string text;
    while (true) {
      const std::optional<std::string> answer = services.dialogs.AskMinutes(text);
      if (!answer) {
        item.Checked = false;
        break;
      }
      text = *answer;
      // Zero or fewer minutes would never count down to a hang-up: asked again, saying why.
      const std::optional<int> minutes = ParseWholeNumber(text);
      if (minutes && *minutes >= 1) {
        dial.HangUpMinutes = *minutes;
        item.Caption = CaptionWith(*minutes);
        break;
      }
      services.dialogs.ShowMessage(MessageKind::Error, kAutoHangMinutesMessage);
    }
  }
  if (!item.Checked)
    item.Caption = kAutoHangCaption;
  // Set once for all ways out: a valid answer leaves the item marked, while Cancel and a second
  // click leave it unmarked.
  dial.TmrHangUpEnabled = item.Checked;
}

void TmrHangUpTimer(PopupMenu& menu, DialState& dial, const Services& services) {
  // Starting from 2, the first tick shows "(1)" and the second hangs up.
  dial.HangUpMinutes -= 1;
  if (dial.HangUpMinutes != 0) {
    menu.MnuAutoHang.Caption = CaptionWith(dial.HangUpMinutes);
    return;
  }
  dial.TmrHangUpEnabled = false;
  menu.MnuAutoHang.Checked = false;
  menu.MnuAutoHang.Caption = kAutoHangCaption;
  HangUpAll(dial, services);
}

// Only stops the countdown and hides the item; it does not hang up.
void ResetAutoHang(PopupMenu& menu, DialState& dial) {
  MenuItemState& item = menu.MnuAutoHang;
  item.Visible = false;
  item.Checked = false;
  item.Caption = kAutoHangCaption;
  dial.TmrHangUpEnabled = false;
}

}  // namespace tarivo
