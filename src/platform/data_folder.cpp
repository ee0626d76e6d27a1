/*
 * Finds the folder for the program's data: the executable's own if it is writable, else "Tarivo"
 * under the user's data folder or, without one, the temporary folder. Returned folders end in a
 * slash, so a file name can be appended directly.
 */
#include "platform/data_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tarivo {

std::string FolderOfPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "/opt/tarivo/tarivo" gives "/opt/tarivo/"; a path without a slash gives "".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string DataFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::string folder = FolderOfPath(executable.string());
    if (!folder.empty() && ::access(folder.c_str(), W_OK) == 0)
      return folder;
  }
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  const std::filesystem::path folder = base / "Tarivo";
  std::filesystem::create_directories(folder, error);
  return folder.string() + "/";
}

}  // namespace tarivo
