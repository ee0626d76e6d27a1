/*
 * Operates the simulated dial-up network from the command line: shows its state, dials, hangs up
 * or moves traffic. ParseArguments turns the words into a SimRequest and settles which options fit
 * which action. RunSim then fixes the folder, opens the network there, looks up the entry's name
 * and carries out the action. The state lies in that folder, so a command acts on the same lines
 * as other programs that use it. Bad arguments end with status 2, a network that cannot be changed
 * with status 1.
 */
#include "cli/sim_command.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <ostream>

#include "base/text.h"
#include "cli/arguments.h"
#include "platform/posix/data_folder.h"
#include "platform/posix/posix_file_system.h"
#include "platform/sim/sim_dial_up_network.h"

namespace tarivo::cli {
namespace {

// More bytes than any line moves; sums of them stay far within int64_t.
constexpr int64_t kMostBytes = int64_t{1} << 46;

// What the command line asked for. ParseArguments fills all of it except `password`, which RunSim
// fetches only when it is about to dial.
struct SimRequest {
  std::string action;
  // Empty for status and traffic; for hangup an empty name means every connection.
  std::string name;
  std::string user, password;
  bool password_from_stdin = false;
  int64_t received = 0, sent = 0;
  // Unset if --rate was not given, which differs from 0, the rate that stops the flow.
  std::optional<int64_t> rate;
  // Ends in a slash if it comes from --dir; empty means that the data folder is to be used.
  std::string folder;
  bool help = false;
};

// The first word without a dash is the action, a second one the entry's name; options may stand
// before, between or after them. Whether the options suit the action is checked after the loop,
// when the action is certain to be known.
SimRequest ParseArguments(std::vector<std::string> arguments) {
  SimRequest request;
  ArgumentReader reader(std::move(arguments));
  bool has_user = false, has_password = false, has_traffic = false;
  while (!reader.AtEnd()) {
    const std::string argument = reader.Next();
    if (argument == "--help" || argument == "-h") {
      request.help = true;
      // Returns before the checks below, so "sim --help" needs no action.
      return request;
    } else if (argument == "--dir") {
      request.folder = reader.ValueOf(argument);
      // This check also protects the next one, as back() must not be called on an empty string.
      // "net" then becomes "net/".
      if (request.folder.empty())
        throw ArgumentError("--dir: Ordner fehlt");
      if (request.folder.back() != '/')
        request.folder += '/';
    } else if (argument == "--user") {
      request.user = reader.ValueOf(argument);
      has_user = true;
    } else if (argument == "--password") {
      // Every user of the machine can read a process's command line.
      throw ArgumentError(
          "--password: ein Kennwort auf der Befehlszeile kann jeder Benutzer lesen; "
          "--password-stdin liest es von der Standardeingabe, sonst gilt "
          "TARIVO_SIM_PASSWORD");
    } else if (argument == "--received" || argument == "--sent" || argument == "--rate") {
      const int64_t bytes = ParseCountArgument(argument, reader.ValueOf(argument), kMostBytes);
      if (argument == "--received")
        request.received = bytes;
      else if (argument == "--sent")
        request.sent = bytes;
      else
        request.rate = bytes;
      // Needed because "--received 0" leaves the same 0 in the request as not giving the option at
      // all.
      has_traffic = true;
    } else if (argument == "--password-stdin") {
      request.password_from_stdin = true;
      has_password = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw ArgumentError(argument + ": unbekannte Option");
    } else if (request.action.empty()) {
      // Checked as soon as the word is read, so a mistyped action is reported as such and not
      // through a later complaint about its options.
      if (argument != "status" && argument != "dial" && argument != "hangup" &&
          argument != "traffic") {
        throw ArgumentError("'" + argument +
                            "': unbekannte Aktion (status, dial, hangup, traffic)");
      }
      request.action = argument;
    } else if (request.name.empty() && request.action != "status" && request.action != "traffic") {
      // Only dial and hangup take a name. For status and traffic a second word falls through to
      // the error below.
      request.name = argument;
    } else {
      throw ArgumentError("'" + argument + "': überzähliges Argument");
    }
  }
  if (request.action.empty())
    throw ArgumentError("Aktion fehlt (status, dial, hangup, traffic)");
  // Only dial insists on a name, since hangup without one has a meaning of its own.
  if (request.action == "dial" && request.name.empty())
    throw ArgumentError("dial: NAME fehlt");
  if ((has_user || has_password) && request.action != "dial") {
    throw ArgumentError("--user und --password-stdin gehören zu dial");
  }
  // One comparison covers both mistakes: traffic without a number (false against true) and a
  // number with another action, such as "status --rate 5" (true against false).
  if (has_traffic != (request.action == "traffic"))
    throw ArgumentError("traffic braucht --received, --sent oder --rate, und nur traffic");
  return request;
}

// Tests for a connection first, so the error code matters only for a line that is not up. There 0
// and kDialPending both mean that dialling goes on; other codes are failures, shown with their
// number even if the network has no text for them.
std::string StateText(SimDialUpNetwork& network, const DialUpConnection& connection) {
  if (connection.connected)
    return "verbunden";
  if (connection.error == 0 || connection.error == kDialPending)
    return "wählt";
  return "Fehler " + std::to_string(connection.error) + ": " +
         network.ErrorText(connection.error).value_or("unbekannter Fehler");
}

// The phonebook entry of that name (letter case ignored), or an ArgumentError.
std::string KnownEntry(SimDialUpNetwork& network, const std::string& name) {
  // Returns the phonebook's own spelling, so that typing "büro" or "BÜRO" makes no difference to
  // what is dialled or printed, as far as the comparison folds those letters. The first match
  // wins.
  for (const SimEntry& entry : network.Phonebook()) {
    if (EqualsIgnoreCase(entry.name, name))
      return entry.name;
  }
  throw ArgumentError("'" + name + "': kein Eintrag des Telefonbuchs");
}

// The password to dial with: the first line of standard input when asked for, else the
// environment's TARIVO_SIM_PASSWORD, else none.
std::string DialPassword(bool from_stdin) {
  // Standard input, once asked for, is final: if it is empty or at its end the password is empty,
  // and the environment is not consulted.
  if (from_stdin) {
    std::string line;
    std::getline(std::cin, line);
    // getline removes only the line feed. With input that ends its lines in CR LF the carriage
    // return would become part of the password.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    return line;
  }
  // getenv gives a null pointer for an unset variable, from which no std::string may be built.
  const char* given = std::getenv("TARIVO_SIM_PASSWORD");
  return given ? std::string(given) : std::string();
}

}  // namespace

const char* const kSimUsage =
    "Aufruf: tarivo-cli sim status|dial NAME [--user U] [--password-stdin]|hangup [NAME]|\n"
    "                      traffic [--received N] [--sent N] [--rate N]  [--dir ORDNER]\n"
    "\n"
    "Das simulierte DFÜ-Netzwerk von außen, wie ein zweites Programm es sieht:\n"
    "  status            Telefonbuch und aktive Verbindungen\n"
    "  dial              einen Eintrag anwählen (kehrt sofort zurück)\n"
    "  hangup            auflegen: alle Verbindungen oder die des Eintrags NAME\n"
    "  traffic           die Verbindung bewegt jetzt N Bytes (--received empfangen,\n"
    "                    --sent gesendet) und von jetzt an --rate Bytes je Sekunde in\n"
    "                    jede Richtung (0 hält an); eine, die noch wählt, sobald sie steht\n"
    "  --password-stdin  mit dial: das Kennwort als erste Zeile der Standardeingabe; ohne\n"
    "                    die Option gilt die Umgebungsvariable TARIVO_SIM_PASSWORD (ein\n"
    "                    Kennwort auf der Befehlszeile könnte jeder Benutzer lesen)\n"
    "  --dir             Ordner des simulierten Netzes (Vorgabe: der Datenordner)\n";

// The try block spans the whole run and not just the parsing, because KnownEntry also throws
// ArgumentError once the network is open.
int RunSim(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  SimRequest request;
  try {
    request = ParseArguments(arguments);
    if (request.help) {
      out << kSimUsage;
      return 0;
    }
    if (request.folder.empty()) {
      std::string refusal;
      // Asked for only without --dir, so a command with its own folder works even where no data
      // folder can be found.
      const std::optional<std::string> folder = DataFolder(&refusal);
      if (!folder) {
        err << "tarivo-cli sim: " << refusal << "\n";
        return 1;
      }
      request.folder = *folder;
    }
    // Declared before the network that is given it, and therefore destroyed after it.
    PosixFileSystem files;
    SimDialUpNetwork network(files, request.folder);
    if (!request.name.empty())
      request.name = KnownEntry(network, request.name);

    // Shared by the three actions that change the network; status only reads and has no use for
    // it.
    const std::string unusable = "Das simulierte DFÜ-Netzwerk in " + request.folder +
                                 " kann nicht geändert werden: der Ordner fehlt oder ist nicht "
                                 "beschreibbar.";
    if (request.action == "dial") {
      // Comes after the name has been looked up, so a wrong entry is reported without waiting for
      // a password on standard input.
      request.password = DialPassword(request.password_from_stdin);
      if (!network.TryDial(request.name, request.password)) {
        err << "tarivo-cli sim: " << unusable << "\n";
        return 1;
      }
      // Says only that dialling has begun. Whether the line comes up is seen with a later status.
      out << "Wähle " << request.name << "\n";
    } else if (request.action == "hangup") {
      int count = 0;
      for (const DialUpConnection& connection : network.ActiveConnections()) {
        // An empty name matches every connection. Finding none is no error: the count is then 0
        // and the status still 0.
        if (request.name.empty() || EqualsIgnoreCase(connection.entry_name, request.name)) {
          // A failure ends the loop at once; connections already hung up stay so, and no count is
          // printed.
          if (!network.TryHangUp(connection.handle)) {
            err << "tarivo-cli sim: " << unusable << "\n";
            return 1;
          }
          ++count;
        }
      }
      out << "Aufgelegt: " << count << (count == 1 ? " Verbindung\n" : " Verbindungen\n");
    } else if (request.action == "traffic") {
      const std::vector<DialUpConnection> lines = network.ActiveConnections();
      // Lines still being dialled count too, since their traffic starts once they are up. Failed
      // lines do not, and an empty list also ends here.
      if (std::none_of(lines.begin(), lines.end(), [](const DialUpConnection& line) {
            return line.connected || line.error == kDialPending;
          })) {
        err << "tarivo-cli sim: keine Verbindung, die Daten bewegen könnte\n";
        return 1;
      }
      // The rate is passed on as an optional, so the network can tell "leave it" from a rate of 0.
      if (!network.TryMoveTraffic(request.received, request.sent, request.rate)) {
        err << "tarivo-cli sim: " << unusable << "\n";
        return 1;
      }
      out << "Datenmenge bewegt\n";
    } else {
      // Only status is left here, because ParseArguments admits no fifth action.
      out << "Telefonbuch:\n";
      for (const SimEntry& entry : network.Phonebook())
        out << "  " << entry.name << "\n";
      out << "Verbindungen:\n";
      const std::vector<DialUpConnection> connections = network.ActiveConnections();
      if (connections.empty())
        out << "  keine\n";
      for (const DialUpConnection& connection : connections) {
        out << "  " << connection.handle << "  " << connection.entry_name << "  "
            << StateText(network, connection);
        // Counters are shown only for a line that is up, even if the network has some for one that
        // is dialling or has failed.
        if (const std::optional<TrafficCounters> bytes = network.TrafficOf(connection.handle);
            bytes && connection.connected) {
          out << "  empfangen " << bytes->received << " B, gesendet " << bytes->sent << " B";
        }
        out << "\n";
      }
    }
    return 0;
  } catch (const ArgumentError& error) {
    err << "tarivo-cli sim: " << error.what() << "\n";
    return 2;
  }
}

}  // namespace tarivo::cli
