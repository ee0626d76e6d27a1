#pragma once

#include <string>
#include <utility>

namespace tarivo {

enum class TextColor { WindowText, Red };

struct LabelState {
  LabelState() = default;
  explicit LabelState(std::string caption, std::string hint = {}, bool visible = true)
      : Caption(std::move(caption)), Hint(std::move(hint)), Visible(visible) {}

  std::string Caption;
  std::string Hint;
  TextColor Color = TextColor::WindowText;
  bool Visible = true;

  bool operator==(const LabelState&) const = default;
};

// The texts of the main window, one field per label. The logic writes them and reads some
// back: a red LblTarivo marks a connection that was present, and the log writer takes its
// figures from here.
struct MeterDisplay {
  LabelState LblBetrag{"0,00", "Kosten"};
  LabelState LblEinheiten{"0", "Gebühreneinheiten"};
  LabelState LblZeit{"00:00:00", "Onlinezeit"};
  LabelState LblCountDown{"0:00", "Zeit bis zum Ende der Gebühreneinheit"};
  LabelState LblTarif;
  LabelState LblTarif2{"Tarif"};
  LabelState LblZone{"", "", false};
  LabelState LblZone2{"Zone", "", false};
  LabelState LblTarivo{"Tarivo Pro"};
  // The currency beside the amount: "DM", or the symbol of the ruleset metered.
  LabelState Label1{"DM"};
  // Whether the amount shown is a connection's, running or ended: its currency stays beside
  // it until the next connection, whatever tariff is chosen meanwhile. Until the first
  // connection the amount is the chosen tariff's nothing, in its currency and digits.
  bool AmountMetered = false;
};

}  // namespace tarivo
