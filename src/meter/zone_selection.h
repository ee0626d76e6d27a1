#pragma once

#include "tariff/zone.h"

namespace tarivo {

struct CoreState;

// Settles the zone of the connection that begins to be metered: the zone marked in the
// menu, unless the metered phonebook entry has a zone of its own (which may also switch
// CityPlus on for this connection). Shows the zone letter and hint in LblZone.
void ShowZoneLetter(CoreState& state);

// A click on one of the eleven zone items: marks it alone, and marks the service-number
// submenu exactly when none of the three time-of-day zones is marked.
void MnuCityZoneClick(CoreState& state, Zone clicked);

enum class SpecialTariff { CityWeekend, CityPlus, Buendelung };
// A click on a special-tariff item: flips its mark; the parent item is marked exactly when
// at least one of the three is.
void ToggleSpecialTariff(CoreState& state, SpecialTariff clicked);

// A double click on the letter area: switches between tariff letter and zone letter.
void SwitchTariffAndZoneLetters(CoreState& state);

// The zone whose item is marked (the last marked one in zone order).
Zone MarkedZone(const CoreState& state);

}  // namespace tarivo
