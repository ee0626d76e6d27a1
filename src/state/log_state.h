#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dial_up_network.h"

namespace tarivo {

// Program-wide state of the connection log.
struct LogState {
  // Logging is possible; false for the rest of the run after the first failed log file
  // operation. While false no log call is made.
  bool LogEnabled = true;
  // The log file chosen in the menu; differs from MeterState::LogFileName only while a
  // connection writes to a log file of its own.
  std::string MenuLogFileName;
  // Base names of the log files of the program's folder, sorted ignoring letter case.
  std::vector<std::string> LogFileList;
  // The file names of LogFileList's entries, in the same order, with the extension as the
  // folder has it (".LOG", ".log", ...).
  std::vector<std::string> LogFileNames;
  // The log names a phonebook entry can write to: "(Kontextmenü)", then the log files in
  // the order the folder lists them.
  std::vector<std::string> ConnectionLogNames;
  // Where the line of a connection that a crash ended stood when its marker was last
  // written: its handle and its counters then. A meter that starts on that line while it
  // is still up counts its bytes from there, so that the completed line and the new one
  // hold every byte once.
  struct CrashedLine {
    int64_t handle = 0;
    TrafficCounters counters;
  };
  std::optional<CrashedLine> LineOfCrash;
  // The folder an exported CSV was last saved in this run, ending in "/"; empty: none yet.
  std::string LastCsvFolder;
};

}  // namespace tarivo
