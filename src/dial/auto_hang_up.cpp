#include "dial/auto_hang_up.h"

#include "base/number_format.h"
#include "dial/hang_up.h"
#include "platform/dialogs.h"
#include "state/core_state.h"

namespace tarivo {
namespace {

std::string CaptionWith(int minutes) {
  return std::string(kAutoHangCaption) + " (" + std::to_string(minutes) + ")";
}

}  // namespace

void MnuAutoHangClick(CoreState& state, const Services& services) {
  MenuItemState& item = state.Menu.MnuAutoHang;
  item.Checked = !item.Checked;
  if (item.Checked) {
    std::string text;
    while (true) {
      const std::optional<std::string> answer = services.dialogs.AskMinutes(text);
      if (!answer) {
        item.Checked = false;
        break;
      }
      text = *answer;
      // Zero or fewer minutes would never count down to a hang-up: asked again.
      const std::optional<int> minutes = ParseWholeNumber(text);
      if (minutes && *minutes >= 1) {
        state.Dial.HangUpMinutes = *minutes;
        item.Caption = CaptionWith(*minutes);
        break;
      }
    }
  }
  if (!item.Checked)
    item.Caption = kAutoHangCaption;
  state.Dial.TmrHangUpEnabled = item.Checked;
}

void TmrHangUpTimer(CoreState& state, const Services& services) {
  DialState& dial = state.Dial;
  dial.HangUpMinutes -= 1;
  if (dial.HangUpMinutes != 0) {
    state.Menu.MnuAutoHang.Caption = CaptionWith(dial.HangUpMinutes);
    return;
  }
  dial.TmrHangUpEnabled = false;
  state.Menu.MnuAutoHang.Checked = false;
  state.Menu.MnuAutoHang.Caption = kAutoHangCaption;
  HangUpAll(state, services);
}

void ResetAutoHang(CoreState& state) {
  MenuItemState& item = state.Menu.MnuAutoHang;
  item.Visible = false;
  item.Checked = false;
  item.Caption = kAutoHangCaption;
  state.Dial.TmrHangUpEnabled = false;
}

}  // namespace tarivo
