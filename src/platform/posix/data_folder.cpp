#include "platform/posix/data_folder.h"

#include <unistd.h>

#include "base/file_names.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tarivo {

std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : FolderOfPath(executable.string());
}

std::string DataFolder() {
  std::error_code error;
  // A copy run from its build tree, or a portable copy whose folder holds its settings,
  // keeps its files beside it; an installed copy keeps them in the user's data folder, even
  // when its bin folder may be written.
  const std::string beside = ExecutableFolder();
  if (!beside.empty() && ::access(beside.c_str(), W_OK) == 0 &&
      (std::filesystem::exists(beside + "CMakeCache.txt", error) ||
       std::filesystem::exists(beside + "tarivo.INI", error))) {
    return beside;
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

namespace {

bool IsTemporaryOfOurs(const std::string& name) {
  const size_t mark = name.rfind(".tmp-");
  if (mark == std::string::npos || name.size() != mark + 11)
    return false;
  for (size_t i = mark + 5; i < name.size(); ++i) {
    if (!std::isalnum(static_cast<unsigned char>(name[i])))
      return false;
  }
  std::string base = name.substr(0, mark);
  for (char& c : base)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* ours : {".INI", ".LOG", ".ERR", ".OLD"}) {
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ours) == 0)
      return true;
  }
  return false;
}

}  // namespace

void RemoveStaleTemporaryFiles(const std::string& folder,
                               std::filesystem::file_time_type older_than) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(error) || !IsTemporaryOfOurs(name))
      continue;
    if (entry.last_write_time(error) < older_than - kLongestSave)
      std::filesystem::remove(entry.path(), error);
  }
}

}  // namespace tarivo
