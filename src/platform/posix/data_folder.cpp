#include "platform/posix/data_folder.h"

#include <unistd.h>

#include "base/file_names.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tarivo {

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
