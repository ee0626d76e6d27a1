#include "tariff/price_connection.h"

#include <gtest/gtest.h>

#include <string>

#include "base/number_format.h"
#include "replay/replay.h"

namespace tarivo {
namespace {

struct Connection {
  Zone zone = Zone::City;
  DateTime start = 0.0;
  int64_t duration_ms = 0;
  PriceOptions options;
  Allowance allowance;
};

std::string Describe(const Connection& c) {
  return FormatLongDate(c.start) + " " + FormatTime(c.start) + " " + std::to_string(c.duration_ms) +
         " ms, zone " + std::to_string(ZoneIndex(c.zone)) + ", CW " +
         std::to_string(c.options.city_weekend) + " CP " + std::to_string(c.options.city_plus) +
         " B " + std::to_string(c.options.buendelung) + " ISDN " + std::to_string(c.options.isdn) +
         ", allowance " + std::to_string(c.allowance.used) + "/" +
         std::to_string(c.allowance.units) + " from day " + std::to_string(c.allowance.start_day);
}

// The connection metered by the whole program on a scripted clock, and priced alone: the
// figures, the amount shown and every unit begun are the same.
void ExpectPricedAsMetered(const Connection& c) {
  ReplayRequest request;
  request.start = c.start;
  request.duration_ms = c.duration_ms;
  request.zone = c.zone;
  request.city_weekend = c.options.city_weekend;
  request.city_plus = c.options.city_plus;
  request.buendelung = c.options.buendelung;
  request.analog = !c.options.isdn;
  request.einheiten = std::to_string(c.allowance.units);
  request.city_plus_used = c.allowance.used;
  request.start_day = c.allowance.start_day;
  const ReplayResult metered = ReplayConnection(request);
  const ConnectionPrice priced =
      PriceConnection(c.zone, c.start, c.duration_ms, c.options, c.allowance, true);

  const std::string what = Describe(c);
  EXPECT_EQ(FormatAmount(priced.amount), metered.betrag) << what;
  EXPECT_EQ(priced.paid_units, metered.paid_units) << what;
  EXPECT_EQ(priced.cityplus_units, metered.cityplus_units) << what;
  EXPECT_EQ(priced.tenplus_units, metered.tenplus_units) << what;
  EXPECT_EQ(priced.tonline_minutes, metered.tonline_minutes) << what;
  EXPECT_EQ(priced.cityplus_used, metered.cityplus_used) << what;
  ASSERT_EQ(priced.steps.size(), metered.steps.size()) << what;
  for (size_t i = 0; i < priced.steps.size(); ++i) {
    const PricedStep& step = priced.steps[i];
    const UnitStep& shown = metered.steps[i];
    EXPECT_EQ(FormatTime(step.start), shown.zeit) << what << ", step " << i;
    EXPECT_EQ(step.letter, shown.tarif) << what << ", step " << i;
    EXPECT_EQ(step.seconds, shown.seconds) << what << ", step " << i;
    EXPECT_EQ(step.counted, shown.counted) << what << ", step " << i;
  }
}

class Random {
 public:
  explicit Random(uint32_t seed) : seed_(seed) {}
  int Below(int range) {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<int>((seed_ >> 8) % static_cast<uint32_t>(range));
  }
  bool Coin() { return Below(2) == 1; }

