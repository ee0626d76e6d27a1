#include "cli/ruleset_command.h"

#include <ostream>

#include "base/file_names.h"
#include "cli/arguments.h"
#include "platform/posix/posix_file_system.h"
#include "tariff/ruleset_reader.h"

namespace tarivo::cli {
namespace {

// No ruleset is this long; a bigger file is refused unread, as the window program does.
constexpr size_t kLargestRulesetFile = 4 << 20;

// The reading of the file at `path`; a file that cannot be read is refused like a faulty
// one, with the reason.
RulesetReading ReadRulesetFile(const std::string& path) {
  PosixFileSystem files;
  const std::string name = FileNamePart(path);
  const FileSystem::ReadResult read = files.ReadFile(path);
  RulesetReading reading;
  if (!read.exists) {
    reading.reason = "die Datei gibt es nicht";
  } else if (!read.ok) {
    reading.reason = "die Datei lässt sich nicht lesen";
  } else if (read.bytes.size() > kLargestRulesetFile) {
    reading.reason = "die Datei ist größer als 4 MB";
  } else {
    return ReadRuleset(read.bytes, name);
  }
  reading.error = name + ", " + reading.reason;
  return reading;
}

}  // namespace

std::shared_ptr<const Ruleset> ReadRulesetArgument(std::string_view option,
                                                   const std::string& path) {
  RulesetReading reading = ReadRulesetFile(path);
  if (!reading.ruleset)
    throw ArgumentError(std::string(option) + ": " + path + ", " + reading.reason);
  return std::make_shared<const Ruleset>(std::move(*reading.ruleset));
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
  bool any_refused = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& path = arguments[i];
    const RulesetReading reading = ReadRulesetFile(path);
    if (!reading.ruleset) {
      any_refused = true;
      out << path << ": abgelehnt, " << reading.reason << "\n";
      continue;
    }
    const Ruleset& ruleset = *reading.ruleset;
    out << path << ": in Ordnung\n"
        << "  Name:     " << ruleset.name << "\n"
        << "  Währung:  " << (ruleset.currency_symbol.empty() ? "(ohne)" : ruleset.currency_symbol)
        << ", " << ruleset.currency_digits << " Nachkommastellen, Beispiel "
        << ruleset.AmountText(*RulesetCost::Parse("1.5")) << "\n"
        << "  Regeln:   " << ruleset.rules.size() << " und der Grundtarif\n";
  }
  return any_refused ? 1 : 0;
}

}  // namespace tarivo::cli
