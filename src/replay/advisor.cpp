#include "replay/advisor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "base/number_format.h"
#include "base/text.h"
#include "base/usable_cores.h"
#include "log/log_entry.h"
#include "log/log_table.h"
#include "meter/ruleset_catalog.h"
#include "meter/zone_selection.h"
#include "replay/replay.h"
#include "settings/settings.h"
#include "state/popup_menu.h"
#include "state/ruleset_state.h"
#include "tariff/billing_period.h"
#include "tariff/price_connection.h"
#include "tariff/ruleset_price.h"
#include "tariff/ruleset_volume.h"

namespace tarivo {
namespace {

int64_t Pfennigs(double dm) {
  return std::llround(dm * 100);
}

int32_t LinePfennigs(int64_t pfennigs) {
  return static_cast<int32_t>(std::clamp<int64_t>(pfennigs, INT32_MIN, INT32_MAX));
}

// One selected line as the advisor reads it: kept small, a year's log has a million.
struct LoggedCall {
  DateTime start = 0.0;
  // Amounts in pfennigs, at most 21 million DM a line (a larger one is taken as that).
  int32_t pfennigs = 0;  // as logged
  // A line metered by a ruleset of the request, priced again by it: its figures in every
  // variant, for the options change nothing of them; own_units -1 until then.
  int32_t own_pfennigs = 0;
  uint32_t duration_ms = 0;  // at most the longest replay, 999 hours
  int32_t period = 0;        // the serial day of the first day of its billing period
  int32_t units = 0;         // as logged
  int32_t own_units = -1;
  // The ruleset that metered it, from its tag in the log: its place + 1 in the tags read
  // (few distinct ones in any log), 0 for none.
  uint16_t ruleset_tag = 0;
  std::optional<Zone> zone;  // nullopt: no zone's line
  bool by_ruleset = false;   // priced again under a ruleset's row
  bool service = false;      // a service number's, charged by the call
};

// The distinct ruleset tags of the lines read, by their file names.
using RulesetTags = std::vector<std::string_view>;

uint16_t TagNumber(RulesetTags& tags, std::string_view file_name) {
  const auto known = std::find(tags.begin(), tags.end(), file_name);
  if (known != tags.end())
    return static_cast<uint16_t>(known - tags.begin() + 1);
  if (tags.size() >= UINT16_MAX)
    return 0;  // more rulesets than any log holds: the rest are priced as lines of none
  tags.push_back(file_name);
  return static_cast<uint16_t>(tags.size());
}

// The bytes the calls moved, received and sent together, as their lines keep them, by the
// call's place among the calls read: few or none in most logs, and a million calls are held
// at once, so they are kept apart from the calls.
class CallBytes {
 public:
  void Add(size_t call, int64_t bytes) { kept_.emplace_back(call, bytes); }
  // -1: the call's line keeps none.
  int64_t Of(size_t call) const {
    const auto found =
        std::lower_bound(kept_.begin(), kept_.end(), std::pair<size_t, int64_t>(call, -1));
    return found != kept_.end() && found->first == call ? found->second : -1;
  }

