#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"

namespace tarivo {

// What the start of the program fixes for the whole run.
struct StartupValues {
  // Base name of the program's files: "tarivo" gives tarivo.INI and tarivo.LOG.
  std::string ProgramName = "tarivo";
  std::string IniFileName;  // full path of the settings file
  // Where the manual and FAQ are looked for after the program's folder, in this order:
  // the folder of the executable, then the installed documentation.
  std::vector<std::string> DocumentationFolders;
  bool LogFromCommandLine = false;  // the command line named the log file
  DateTime RunStartDate = 0.0;      // today's date when this run started
  DateTime LastRunStartDate = 0.0;  // the start date of the run that saved last
};

}  // namespace tarivo
