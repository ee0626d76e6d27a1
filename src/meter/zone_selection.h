#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tariff/ruleset.h"
#include "tariff/zone.h"

namespace tarivo {

struct MeterState;
struct MeterDisplay;
struct PopupMenu;
struct RulesetState;
struct Settings;

// Settles the zone of the connection that begins to be metered: the zone or ruleset marked
// in `menu`, unless the metered phonebook entry has a zone of its own (which may also
// switch CityPlus on for this connection). Shows the zone letter and hint in LblZone and
// the currency beside the amount.
void ShowZoneLetter(MeterState& meter, MeterDisplay& display, PopupMenu& menu,
                    const Settings& settings, const RulesetState& rulesets);

// A click on one of the eleven zone items: marks it alone (no ruleset), and marks the
// service-number submenu exactly when none of the three time-of-day zones is marked.
void MnuCityZoneClick(PopupMenu& menu, MeterDisplay& display, Zone clicked);
// A click on an item of "Weitere Tarife": marks that ruleset alone, and no zone.
void MnuRulesetClick(PopupMenu& menu, MeterDisplay& display, const RulesetState& rulesets,
                     size_t index);

enum class SpecialTariff { CityWeekend, CityPlus, Buendelung };
// A click on a special-tariff item: flips its mark; the parent item is marked exactly when
// at least one of the three is.
void ToggleSpecialTariff(PopupMenu& menu, SpecialTariff clicked);

// A double click on the letter area: switches between tariff letter and zone letter.
void SwitchTariffAndZoneLetters(MeterDisplay& display);

// The zone whose item is marked (the last marked one in zone order); City Call when a
// ruleset is marked.
Zone MarkedZone(const PopupMenu& menu);
// The index in `rulesets.Offered` of the ruleset whose item is marked; none when a zone is.
std::optional<size_t> MarkedRulesetIndex(const PopupMenu& menu, const RulesetState& rulesets);
// The ruleset whose item is marked; null when a zone is.
std::shared_ptr<const Ruleset> MarkedRuleset(const PopupMenu& menu, const RulesetState& rulesets);
// The text the settings file stores for the zone in use: the zone's stored text, or the
// file name of the marked ruleset ("citycall.rst").
std::string MarkedZoneText(const PopupMenu& menu, const RulesetState& rulesets);
// Marks the zone or ruleset a stored text names; false (and City Call marked) when it names
// a ruleset file that is not offered.
bool MarkZoneText(PopupMenu& menu, MeterDisplay& display, const RulesetState& rulesets,
                  std::string_view text);

}  // namespace tarivo
