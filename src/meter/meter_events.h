#pragma once

#include <cstdint>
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

// One charge of a data tariff begun, as a replay lists it beside the units: a block of
// data at its first byte, or a day's rate.
struct DataCharge {
  enum class Kind { Block, Day };
  Kind kind = Kind::Block;
  std::string zeit;        // online time shown when it was charged
  int64_t first_byte = 0;  // a block's first byte of the connection's bytes, from 1
  int64_t bytes = 0;       // a block's size
  int64_t count = 1;       // blocks begun at once, one after the other
  std::string price;       // of one: "0,09"
};

// Watches the meter without changing it: for replays and tests. Does nothing by default.
class MeterEvents {
 public:
  virtual ~MeterEvents() = default;
  virtual void UnitBegun(const UnitStep& /*step*/) {}
  // Called, as UnitBegun, only when WantsUnits.
  virtual void DataCharged(const DataCharge& /*charge*/) {}
  // Whether UnitBegun is wanted for every unit: without it the meter may count the steps
  // of a tariff at one rate together.
  virtual bool WantsUnits() const { return true; }
  virtual void SignalGiven(MeterSignal /*signal*/, const std::string& /*zeit*/) {}
};

}  // namespace tarivo
