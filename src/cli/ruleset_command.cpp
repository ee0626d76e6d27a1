/*
 * Reads tariff files for the other commands and checks them for the user. A reading holds either a
 * ruleset or the reason for its refusal: ReadRulesetArgument turns a refusal into an
 * ArgumentError, while RunRuleset reports it and goes on to the next file. RulesetsOfLog gathers
 * the rulesets that apply to a log, in an order that decides which of two files of the same name
 * counts.
 */
#include "cli/ruleset_command.h"

#include <ostream>

#include "base/file_names.h"
#include "base/text.h"
#include "cli/arguments.h"
#include "meter/ruleset_catalog.h"
#include "platform/posix/data_folder.h"
#include "platform/posix/posix_file_system.h"

namespace tarivo::cli {
namespace {

// The reading of the file at `path` on the disk.
RulesetReading ReadRulesetFile(const std::string& path) {
  PosixFileSystem files;
  return ReadRulesetFile(files, path);
}

}  // namespace

std::shared_ptr<const Ruleset> ReadRulesetArgument(std::string_view option,
                                                   const std::string& path) {
  // Not const, because the ruleset is moved out of it below. The shared pointer is to a const
  // Ruleset, so holders can share it without changing it for one another.
  RulesetReading reading = ReadRulesetFile(path);
  if (!reading.ruleset)
    throw ArgumentError(std::string(option) + ": " + path + ", " + reading.reason);
  return std::make_shared<const Ruleset>(std::move(*reading.ruleset));
}

RulesetState RulesetsOfLog(const std::string& log_file,
                           std::vector<std::shared_ptr<const Ruleset>> named) {
  RulesetState rulesets;
  // The parts are joined without a separator, so the folder functions have to return a trailing
  // slash, or nothing for the current directory. TARIVO_RULESETS_FROM_BIN must be a string literal
  // to join with the "/" after it.
  rulesets.Folders = {FolderOfPath(log_file) + "Tarife/", ExecutableFolder() + "Tarife/",
                      ExecutableFolder() + TARIVO_RULESETS_FROM_BIN "/"};
  PosixFileSystem files;
  PopupMenu menu;  // offered nowhere: the rulesets only name their currencies
  // The folders must be set before this call, and the named rulesets are put in front after it,
  // from the list it leaves in `Offered`.
  LoadRulesets(rulesets, menu, files);
  // Those named come first: of two of one file name the first counts.
  named.insert(named.end(), rulesets.Offered.begin(), rulesets.Offered.end());
  rulesets.Offered = std::move(named);
  return rulesets;
}

std::string RulesetUsage() {
  return "Aufruf: tarivo-cli ruleset check DATEI...\n"
         "\n"
         "Prüft Tarifdateien (*.rst): was falsch ist, oder Name, Währung und Regeln.\n"
         "Status 1, wenn eine Datei abgelehnt wird.\n";
}

int RunRuleset(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
    out << RulesetUsage();
    return 0;
  }
  if (arguments.empty() || arguments[0] != "check") {
    err << "tarivo-cli ruleset: "
        << (arguments.empty() ? "Unterbefehl fehlt"
                              : "unbekannter Unterbefehl '" + arguments[0] + "'")
        << "\n\n"
        << RulesetUsage();
    return 2;
  }
  if (arguments.size() < 2) {
    err << "tarivo-cli ruleset check: Datei fehlt\n";
    return 2;
  }
  // One refused file does not stop the run: the rest are still checked, and the status is settled
  // at the end.
  bool any_refused = false;
  // Starts at 1 because argument 0 is the word "check".
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& path = arguments[i];
    const RulesetReading reading = ReadRulesetFile(path);
    if (!reading.ruleset) {
      any_refused = true;
      // A refusal is a finding of the check and goes to the normal output. Control characters in
      // the path or reason are escaped, so they cannot disturb the terminal or the line layout.
      out << ControlsEscaped(path) << ": abgelehnt, " << ControlsEscaped(reading.reason) << "\n";
      continue;
    }
    const Ruleset& ruleset = *reading.ruleset;
    // The sample amount is parsed from a fixed literal, hence the dereference without a test. It
    // shows 1.5 as this ruleset writes amounts.
    out << ControlsEscaped(path) << ": in Ordnung\n"
        << "  Name:     " << ControlsEscaped(ruleset.name) << "\n"
        << "  Währung:  " << (ruleset.currency_symbol.empty() ? "(ohne)" : ruleset.currency_symbol)
        << ", " << ruleset.currency_digits << " Nachkommastellen, Beispiel "
        << ruleset.AmountText(*RulesetCost::Parse("1.5")) << "\n"
        << "  Regeln:   " << ruleset.rules.size() << " und der Grundtarif\n";
    if (ruleset.PricesVolume()) {
      out << "  Daten:    ";
      if (ruleset.default_volume) {
        out << ruleset.AmountText(ruleset.default_volume->cost) << " je begonnene "
            << ruleset.default_volume->bytes << " Bytes";
      } else {
        // A ruleset can price volume without a general price, through its volume rules or a day
        // rate.
        out << "ohne Grundpreis";
      }
      out << ", " << ruleset.volume_rules.size()
          << (ruleset.volume_rules.size() == 1 ? " Regel" : " Regeln") << " mit Datenpreis, "
          << ruleset.volume_included << " Bytes je Abrechnungszeitraum frei, "
          << ruleset.AmountText(ruleset.per_day) << " je Tag\n";
    }
  }
  return any_refused ? 1 : 0;
}

}  // namespace tarivo::cli