 private:
  uint32_t seed_;
};

// The days whose rules differ from an ordinary week: holidays, the days between the
// holidays, the Easter and Whitsun weekends, and the first day of a month (a new billing
// period for the allowance).
constexpr int kMarkedDays[][3] = {
    {1998, 12, 24}, {1998, 12, 27}, {1998, 12, 28}, {1998, 12, 31}, {1999, 1, 1},
    {1999, 4, 2},   {1999, 4, 3},   {1999, 4, 4},   {1999, 4, 5},   {1999, 5, 23},
    {1999, 5, 24},  {1999, 12, 29}, {1999, 6, 1},   {1999, 3, 15},  {2000, 1, 1},
};

Connection RandomConnection(Random& random) {
  Connection c;
  c.zone = static_cast<Zone>(random.Below(kZoneCount));
  int year = 1998 + random.Below(2);
  int month = 1 + random.Below(12);
  int day = 1 + random.Below(28);
  if (random.Below(3) == 0) {
    const int* marked = kMarkedDays[random.Below(std::size(kMarkedDays))];
    year = marked[0];
    month = marked[1];
    day = marked[2];
  }
  int hour = random.Below(24);
  int minute = random.Below(60);
  if (random.Below(5) == 0) {
    hour = 23;  // through midnight, or through the change of period at 21, 18, ...
    minute = 40 + random.Below(20);
  }
  c.start = *EncodeDateTime(year, month, day, hour, minute, random.Below(60));
  // Most calls are short; some last hours.
  const int64_t seconds = random.Below(5) == 0 ? random.Below(3 * 3600) : random.Below(1500);
  c.duration_ms = seconds * 1000 + random.Below(1000);
  c.options = {random.Coin(), random.Coin(), random.Coin(), random.Coin()};
  // A small allowance runs out within the call, a large one does not.
  c.allowance.units = random.Coin() ? 1 + random.Below(8) : 400;
  c.allowance.used = random.Below(c.allowance.units + 2);
  c.allowance.start_day = random.Coin() ? 1 : 1 + random.Below(31);
  return c;
}

TEST(PriceConnection, TwoThousandConnectionsArePricedAsTheMeterCountsThem) {
  Random random(20261221);
  for (int i = 0; i < 2000; ++i) {
    ExpectPricedAsMetered(RandomConnection(random));
    if (testing::Test::HasFailure())
      return;  // one connection's report says enough
  }
}

// The edges one by one: a call of no time, one ending on a unit's end, a day long (the
// minute count of T-Online passes 24 hours), the allowance's last unit in a bundled step,
// an allowance that begins afresh at midnight within the call.
TEST(PriceConnection, EdgesArePricedAsTheMeterCountsThem) {
  const DateTime wednesday = *EncodeDateTime(1999, 3, 17, 10, 0, 0);
  const DateTime before_period = *EncodeDateTime(1999, 3, 31, 23, 58, 0);
  const Connection cases[] = {
      {Zone::City, wednesday, 0, {}, {}},
      {Zone::TOnline, wednesday, 0, {}, {}},
      {Zone::City, wednesday, 90'000, {}, {}},
      {Zone::City, wednesday, 90'988, {}, {}},
      {Zone::Region200, wednesday, 25 * 3600 * 1000LL, {.isdn = true}, {}},
      {Zone::TOnline, wednesday, 25 * 3600 * 1000LL, {}, {}},
      {Zone::WU82, wednesday, 3600 * 1000, {.buendelung = true}, {}},
      {Zone::City, wednesday, 600'000, {.city_plus = true, .buendelung = true}, {5, 4, 1}},
      {Zone::City, before_period, 6 * 3600 * 1000 + 1800'000, {.city_plus = true}, {10, 10, 1}},
      {Zone::TOnline, before_period, 5 * 3600 * 1000 + 600'000, {.city_plus = true}, {10, 10, 1}},
  };
  for (const Connection& c : cases)
    ExpectPricedAsMetered(c);
}

// Half an hour of Regio and German Call on a Wednesday morning, counted by hand: a unit
// every 26 or 13 seconds, those begun after ten minutes at the 10Plus price of the line
// (0,085 DM on ISDN, 0,109 DM analog), the others at 0,121 DM.
TEST(PriceConnection, TenPlusUnitsAreChargedToThePfennig) {
  const struct {
    Zone zone;
    bool isdn;
    int32_t paid;
    int32_t ten_plus;
    const char* amount;
  } cases[] = {
      {Zone::Region200, true, 139, 92, "13,51"},   // 47 × 0,121 + 92 × 0,085
      {Zone::Region200, false, 139, 92, "15,72"},  // 47 × 0,121 + 92 × 0,109
      {Zone::Region50, true, 70, 46, "6,81"},      // 24 × 0,121 + 46 × 0,085
      {Zone::Region50, false, 70, 46, "7,92"},     // 24 × 0,121 + 46 × 0,109
  };
  const DateTime wednesday = *EncodeDateTime(1999, 3, 17, 10, 0, 0);
  for (const auto& c : cases) {
    ReplayRequest request;
    request.start = wednesday;
    request.duration_ms = 30 * 60 * 1000;
    request.zone = c.zone;
    request.analog = !c.isdn;
    const ReplayResult metered = ReplayConnection(request);
    EXPECT_EQ(metered.paid_units, c.paid) << c.amount;
    EXPECT_EQ(metered.tenplus_units, c.ten_plus) << c.amount;
    EXPECT_EQ(metered.betrag, c.amount);
    const ConnectionPrice priced =
        PriceConnection(c.zone, wednesday, request.duration_ms, {.isdn = c.isdn}, {});
    EXPECT_EQ(FormatAmount(priced.amount), c.amount);
  }
}

}  // namespace
}  // namespace tarivo