 private:
  std::vector<std::pair<size_t, int64_t>> kept_;  // in the calls' order
};

// `bytes` gets the bytes the call's line keeps, or stays as it is.
LoggedCall ReadCall(std::string_view line, int start_day, RulesetTags& tags,
                    std::optional<int64_t>* bytes) {
  const LogCells cells = ParseLogLine(line);
  LoggedCall call;
  call.units = static_cast<int32_t>(ParseWholeNumber(Trim(cells[kColUnits])).value_or(0));
  call.pfennigs = LinePfennigs(Pfennigs(ParseDecimal(cells[kColAmount]).value_or(0.0)));
  const auto date = ParseDate(cells[kColDate], 2000);
  const auto login = ParseTime(cells[kColLogin]);
  const auto duration = ParseDuration(cells[kColDuration]);
  if (date) {
    call.period = static_cast<int32_t>(DayNumber(BillingPeriodOf(*date, start_day).first));
  }
  if (!date || !login || !duration || ToMilliseconds(*duration) > kLongestReplayHours * 3600 * 1000)
    return call;  // a damaged or unfinished line, or one no connection can have made
  call.zone = ZoneOfLetter(Trim(cells[kColZone]));
  call.service = IsServiceZoneLetter(Trim(cells[kColZone]));
  // Calls charged by time: the time-of-day zones, T-Online, and those a ruleset metered.
  call.by_ruleset = (call.zone && !ZoneRowOf(*call.zone).IsService()) ||
                    Trim(cells[kColZone]) == kRulesetZoneLetter;
  // The whole name: the name cell is cut to its column's width.
  std::string_view name = LogLineName(line);
  if (const auto tag = ReadRulesetLogName(Trim(cells[kColZone]), name)) {
    call.ruleset_tag = TagNumber(tags, tag->file_name);
    name = tag->connection_name;
  }
  if (const std::optional<TrafficCounters> moved = ReadTrafficLogName(name).bytes)
    *bytes = moved->received + moved->sent;
  call.start = *date + *login;
  call.duration_ms = static_cast<uint32_t>(ToMilliseconds(*duration));
  return call;
}

struct Charge {
  int64_t units = 0;
  int64_t pfennigs = 0;
  int32_t used_after = 0;
};

// Charges one call anew under each option in turn; a charge under options that count for
// its zone alike, and the same allowance left, is not charged again. Made afresh for each
// call: nothing is kept of the calls before.
class Recharger {
 public:
  explicit Recharger(Allowance allowance) : allowance_(allowance) {}

  Charge ChargeOf(const LoggedCall& call, const TariffOptions& options, int32_t used) {
    const ZoneOptions& counts = ZoneRowOf(*call.zone).options;
    // The allowance is used only by calls of a zone with CityPlus, charged with it; for
    // every other charge it passes through.
    const bool uses_allowance = counts.city_plus && options.city_plus;
    // Only what matters for the zone tells two charges apart: ISDN only for its 10Plus price.
    const auto key =
        std::make_tuple(counts.city_weekend && options.city_weekend, uses_allowance,
                        counts.ten_plus && options.isdn, counts.buendelung && options.buendelung,
                        uses_allowance ? used : -1);
    for (const auto& [known, charge] : charged_) {
      if (known == key) {
        Charge again = charge;
        if (!uses_allowance)
          again.used_after = used;
        return again;
      }
    }
    Allowance allowance = allowance_;
    allowance.used = used;
    const ConnectionPrice price = PriceConnection(
        *call.zone, call.start, call.duration_ms,
        {options.city_weekend, options.city_plus, options.buendelung, options.isdn}, allowance);
    Charge charge;
    charge.units = price.paid_units + price.cityplus_units;
    // As the window shows the amount, in pfennigs.
    charge.pfennigs = Pfennigs(ParseDecimal(FormatAmount(price.amount)).value_or(0.0));
    charge.used_after = price.cityplus_used;
    charged_.emplace_back(key, charge);
    return charge;
  }

