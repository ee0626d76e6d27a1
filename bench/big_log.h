#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "log/log_entry.h"

namespace tarivo::bench {

// Writes a log of `lines` connections of 1999, as the program writes them, to `path`.
inline void WriteBigLog(const std::string& path, int lines) {
  std::ofstream out(path, std::ios::binary);
  out << kLogHeaderLine << "\r\n";
  static const char* const kDays[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
  char line[128];
  for (int i = 0; i < lines; ++i) {
    const int seconds = static_cast<int>((static_cast<int64_t>(i) * 7919) % 5400);
    const int units = seconds / 90 + 1;
    const int cents = units * 12;
    std::snprintf(line, sizeof line,
                  "%s. %02d.%02d.1999 10:00:00 10:%02d:%02d 00:%02d:%02d C V %3d %3d,%02d%s\r\n",
                  kDays[i % 7], i % 28 + 1, i / 83334 + 1, seconds / 60 % 60, seconds % 60,
                  seconds / 60 % 60, seconds % 60, units, cents / 100, cents % 100,
                  i % 3 ? " Internet" : "");
    out << line;
  }
}

// A fresh folder below the temporary folder, or an empty text when none could be made.
inline std::string MakeBenchFolder() {
  std::string folder = (std::filesystem::temp_directory_path() / "tarivo-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data()))
    return {};
  return folder;
}

}  // namespace tarivo::bench
