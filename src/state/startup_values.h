#pragma once

#include <string>

#include "base/date_time.h"

namespace tarivo {

// What the start of the program fixes for the whole run.
struct StartupValues {
  // Base name of the program's files: "tarivo" gives tarivo.INI and tarivo.LOG.
  std::string ProgramName = "tarivo";
  std::string IniFileName;  // full path of the settings file
  // Where the installed manual and FAQ are looked for after the program's folder.
  std::string DocumentationFolder;
  bool LogFromCommandLine = false;  // the command line named the log file
  DateTime RunStartDate = 0.0;      // today's date when this run started
  DateTime LastRunStartDate = 0.0;  // the start date of the run that saved last
};

}  // namespace tarivo