 private:
  Allowance allowance_;
  std::vector<std::pair<std::tuple<bool, bool, bool, bool, int32_t>, Charge>> charged_;
};

double FeesOf(const TariffOptions& options, const OptionFees& fees, int periods) {
  double month = 0;
  if (options.city_weekend)
    month += fees.city_weekend;
  if (options.city_plus)
    month += fees.city_plus;
  if (options.isdn)
    month += fees.isdn;
  if (options.buendelung)
    month += fees.buendelung;
  return month * periods;
}

}  // namespace

std::string DescribeOptions(const TariffOptions& options) {
  std::string text;
  const auto add = [&text](const char* part) {
    if (!text.empty())
      text += ", ";
    text += part;
  };
  if (options.city_weekend)
    add("CityWeekend");
  if (options.city_plus)
    add("CityPlus");
  if (options.buendelung)
    add("Kanalbündelung");
  if (text.empty())
    text = "keine Sondertarife";
  text += options.isdn ? ", ISDN" : ", analog";
  return text;
}

double AdviceChartScale(const std::vector<AdviceRow>& rows) {
  double largest = 0;
  double next = 0;
  for (const AdviceRow& row : rows) {
    if (row.total > largest) {
      next = largest;
      largest = row.total;
    } else if (row.total > next) {
      next = row.total;
    }
  }
  constexpr double kOutlier = 3.0;
  if (next > 0 && largest > kOutlier * next)
    return next * 1.5;
  return largest;
}

std::string DescribeEntries(const AdviceReport& report) {
  const auto counted = [](size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
  };
  std::string text = counted(report.entries, "Eintrag", "Einträge") + ": " +
                     std::to_string(report.replayed) + " nachgerechnet";
  std::vector<std::string> kept;
  if (report.kept_service > 0)
    kept.push_back(counted(report.kept_service, "Servicenummer", "Servicenummern"));
  if (report.kept_ruleset > 0)
    kept.push_back(counted(report.kept_ruleset, "Zeile einer nicht verglichenen Tarifdatei",
                           "Zeilen nicht verglichener Tarifdateien"));
  if (report.kept_damaged > 0)
    kept.push_back(counted(report.kept_damaged, "unvollständige oder beschädigte Zeile",
                           "unvollständige oder beschädigte Zeilen"));
  const auto joined = [](const std::vector<std::string>& parts) {
    std::string all;
    for (const std::string& part : parts)
      all += (all.empty() ? "" : ", ") + part;
    return all;
  };
  if (!kept.empty())
    text += "; mit dem protokollierten Betrag übernommen: " + joined(kept);
  if (report.without_bytes > 0) {
    text += "; " +
            counted(report.without_bytes, "Zeile ohne Datenmenge", "Zeilen ohne Datenmenge") +
            ": nach Datenvolumen nicht nachzurechnen, mit dem protokollierten Betrag übernommen";
  }
  std::vector<std::string> left_out;
  for (const auto& [currency, count] : report.left_out) {
    // A ruleset not known has its tag for a currency.
    if (currency.front() == '[')
      left_out.push_back(std::to_string(count) + " der Tarifdatei " +
                         currency.substr(1, currency.size() - 2) + " (Währung unbekannt)");
    else
      left_out.push_back(std::to_string(count) + " in " + currency);
  }
  if (!left_out.empty())
    text += "; nicht verglichen (andere Währung als " + report.currency + "): " + joined(left_out);
  return text + ".";
}

TariffOptions CurrentTariffOptions(const PopupMenu& menu, const Settings& settings) {
  TariffOptions options;
  options.city_weekend = menu.MnuCityWeekend.Checked;
  options.city_plus = menu.MnuCityPlus.Checked;
  options.buendelung = menu.MnuBuendelung.Checked;
  options.isdn = !settings.Analog;
  return options;
}

namespace {

// A fee as the settings keep it; a text that is no amount of DM, or a negative one, is none.
double FeeOf(const std::string& text) {
  const std::optional<double> fee = ParseDecimal(text);
  return fee && *fee > 0 ? *fee : 0.0;
}

}  // namespace

AdviceRequest AdviceRequestOf(const PopupMenu& menu, const Settings& settings,
                              const RulesetState& rulesets) {
  AdviceRequest request;
  request.current = CurrentTariffOptions(menu, settings);
  request.allowance = CityPlusAllowance(settings);
  request.start_day = StartDayOf(settings.StartTag);
  request.fees = {FeeOf(settings.GebuehrCityWeekend), FeeOf(settings.GebuehrCityPlus),
                  FeeOf(settings.GebuehrISDN), FeeOf(settings.GebuehrBuendelung)};
  request.rulesets = ComparedRulesets(menu, settings, rulesets);
  request.known_rulesets = rulesets.Offered;
  return request;
}

std::vector<std::shared_ptr<const Ruleset>> ComparedRulesets(const PopupMenu& menu,
                                                             const Settings& settings,
                                                             const RulesetState& rulesets) {
  std::vector<std::shared_ptr<const Ruleset>> compared;
  if (const auto& chosen = settings.VergleichTarifdateien) {
    for (const auto& ruleset : rulesets.Offered) {
      if (std::find(chosen->begin(), chosen->end(), ruleset->file_name) != chosen->end())
        compared.push_back(ruleset);
    }
    return compared;
  }
  // Not chosen yet: the one in use and those of its folder (a zone's: the top one).
  const std::shared_ptr<const Ruleset> in_use = MarkedRuleset(menu, rulesets);
  const std::string folder = in_use ? RulesetSubmenuOf(*in_use) : std::string();
  for (const auto& ruleset : rulesets.Offered) {
    if (RulesetSubmenuOf(*ruleset) == folder)
      compared.push_back(ruleset);
  }
  return compared;
}

void StoreOptionFees(Settings& settings, const OptionFees& fees) {
  settings.GebuehrCityWeekend = FormatAmount(fees.city_weekend);
  settings.GebuehrCityPlus = FormatAmount(fees.city_plus);
  settings.GebuehrISDN = FormatAmount(fees.isdn);
  settings.GebuehrBuendelung = FormatAmount(fees.buendelung);
}

namespace {

// The figures of one way of charging: units, pfennigs (summed exactly, in any order) and
// how many lines differ from their logged charge.
struct Tally {
  int64_t units = 0;
  int64_t pfennigs = 0;
  size_t differing = 0;
};

// Charges the calls [begin, end) of one billing period (the allowance begins afresh with
// it) under each of `options`.
std::vector<Tally> ChargePeriod(const std::vector<LoggedCall>& calls, size_t begin, size_t end,
                                const std::vector<TariffOptions>& options,
                                const Allowance& allowance) {
  std::vector<Tally> tallies(options.size());
  // The allowance each option has used so far in the period, call by call.
  std::vector<int32_t> used(options.size(), 0);
  for (size_t i = begin; i < end; ++i) {
    const LoggedCall& call = calls[i];
    const auto count = [&](Tally& tally, int64_t units, int64_t pfennigs) {
      tally.units += units;
      tally.pfennigs += pfennigs;
      if (units != call.units || pfennigs != call.pfennigs)
        ++tally.differing;
    };
    if (call.own_units >= 0) {
      for (Tally& tally : tallies)
        count(tally, call.own_units, call.own_pfennigs);
      continue;
    }
    if (!call.zone) {
      for (Tally& tally : tallies)
        count(tally, call.units, call.pfennigs);
      continue;
    }
    Recharger recharger(allowance);
    for (size_t o = 0; o < options.size(); ++o) {
      const Charge charge = recharger.ChargeOf(call, options[o], used[o]);
      used[o] = charge.used_after;
      count(tallies[o], charge.units, charge.pfennigs);
    }
  }
  return tallies;
}

// The calls' billing periods as runs of consecutive calls.
std::vector<std::pair<size_t, size_t>> PeriodRuns(const std::vector<LoggedCall>& calls) {
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (runs.empty() || calls[i].period != calls[runs.back().first].period)
      runs.emplace_back(i, i + 1);
    else
      runs.back().second = i + 1;
  }
  return runs;
}

// Charges every period on the cores the process may use; the periods are independent of
// each other.
std::vector<Tally> ChargeAll(const std::vector<LoggedCall>& calls,
                             const std::vector<TariffOptions>& options,
                             const Allowance& allowance) {
  const std::vector<std::pair<size_t, size_t>> runs = PeriodRuns(calls);
  std::vector<std::vector<Tally>> per_run(runs.size());
  RunInParallel(runs.size(), [&](size_t run) {
    per_run[run] = ChargePeriod(calls, runs[run].first, runs[run].second, options, allowance);
  });
  std::vector<Tally> total(options.size());
  for (const std::vector<Tally>& run : per_run) {
    for (size_t o = 0; o < options.size(); ++o) {
      total[o].units += run[o].units;
      total[o].pfennigs += run[o].pfennigs;
      total[o].differing += run[o].differing;
    }
  }
  return total;
}

// A call charged anew under a ruleset: by its time, and by its bytes where the ruleset
// prices the data (what its volume statements count goes on in `account` from call to
// call); nullopt for a call whose line keeps no bytes under such a ruleset.
std::optional<RulesetDataPrice> ChargeUnderRuleset(const LoggedCall& call, int64_t bytes,
                                                   const Ruleset& ruleset, VolumeAccount& account,
                                                   int start_day, RulesetDays& days) {
  if (!ruleset.PricesVolume()) {
    const RulesetPrice price =
        PriceRulesetConnection(ruleset, call.start, call.duration_ms, false, &days);
    return RulesetDataPrice{price.steps, price.amount};
  }
  if (bytes < 0)
    return std::nullopt;
  return PriceRulesetData(ruleset, call.start, call.duration_ms, bytes, account, start_day, &days);
}

// The calls charged under a ruleset: those charged by time anew, the others (and those a
// data tariff cannot price without their bytes) as logged.
Tally ChargeByRuleset(const std::vector<LoggedCall>& calls, const CallBytes& bytes,
                      const Ruleset& ruleset, int start_day) {
  RulesetDays days(ruleset);
  VolumeAccount account;
  Tally tally;
  for (size_t i = 0; i < calls.size(); ++i) {
    const LoggedCall& call = calls[i];
    const std::optional<RulesetDataPrice> price =
        call.by_ruleset ? ChargeUnderRuleset(call, bytes.Of(i), ruleset, account, start_day, days)
                        : std::nullopt;
    if (!price) {
      tally.units += call.units;
      tally.pfennigs += call.pfennigs;
      continue;
    }
    tally.units += price->units;
    tally.pfennigs += HundredthsOf(price->amount, ruleset.currency_digits);
  }
  return tally;
}

}  // namespace

