// tarivo-cli: the meter, the log summary and the tariff chart without a window.
#include <iostream>
#include <string>
#include <vector>

#include "cli/rate_command.h"
#include "cli/summary_command.h"

namespace {

constexpr const char* kUsage =
    "Aufruf: tarivo-cli BEFEHL [Optionen]\n"
    "\n"
    "Befehle:\n"
    "  rate      eine Verbindung nachmessen und ihren Betrag ausgeben\n"
    "  summary   eine Logdatei zusammenfassen wie die Logdatei-Anzeige\n"
    "\n"
    "tarivo-cli BEFEHL --help zeigt die Optionen eines Befehls.\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty()) {
    std::cerr << "tarivo-cli: Befehl fehlt\n\n" << kUsage;
    return 2;
  }
  const std::string command = arguments.front();
  arguments.erase(arguments.begin());
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "rate")
    return tarivo::cli::RunRate(arguments, std::cout, std::cerr);
  if (command == "summary")
    return tarivo::cli::RunSummary(arguments, std::cout, std::cerr);
  std::cerr << "tarivo-cli: unbekannter Befehl '" << command << "'\n\n" << kUsage;
  return 2;
}
