#pragma once

#include <string>

namespace tarivo {

enum class MeterSignal { UnitEnd, Amount, OnlineTime };

// One begun charge unit, as a replay lists it.
struct UnitStep {
  std::string zeit;   // online time shown when the unit began
  std::string tarif;  // the tariff letter of the unit
  float seconds = 0;  // its length
  int counted = 0;    // units it added to the paid and CityPlus units together
};

// Watches the meter without changing it: for replays and tests. Does nothing by default.
class MeterEvents {
 public:
  virtual ~MeterEvents() = default;
  virtual void UnitBegun(const UnitStep& /*step*/) {}
  // Whether UnitBegun is wanted for every unit: without it the meter may count the steps
  // of a tariff at one rate together.
  virtual bool WantsUnits() const { return true; }
  virtual void SignalGiven(MeterSignal /*signal*/, const std::string& /*zeit*/) {}
};

}  // namespace tarivo