namespace {

// The options charged: the current ones with their label, each switched with its label,
// then every combination, those with fewer options first, so that of equals the simpler is
// the cheapest.
struct OptionVariants {
  std::vector<TariffOptions> options;
  std::vector<const char*> labels;  // of the variants before the combinations
  size_t first_combination = 0;
};

OptionVariants VariantsOf(const TariffOptions& current) {
  OptionVariants variants;
  variants.options = {current};
  variants.labels = {"Aktuelle Einstellungen"};
  const std::tuple<bool TariffOptions::*, const char*, const char*> switches[] = {
      {&TariffOptions::city_weekend, "+CityWeekend", "ohne CityWeekend"},
      {&TariffOptions::city_plus, "+CityPlus", "ohne CityPlus"},
      {&TariffOptions::isdn, "ISDN", "Analog"},
      {&TariffOptions::buendelung, "+Kanalbündelung", "ohne Kanalbündelung"}};
  for (const auto& [option, on, off] : switches) {
    TariffOptions switched = current;
    switched.*option = !(switched.*option);
    variants.options.push_back(switched);
    variants.labels.push_back(switched.*option ? on : off);
  }
  variants.first_combination = variants.options.size();
  std::vector<unsigned> combinations;
  for (unsigned bits = 0; bits < 16; ++bits)
    combinations.push_back(bits);
  std::stable_sort(combinations.begin(), combinations.end(),
                   [](unsigned a, unsigned b) { return std::popcount(a) < std::popcount(b); });
  for (const unsigned bits : combinations) {
    variants.options.push_back(
        {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0});
  }
  return variants;
}

// The logged charges, and how many calls are charged anew and kept.
AdviceRow LoggedRow(const std::vector<LoggedCall>& calls, const AdviceRequest& request,
                    AdviceReport& report) {
  AdviceRow logged;
  logged.kind = AdviceRow::Kind::Logged;
  logged.label = "Wie protokolliert";
  logged.options = request.current;
  int64_t logged_pfennigs = 0;
  for (const LoggedCall& call : calls) {
    logged.units += call.units;
    logged_pfennigs += call.pfennigs;
    if (call.own_units >= 0 || (call.zone && !ZoneRowOf(*call.zone).IsService()))
      ++report.replayed;
    else if (call.service)
      ++report.kept_service;
    else if (call.by_ruleset)
      ++report.kept_ruleset;
    else
      ++report.kept_damaged;
  }
  report.kept = report.kept_service + report.kept_ruleset + report.kept_damaged;
  logged.currency = report.currency;
  logged.dm = static_cast<double>(logged_pfennigs) / 100;
  logged.fees = FeesOf(request.current, request.fees, report.periods);
  logged.total = logged.dm + logged.fees;
  return logged;
}

AdviceRow RulesetRow(const std::vector<LoggedCall>& calls, const CallBytes& bytes,
                     const Ruleset& ruleset, const std::string& logged_currency, int start_day) {
  const Tally tally = ChargeByRuleset(calls, bytes, ruleset, start_day);
  AdviceRow row;
  row.kind = AdviceRow::Kind::Ruleset;
  row.label = "Tarifdatei: " + ruleset.name;
  row.currency = ruleset.currency_symbol;
  row.comparable = row.currency == logged_currency;
  // Amounts of another currency than the logged ones are summed as they stand, and the row
  // says in which.
  if (ruleset.currency_symbol != "DM")
    row.label += " (in " + ruleset.currency_symbol + ")";
  row.ruleset = ruleset.file_name;
  row.units = tally.units;
  row.dm = static_cast<double>(tally.pfennigs) / 100;
  row.total = row.dm;
  return row;
}

// The ruleset of the request a line was metered by, or nullptr.
const Ruleset* OwnRuleset(const LoggedCall& call, const RulesetTags& tags,
                          const std::vector<std::shared_ptr<const Ruleset>>& rulesets) {
  if (call.ruleset_tag == 0)
    return nullptr;
  const std::string_view file_name = tags[call.ruleset_tag - 1];
  const auto own = std::find_if(rulesets.begin(), rulesets.end(), [&](const auto& ruleset) {
    return ruleset->file_name == file_name;
  });
  return own == rulesets.end() ? nullptr : own->get();
}

// Prices the lines a ruleset of the request metered by that ruleset, as the program would
// meter them now.
void PriceByOwnRulesets(std::vector<LoggedCall>& calls, const CallBytes& bytes,
                        const RulesetTags& tags,
                        const std::vector<std::shared_ptr<const Ruleset>>& rulesets,
                        int start_day) {
  // What each ruleset's rules say of a date, worked out once for all of its lines, and
  // what its volume statements count from line to line.
  std::map<const Ruleset*, RulesetDays> days;
  std::map<const Ruleset*, VolumeAccount> accounts;
  for (size_t i = 0; i < calls.size(); ++i) {
    LoggedCall& call = calls[i];
    const Ruleset* own = call.by_ruleset ? OwnRuleset(call, tags, rulesets) : nullptr;
    if (!own)
      continue;
    RulesetDays& own_days = days.try_emplace(own, *own).first->second;
    const std::optional<RulesetDataPrice> price =
        ChargeUnderRuleset(call, bytes.Of(i), *own, accounts[own], start_day, own_days);
    if (!price)
      continue;  // a data tariff's line without its bytes stays as logged
    call.own_units = static_cast<int32_t>(std::min<int64_t>(price->units, INT32_MAX));
    call.own_pfennigs = LinePfennigs(HundredthsOf(price->amount, own->currency_digits));
  }
}

// The currency of each ruleset tag's lines: that of the ruleset of its file, compared or
// known; a ruleset of neither has its tag for a currency, so that its lines are compared
// with none.
std::vector<std::string> TagCurrencies(const RulesetTags& tags, const AdviceRequest& request) {
  std::vector<std::string> currencies;
  for (const std::string_view file_name : tags) {
    std::string currency = "[" + std::string(file_name) + "]";
    for (const auto* rulesets : {&request.rulesets, &request.known_rulesets}) {
      const auto found = std::find_if(rulesets->begin(), rulesets->end(), [&](const auto& ruleset) {
        return ruleset->file_name == file_name;
      });
      if (found != rulesets->end()) {
        currency = (*found)->currency_symbol;
        break;
      }
    }
    currencies.push_back(std::move(currency));
  }
  return currencies;
}

// Keeps the calls of the logged currency, the one of the most lines (DM, the built-in
// tariffs', when it has as many as any other): amounts of two currencies are never added
// nor compared. The others are counted in the report, by currency.
void KeepLoggedCurrency(std::vector<LoggedCall>& calls,
                        const std::vector<std::string>& tag_currencies, AdviceReport& report) {
  const auto currency_of = [&](const LoggedCall& call) -> const std::string& {
    static const std::string kDm = "DM";
    return call.ruleset_tag == 0 ? kDm : tag_currencies[call.ruleset_tag - 1];
  };
  std::vector<std::pair<std::string, size_t>> counts = {{"DM", 0}};
  for (const LoggedCall& call : calls) {
    const std::string& currency = currency_of(call);
    auto count = std::find_if(counts.begin(), counts.end(),
                              [&](const auto& known) { return known.first == currency; });
    if (count == counts.end())
      count = counts.insert(counts.end(), {currency, 0});
    ++count->second;
  }
  const auto most =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  report.currency = most->first;
  for (const auto& [currency, count] : counts) {
    if (currency != report.currency && count > 0)
      report.left_out.emplace_back(currency, count);
  }
  if (report.left_out.empty())
    return;
  std::erase_if(calls,
                [&](const LoggedCall& call) { return currency_of(call) != report.currency; });
}

}  // namespace

