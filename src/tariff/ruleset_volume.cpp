#include "tariff/ruleset_volume.h"

#include <algorithm>

#include "base/date_time.h"
#include "tariff/charge_rules.h"

namespace tarivo {
namespace {

// Rounds down, as plain division would put times before day 0 into it: -1 ms belongs to day -1.
int64_t DayOf(int64_t local_ms) {
  const int64_t day = local_ms / kMillisecondsPerDay;
  return local_ms % kMillisecondsPerDay < 0 ? day - 1 : day;
}

}  // namespace

// Keeps a pointer to the ruleset, which must outlive the meter, but works on its own copy of the
// account.
RulesetVolumeMeter::RulesetVolumeMeter(const Ruleset& ruleset, int64_t start_ms,
                                       const VolumeAccount& account, int start_day)
    : ruleset_(&ruleset), start_ms_(start_ms), start_day_(start_day), account_(account) {}

int64_t RulesetVolumeMeter::Move(int64_t elapsed_ms, int64_t bytes,
                                 std::vector<VolumeBlock>* begun) {
  const int64_t local_ms = start_ms_ + elapsed_ms;
  // The days on which the connection was online before this moment, as steps begin before
  // it: one that ends at midnight exactly is not online on the new day. Its first moment
  // pays its first day.
  PayDays(elapsed_ms > 0 ? local_ms - 1 : local_ms);
  FollowBillingPeriodAt(local_ms);
  if (bytes <= moved_)
    return 0;
  // The rest of the block begun last is paid.
  moved_ = std::min(bytes, std::max(moved_, block_end_));
  if (moved_ == bytes)
    return 0;
  const std::optional<RulesetVolumeChoice> price = RulesetVolumeAt(*ruleset_, local_ms, elapsed_ms);
  if (!price) {
    // Free while no volume rule counts, and not taken from the allowance either.
    moved_ = block_end_ = bytes;
    return 0;
  }
  // The allowance's bytes are free.
  const int64_t left = std::max<int64_t>(0, ruleset_->volume_included - account_.included_used);
  const int64_t included = std::min(bytes - moved_, left);
  account_.included_used += included;
  moved_ += included;
  block_end_ = std::max(block_end_, moved_);
  if (moved_ == bytes)
    return 0;
  // Every block whose first byte is among the bytes moved now: one price, that of now.
  const int64_t size = price->volume.bytes;
  const int64_t count = (bytes - moved_ + size - 1) / size;
  if (begun)
    begun->push_back({elapsed_ms, moved_ + 1, price->volume, price->line, count});
  blocks_ += count;
  paid_ += price->volume.cost.Times(count);
  block_end_ = moved_ + count * size;
  moved_ = bytes;
  return count;
}

void RulesetVolumeMeter::PayDays(int64_t local_ms) {
  const int64_t today = DayOf(local_ms);
  // A day already paid by an earlier connection on this account is not charged again.
  const int64_t first_unpaid = std::max(account_.paid_day + 1, DayOf(start_ms_));
  if (today < first_unpaid)
    return;
  const int64_t days = today - first_unpaid + 1;
  days_paid_ += days;
  paid_ += ruleset_->per_day.Times(days);
  account_.paid_day = today;
}

void RulesetVolumeMeter::FollowBillingPeriodAt(int64_t local_ms) {
  auto count_day = static_cast<DateTime>(account_.count_day);
  const DateTime now = static_cast<double>(local_ms) / kMillisecondsPerDay;
  if (FollowBillingPeriod(count_day, now, start_day_))
    account_.included_used = 0;
  account_.count_day = static_cast<int64_t>(count_day);
}

int64_t RulesetVolumeMeter::FreeUpTo() const {
  const int64_t left = std::max<int64_t>(0, ruleset_->volume_included - account_.included_used);
  return std::max(moved_, block_end_) + left;
}

// Spreads the bytes evenly over the duration, rounding down; the 128-bit product cannot overflow.
int64_t BytesMovedBy(int64_t total, int64_t elapsed_ms, int64_t duration_ms) {
  if (duration_ms <= 0 || elapsed_ms >= duration_ms)
    return total;
  return static_cast<int64_t>(static_cast<__int128>(total) * elapsed_ms / duration_ms);
}

RulesetDataPrice PriceRulesetData(const Ruleset& ruleset, DateTime start, int64_t duration_ms,
                                  int64_t bytes, VolumeAccount& account, int start_day,
                                  RulesetDays* days, int tick_ms) {
  const RulesetPrice time = PriceRulesetConnection(ruleset, start, duration_ms, false, days);
  const int64_t start_ms = ToMilliseconds(start) / 1000 * 1000;
  RulesetVolumeMeter volume(ruleset, start_ms, account, start_day);
  volume.Move(0, 0);
  // Only the ticks that can charge anything are visited: the first whose bytes pass what
  // is free, and the first of each new day (its day rate, a new billing period).
  const int64_t last_tick = duration_ms > 0 ? (duration_ms - 1) / tick_ms : 0;
  for (int64_t tick = 1; tick <= last_tick;) {
    const int64_t free_up_to = volume.FreeUpTo();
    int64_t block_tick = last_tick + 1;
    if (free_up_to < bytes && bytes > 0) {
      // The least tick k with bytes × k × tick_ms / duration_ms ≥ free_up_to + 1.
      const __int128 wanted = static_cast<__int128>(free_up_to + 1) * duration_ms;
      const __int128 per_tick = static_cast<__int128>(bytes) * tick_ms;
      block_tick = static_cast<int64_t>((wanted + per_tick - 1) / per_tick);
    }
    // The first tick after the next midnight pays the new day: one at midnight exactly
    // has not been online on it yet.
    const int64_t last_moment = start_ms + std::max<int64_t>((tick - 1) * tick_ms - 1, 0);
    const int64_t next_midnight = (DayOf(last_moment) + 1) * kMillisecondsPerDay - start_ms;
    const int64_t midnight_tick = next_midnight / tick_ms + 1;
    const int64_t next = std::max(tick, std::min(block_tick, midnight_tick));
    if (next > last_tick)
      break;
    volume.Move(next * tick_ms, BytesMovedBy(bytes, next * tick_ms, duration_ms));
    tick = next + 1;
  }
  volume.Move(duration_ms, bytes);
  account = volume.account();
  return {time.steps + volume.Blocks(), RulesetTotal(ruleset, time.paid, volume.Paid())};
}

// The minimum applies to the sum, not to time and volume separately.
RulesetCost RulesetTotal(const Ruleset& ruleset, RulesetCost time_paid, RulesetCost volume_paid) {
  const RulesetCost paid = time_paid + volume_paid;
  return paid < ruleset.minimum_costs ? ruleset.minimum_costs : paid;
}

}  // namespace tarivo
