// tarivo-cli: the meter, the log summary, the tariff chart and the simulated dial-up line
// without a window.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "base/console_output.h"
#include "cli/advise_command.h"
#include "cli/chart_command.h"
#include "cli/export_command.h"
#include "cli/rate_command.h"
#include "cli/ruleset_command.h"
#include "cli/sim_command.h"
#include "cli/summary_command.h"

namespace {

constexpr const char* kUsage =
    "Aufruf: tarivo-cli BEFEHL [Optionen]\n"
    "\n"
    "Befehle:\n"
    "  rate      eine Verbindung nachmessen und ihren Betrag ausgeben\n"
    "  summary   eine Logdatei zusammenfassen wie die Logdatei-Anzeige\n"
    "  export    die Einträge einer Logdatei als CSV\n"
    "  advise    Tarifvergleich: eine Logdatei mit anderen Sondertarifen nachrechnen\n"
    "  chart     die Tarifübersicht als Text\n"
    "  ruleset   Tarifdateien (*.rst) prüfen\n"
    "  sim       das simulierte DFÜ-Netzwerk: status, dial, hangup\n"
    "\n"
    "tarivo-cli BEFEHL --help zeigt die Optionen eines Befehls.\n";

using Command = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

struct NamedCommand {
  const char* name;
  Command run;
};

constexpr NamedCommand kCommands[] = {
    {"rate", tarivo::cli::RunRate},       {"summary", tarivo::cli::RunSummary},
    {"export", tarivo::cli::RunExport},   {"advise", tarivo::cli::RunAdvise},
    {"chart", tarivo::cli::RunChart},     {"sim", tarivo::cli::RunSim},
    {"ruleset", tarivo::cli::RunRuleset},
};

}  // namespace

int main(int argc, char** argv) {
  // A write past a file-size limit falls short instead of ending the program mid-line, so
  // that the writer takes it back and says so.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty()) {
    std::cerr << "tarivo-cli: Befehl fehlt\n\n" << kUsage;
    return 2;
  }
  const std::string command = arguments.front();
  arguments.erase(arguments.begin());
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return tarivo::OutputReached(std::cout, std::cerr, "tarivo-cli") ? 0 : 1;
  }
  for (const NamedCommand& known : kCommands) {
    if (command != known.name)
      continue;
    const int status = known.run(arguments, std::cout, std::cerr);
    // Output that did not reach its file (a full disk, a closed pipe) is a failure.
    return tarivo::OutputReached(std::cout, std::cerr, "tarivo-cli") ? status : 1;
  }
  std::cerr << "tarivo-cli: unbekannter Befehl '" << command << "'\n\n" << kUsage;
  return 2;
}
