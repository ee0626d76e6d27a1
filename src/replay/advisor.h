#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tariff/ruleset.h"

namespace tarivo {

class LogTable;
struct PopupMenu;
struct RulesetState;
struct Settings;

// The options whose worth the advisor weighs.
struct TariffOptions {
  bool city_weekend = false;
  bool city_plus = false;
  bool isdn = false;  // false: analog, with its own 10Plus price
  bool buendelung = false;
  bool operator==(const TariffOptions&) const = default;
};

// What the user pays a month for an option, in DM (the tariffs know no fees: the user says).
struct OptionFees {
  double city_weekend = 0;
  double city_plus = 0;
  double isdn = 0;
  double buendelung = 0;
};

struct AdviceRequest {
  TariffOptions current;  // the program's settings now
  int allowance = 400;    // CityPlus units per billing period
  int start_day = 1;      // the billing period's first day of the month
  OptionFees fees;
  // Tariffs of ruleset files to compare too, one row each.
  std::vector<std::shared_ptr<const Ruleset>> rulesets;
  // Every ruleset the program knows (those compared need not be here): they name the
  // currency of the lines they metered.
  std::vector<std::shared_ptr<const Ruleset>> known_rulesets;
};

// One way the selected connections could have been charged.
struct AdviceRow {
  // What the row is: the logged charges, a variant of the options, a ruleset's charges, or
  // the cheapest of the variants and the rulesets of the logged currency (the last row of
  // that currency; rows of rulesets in another currency follow it, apart).
  enum class Kind { Logged, Variant, Ruleset, Cheapest };
  Kind kind = Kind::Variant;
  std::string label;  // "Wie protokolliert", "Aktuelle Einstellungen", "+CityWeekend", ...
  TariffOptions options;
  std::string ruleset;  // the file name of the ruleset the row charges by; empty for none
  int64_t units = 0;
  double dm = 0;          // the connections' amounts
  double fees = 0;        // the options' monthly fees over the billing periods
  double total = 0;       // dm + fees
  double difference = 0;  // total less the logged row's total
  // The currency of the amounts; a row of another currency than the logged amounts' is
  // not comparable: it has no difference and is never the cheapest.
  std::string currency = "DM";
  bool comparable = true;
};

struct AdviceReport {
  size_t entries = 0;  // selected lines
  // Lines charged anew: City, Regio, German Call and T-Online, and the lines metered by a
  // ruleset of the request, by that ruleset.
  size_t replayed = 0;
  // Lines taken at their logged amount in every row, by why: service numbers (charged by
  // the call, not by time), lines of rulesets not compared, unfinished and damaged lines.
  size_t kept = 0;  // all of them
  size_t kept_service = 0;
  size_t kept_ruleset = 0;
  size_t kept_damaged = 0;
  // Lines charged by time that keep no bytes: a ruleset of the request that prices the
  // data moved takes them at their logged amount.
  size_t without_bytes = 0;
  // Lines left out of the comparison, for their amounts are of another currency than the
  // logged ones: their count for each currency ("EUR", or "[alt.rst]" for a ruleset whose
  // currency is not known).
  std::vector<std::pair<std::string, size_t>> left_out;
  size_t differing = 0;  // replayed lines whose charge with the current settings is not the logged
  int periods = 0;       // billing periods the selection touches
  // Of the logged amounts: DM, unless every line compared is of one other currency.
  std::string currency = "DM";
  // As logged, with the current settings, each option switched, each ruleset asked for,
  // the cheapest of the combinations and the rulesets.
  std::vector<AdviceRow> rows;
};

// Charges rows `first` to `last` of a log anew, each connection from its login and its
// duration in the zone of its letter, through the program's own meter: with the current
// options, with each of them switched, and with every combination, the cheapest of which
// is reported, and under each ruleset of the request (City, Regio, German Call, T-Online
// and the lines metered by a ruleset; the others at their logged amount). A ruleset's
// amounts count in hundredths, as the log's column keeps them. The CityPlus allowance is used up in
// time order and begins afresh with each billing period. The logged row and the current-settings
// row carry the fees of the current options, the others those of their own.
AdviceReport AdviseTariffs(const LogTable& table, size_t first, size_t last,
                           const AdviceRequest& request);

// What the comparison took and how: "12 Einträge: 9 nachgerechnet; mit dem protokollierten
// Betrag übernommen: 1 Servicenummer, 1 Zeile einer nicht verglichenen Tarifdatei;
// nicht verglichen: 1 in EUR."
std::string DescribeEntries(const AdviceReport& report);

// The total a whole bar of the comparison's chart stands for: the largest row's total,
// unless that is more than three times the next largest, which then gets a readable bar of
// two thirds of the room; a total past the scale is drawn as a whole bar cut by a mark.
double AdviceChartScale(const std::vector<AdviceRow>& rows);

// The program's options as the menu marks and the line type hold them.
TariffOptions CurrentTariffOptions(const PopupMenu& menu, const Settings& settings);

// The comparison the program's settings ask for: the current options, the CityPlus
// allowance (400 when the setting is no number), the billing period's first day, the
// monthly fees the user entered (a fee that is no amount is none), and the rulesets to
// weigh (ComparedRulesets).
AdviceRequest AdviceRequestOf(const PopupMenu& menu, const Settings& settings,
                              const RulesetState& rulesets);
// The offered rulesets the comparison weighs: those the user chose for it, or until then
// the one in use and the others of its folder (of the top folder while a zone is in use).
std::vector<std::shared_ptr<const Ruleset>> ComparedRulesets(const PopupMenu& menu,
                                                             const Settings& settings,
                                                             const RulesetState& rulesets);
// Keeps the fees in the settings as the settings file holds them ("4,90").
void StoreOptionFees(Settings& settings, const OptionFees& fees);

// "CityWeekend, CityPlus, ISDN" or "keine Sondertarife, analog".
std::string DescribeOptions(const TariffOptions& options);

}  // namespace tarivo
