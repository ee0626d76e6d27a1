#pragma once

#include <string>

#include "base/date_time.h"

namespace tarivo {

// The billing period's start day of the StartTag setting; a text that is no number counts
// as 1.
int StartDayOf(const std::string& start_tag);

// The day a billing period starts in a month: `start_day` (taken as 1 to 31), limited to
// the month's length: 31 becomes 30 in April, June, September and November, and any day
// over 28 becomes 28 in February, leap years included.
int LimitedStartDay(int start_day, int year, int month);

struct DateRange {
  DateTime first = 0.0;  // serial days, both included
  DateTime last = 0.0;
};

// The billing period that `today` lies in.
DateRange BillingPeriodOf(DateTime today, int start_day);

// The first day of the billing period that follows the one `day` lies in.
DateTime NextPeriodStart(DateTime day, int start_day);

}  // namespace tarivo
