#pragma once

#include <cstdint>
#include <vector>

#include "tariff/ruleset.h"
#include "tariff/ruleset_price.h"

namespace tarivo {

// What a ruleset's volume statements count across the connections under it: the bytes of
// the billing period's allowance used, the day that count belongs to, and the last day
// whose day rate is paid.
struct VolumeAccount {
  int64_t included_used = 0;
  int64_t count_day = 0;  // serial day; 0: nothing counted yet
  int64_t paid_day = -1;  // serial day; -1: none paid yet
  bool operator==(const VolumeAccount&) const = default;
};

// Blocks of data begun at one moment, one after the other, at one price.
struct VolumeBlock {
  int64_t start_ms = 0;    // connection time at which their first byte was moved
  int64_t first_byte = 0;  // of the first, of the connection's bytes, counted from 1
  RulesetVolume volume;    // the price and size of each
  int line = 0;            // the line of the volume rule that priced them
  int64_t count = 1;
};

// Charges the data a connection moves under a ruleset: a block is paid when its first byte
// is moved, at the volume rule that counts at that moment, and the next begins with the
// byte after the block's bytes; the billing period's included bytes come first and pay
// nothing; the day rate is paid at the first moment of each calendar day the connection is
// online that the account has not paid. Bytes moved while no volume rule counts are free
// and begin no block.
class RulesetVolumeMeter {
 public:
  // The connection begins at the local moment `start_ms`; billing periods begin on
  // `start_day` of the month. `ruleset` must outlive the meter.
  RulesetVolumeMeter(const Ruleset& ruleset, int64_t start_ms, const VolumeAccount& account,
                     int start_day);

  // At connection time `elapsed_ms` the connection has moved `bytes` in all, received and
  // sent together (never fewer than before). Returns the blocks begun and appends them to
  // `begun` when given, as one run (however many they are).
  int64_t Move(int64_t elapsed_ms, int64_t bytes, std::vector<VolumeBlock>* begun = nullptr);

  int64_t Blocks() const { return blocks_; }
  int64_t DaysPaid() const { return days_paid_; }
  // The blocks' and the days' cost so far.
  RulesetCost Paid() const { return paid_; }
  // The account with this connection's bytes and days in it.
  const VolumeAccount& account() const { return account_; }
  // The bytes up to which a Move pays no further block now: the block begun last and the
  // billing period's included bytes left.
  int64_t FreeUpTo() const;

 private:
  void PayDays(int64_t local_ms);
  void FollowBillingPeriodAt(int64_t local_ms);

  const Ruleset* ruleset_;
  int64_t start_ms_;
  int start_day_;
  VolumeAccount account_;
  int64_t moved_ = 0;      // bytes accounted for
  int64_t block_end_ = 0;  // the last byte of the block begun last
  int64_t blocks_ = 0;
  int64_t days_paid_ = 0;
  RulesetCost paid_;
};

// The bytes of `total` moved by the connection time `elapsed_ms` of a connection of
// `duration_ms` that moves them evenly: rounded down, all of them at its end.
int64_t BytesMovedBy(int64_t total, int64_t elapsed_ms, int64_t duration_ms);

// The charge of a connection under a ruleset that moves `bytes` (received and sent
// together), spread evenly over its duration as the window sees them: at its ticks, every
// `tick_ms` while before the end and once at the end, the bytes moved by then rounded
// down. `account` is what the ruleset's volume statements counted before the connection,
// and gets this one's; periods begin on `start_day`.
struct RulesetDataPrice {
  int64_t units = 0;  // the time steps and the blocks
  RulesetCost amount;
};
RulesetDataPrice PriceRulesetData(const Ruleset& ruleset, DateTime start, int64_t duration_ms,
                                  int64_t bytes, VolumeAccount& account, int start_day,
                                  RulesetDays* days = nullptr, int tick_ms = 988);

// A ruleset connection's amount: the time steps (with the per connection cost) and the
// data's blocks and days, or the minimum cost when that is more.
RulesetCost RulesetTotal(const Ruleset& ruleset, RulesetCost time_paid, RulesetCost volume_paid);

}  // namespace tarivo
