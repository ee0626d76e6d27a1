#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "state/line_traffic.h"
#include "tariff/ruleset_price.h"
#include "tariff/ruleset_volume.h"
#include "tariff/zone.h"

namespace tarivo {

// The connection being metered; one record for the whole run.
struct MeterState {
  bool Running = false;
  bool Manual = false;  // started by hand, not by the connection watcher
  // The local date-time metering began (for a start by the watcher set back by the lead
  // time); the log's date and login time come from it.
  DateTime StartTime = 0.0;
  // The same moment on the clock's steady scale; online time is measured from here, so a
  // change of the local time during a connection does not change its online time.
  DateTime StartSteady = 0.0;
  DateTime Elapsed = 0.0;     // online time, days
  DateTime UnitEnd = 0.0;     // the Elapsed at which the current unit ends
  DateTime UnitLength = 0.0;  // length of the unit that began last
  Zone ActiveZone = Zone::City;
  // The tariff of a ruleset file metered instead of ActiveZone, and its steps; none for a
  // zone of the built-in tables.
  std::shared_ptr<const Ruleset> ActiveRuleset;
  std::optional<RulesetMeter> RulesetSteps;
  // The blocks of data and the day rates of a ruleset that prices them.
  std::optional<RulesetVolumeMeter> RulesetVolume;
  // What the volume statements of each ruleset have counted over the connections, by the
  // ruleset's file: the billing period's included bytes used and the day rate paid.
  std::map<std::string, VolumeAccount> VolumeAccounts;
  // The dial-up connection metered; 0 for a meter started by hand.
  int64_t LineHandle = 0;
  // Its line's counters when it came up, where the system tells them, else when the
  // watcher first saw it (dialing, as a rule): the bytes of a connection are the line's
  // from the moment it is up, also those moved before the meter's first count. Taken by
  // the meter's start.
  std::optional<TrafficCounters> LineCountersAtUp;
  // A line whose metering was stopped because its amount could no longer be held: not
  // metered again while it stays up.
  std::optional<int64_t> StoppedLine;
  // The bytes the connection has moved, and how fast.
  LineTraffic Traffic;
  Throughput Rate;
  int UnitsPerStep = 1;       // 2 with ISDN channel bundling
  int32_t PaidUnits = 0;      // billed at a price, 10Plus units included
  int32_t CityPlusUnits = 0;  // taken from the CityPlus allowance
  int32_t TenPlusUnits = 0;   // the part of PaidUnits at the 10Plus price
  int32_t TOnlineMinutes = 0;
  int32_t CityPlusUsed = 0;  // allowance used this billing period, over all connections
  bool AmountSignalled = false;
  bool SavedCityPlus = false;  // the CityPlus mark when metering began
  std::string ConnectionName;
  std::string LastConnectionName;
  std::string LogFileName;  // full path of the log file in use

  // The units and the amount of a connection metered by ActiveRuleset so far: its steps,
  // and its data's blocks and days where the ruleset prices them (the amount then at
  // least the ruleset's minimum cost).
  int64_t RulesetUnits() const {
    return RulesetSteps->Steps() + (RulesetVolume ? RulesetVolume->Blocks() : 0);
  }
  RulesetCost RulesetAmount() const {
    if (!RulesetVolume)
      return RulesetSteps->Amount();
    return RulesetTotal(*ActiveRuleset, RulesetSteps->Paid(), RulesetVolume->Paid());
  }
};

}  // namespace tarivo
