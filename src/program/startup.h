#pragma once

#include "program/command_line.h"

namespace tarivo {

class Core;

inline constexpr const char* kYear2000Message =
    "Ab 1.1.2000 werden Feiertage nicht mehr automatisch erkannt.\n"
    "Sie benötigen eine neue Programmversion.";

// The start of the program up to the meter's first tick: the year message, the file names
// and the command line, the phonebook, the settings, a new CityPlus period when one is due,
// the log file, and a hidden start. state.ProgramFolder must be set. False when the settings
// could not be read: the read error has been shown and the program must end.
[[nodiscard]] bool FormCreate(Core& core, const CommandLine& command_line);

// The end of start-up, once the timer runs: dials the entry the command line named.
void StartupComplete(Core& core, const CommandLine& command_line);

// The end of the program: saves the settings and completes the log line of a connection
// still being metered. Connections and started programs are left as they are.
void FormDestroy(Core& core);

}  // namespace tarivo