AdviceReport AdviseTariffs(const LogTable& table, size_t first, size_t last,
                           const AdviceRequest& request) {
  AdviceReport report;
  std::vector<LoggedCall> calls;
  if (first > 0 && first <= last && first < table.RowCount())
    calls.reserve(std::min(last, table.RowCount() - 1) - first + 1);
  RulesetTags tags;
  CallBytes bytes;
  std::set<int32_t> periods;
  for (size_t row = first; row <= last && row < table.RowCount() && row > 0; ++row) {
    std::optional<int64_t> moved;
    calls.push_back(ReadCall(table.Line(row), request.start_day, tags, &moved));
    if (moved)
      bytes.Add(calls.size() - 1, *moved);
  }
  report.entries = calls.size();
  KeepLoggedCurrency(calls, TagCurrencies(tags, request), report);
  for (const LoggedCall& call : calls) {
    if (call.period > 0)
      periods.insert(call.period);
  }
  report.periods = static_cast<int>(periods.size());
  PriceByOwnRulesets(calls, bytes, tags, request.rulesets, request.start_day);
  // Lines a data tariff asked for cannot price, for their lines keep no bytes.
  if (std::any_of(request.rulesets.begin(), request.rulesets.end(),
                  [](const auto& ruleset) { return ruleset->PricesVolume(); })) {
    for (size_t i = 0; i < calls.size(); ++i)
      report.without_bytes += calls[i].by_ruleset && bytes.Of(i) < 0 ? 1 : 0;
  }

  const OptionVariants variants = VariantsOf(request.current);
  const std::vector<Tally> tallies =
      ChargeAll(calls, variants.options, {request.allowance, 0, request.start_day});
  const auto row_of = [&](size_t o, std::string label) {
    AdviceRow row;
    row.label = std::move(label);
    row.options = variants.options[o];
    row.units = tallies[o].units;
    row.dm = static_cast<double>(tallies[o].pfennigs) / 100;
    row.fees = FeesOf(variants.options[o], request.fees, report.periods);
    row.total = row.dm + row.fees;
    row.currency = report.currency;
    return row;
  };

  const AdviceRow logged = LoggedRow(calls, request, report);
  report.rows.push_back(logged);
  report.differing = tallies[0].differing;
  for (size_t o = 0; o < variants.first_combination; ++o)
    report.rows.push_back(row_of(o, variants.labels[o]));
  // One ruleset's row on each core the process may use.
  std::vector<AdviceRow> ruleset_rows(request.rulesets.size());
  RunInParallel(request.rulesets.size(), [&](size_t r) {
    ruleset_rows[r] =
        RulesetRow(calls, bytes, *request.rulesets[r], report.currency, request.start_day);
  });
  for (const AdviceRow& row : ruleset_rows) {
    if (row.comparable)
      report.rows.push_back(row);
  }

  // The cheapest of the combinations; a ruleset only when it is cheaper than every one.
  size_t cheapest = variants.first_combination;
  for (size_t o = variants.first_combination; o < variants.options.size(); ++o) {
    if (Pfennigs(row_of(o, "").total) < Pfennigs(row_of(cheapest, "").total))
      cheapest = o;
  }
  AdviceRow cheapest_row =
      row_of(cheapest, "Günstigste: " + DescribeOptions(variants.options[cheapest]));
  for (const AdviceRow& row : ruleset_rows) {
    if (row.comparable && Pfennigs(row.total) < Pfennigs(cheapest_row.total)) {
      cheapest_row = row;
      cheapest_row.label = "Günstigste: " + row.label;
    }
  }
  cheapest_row.kind = AdviceRow::Kind::Cheapest;
  report.rows.push_back(cheapest_row);
  for (AdviceRow& row : report.rows)
    row.difference = row.total - logged.total;
  // Rows of another currency, apart: a difference to amounts in DM would mean nothing.
  for (const AdviceRow& row : ruleset_rows) {
    if (!row.comparable)
      report.rows.push_back(row);
  }
  return report;
}

}  // namespace tarivo
