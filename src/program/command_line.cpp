/*
 * Turns the window program's arguments into a CommandLine in a single pass and holds the German
 * help text that lists the options. An argument is split after its third character: the
 * upper-cased prefix picks the field, the rest is the value. The pass goes on after a bad /N: or
 * /T: value, which leaves its message in Error for the caller to show.
 */
#include "program/command_line.h"

#include <cctype>

namespace tarivo {
namespace {

// Only these three characters change case, so "/l:Mai" gives "/L:" while the value stays "Mai".
std::string UpperPrefix(const std::string& argument) {
  std::string prefix = argument.substr(0, 3);
  for (char& c : prefix)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return prefix;
}

}  // namespace

const char* const kWindowProgramUsage =
    "Aufruf: tarivo [/L:LOGDATEI] [/I:INIDATEI] [/V:EINTRAG] [/N:NETZ] [/T:\"TT.MM.JJJJ "
    "hh:mm:ss\"]\n"
    "\n"
    "  /L:name    Logdatei name.LOG im Programmordner\n"
    "  /I:name    Einstellungen aus name.INI im Programmordner\n"
    "  /V:name    diesen Eintrag des DFÜ-Telefonbuchs nach dem Start wählen\n"
    "  /N:sim     das simulierte DFÜ-Netzwerk im Datenordner (Vorgabe)\n"
    "  /N:sim:ORDNER  das simulierte DFÜ-Netzwerk in ORDNER\n"
    "  /N:nm      die Verbindungen des NetworkManager (Mobilfunk, PPPoE, Bluetooth-DFÜ)\n"
    "  /N:none    ohne DFÜ-Netzwerk\n"
    "  /T:\"TT.MM.JJJJ hh:mm:ss\"  die Uhr des Programms beginnt zu diesem Zeitpunkt\n"
    "  --help     diese Hilfe\n";

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      line.Help = true;
      continue;
    }
    const std::string prefix = UpperPrefix(argument);
    // substr(3) throws on an argument of fewer than three characters, hence the length test; "/L:"
    // alone gives an empty value.
    const std::string value = argument.size() > 3 ? argument.substr(3) : std::string();
    if (prefix == "/L:") {
      line.LogName = value;
    } else if (prefix == "/I:") {
      line.IniName = value;
    } else if (prefix == "/V:") {
      line.StartEntryName = value;
    } else if (prefix == "/N:") {
      if (value == "sim" || value == "none" || value == "nm") {
        line.Network = value;
        // Drops the folder of an earlier /N:sim:ORDNER.
        line.SimFolder.clear();
      } else if (value.rfind("sim:", 0) == 0 && value.size() > 4) {
        line.Network = "sim";
        // "sim:/tmp/x" becomes the folder "/tmp/x/", as SimDialUpNetwork expects a closing slash;
        // a bare "sim:" fails the length test and ends as an error.
        line.SimFolder = value.substr(4);
        if (line.SimFolder.back() != '/')
          line.SimFolder += '/';
      } else {
        line.Error = "Unbekanntes DFÜ-Netzwerk \"" + argument +
                     "\". Möglich sind /N:sim, /N:sim:ORDNER, /N:nm und /N:none.";
      }
    } else if (prefix == "/T:") {
      line.ClockStart = ParseDateTime(value);
      if (!line.ClockStart) {
        line.Error =
            "\"" + argument + "\" ist kein gültiger Zeitpunkt (/T:\"TT.MM.JJJJ hh:mm:ss\").";
      }
    }
  }
  return line;
}

}  // namespace tarivo
