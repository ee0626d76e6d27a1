#include "platform/posix/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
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

namespace {

// The user's home folder: $HOME, else the one the user's account names.
std::optional<std::string> HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home);
  if (const passwd* account = ::getpwuid(::geteuid());
      account && account->pw_dir && account->pw_dir[0] == '/')
    return std::string(account->pw_dir);
  return std::nullopt;
}

// The first link on the way to `path` (the path itself included) that belongs neither to
// the user nor to the system: another user could point it anywhere, and the program would
// keep its logs where that user wants. Empty when there is none.
std::string ForeignLinkOnTheWay(const std::filesystem::path& path) {
  std::filesystem::path reached;
  for (const std::filesystem::path& part : path.lexically_normal()) {
    reached /= part;
    struct stat info;
    if (::lstat(reached.c_str(), &info) != 0)
      return {};  // not there yet: made below, by the user
    if (S_ISLNK(info.st_mode) && info.st_uid != ::geteuid() && info.st_uid != 0)
      return reached.string();
  }
  return {};
}

}  // namespace

std::optional<std::string> DataFolder(std::string* refusal) {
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
  const auto refuse = [refusal](std::string why) -> std::optional<std::string> {
    if (refusal)
      *refusal = std::move(why);
    return std::nullopt;
  };
  // Never a folder every user shares (the temporary one): another user could have made it
  // and would read or change the logs.
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const std::optional<std::string> home = HomeFolder()) {
    base = std::filesystem::path(*home) / ".local" / "share";
  } else {
    return refuse(
        "Tarivo findet keinen Datenordner: weder XDG_DATA_HOME noch HOME ist gesetzt, und das "
        "Benutzerkonto nennt keinen persönlichen Ordner.");
  }
  const std::filesystem::path folder = base / "Tarivo";
  if (const std::string link = ForeignLinkOnTheWay(folder); !link.empty()) {
    return refuse("Der Weg zum Datenordner " + folder.string() + " führt über den Verweis " + link +
                  ", der einem anderen Benutzer gehört. Tarivo folgt ihm nicht und legt "
                  "seine Logdateien nur in einem eigenen Ordner ab.");
  }
  std::filesystem::create_directories(base, error);
  // Made for the user alone, as data folders should be.
  ::mkdir(folder.c_str(), 0700);
  struct stat info;
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return refuse("Der Datenordner " + folder.string() + " lässt sich nicht anlegen.");
  }
  if (info.st_uid != ::geteuid() || (info.st_mode & 022) != 0) {
    return refuse("Der Datenordner " + folder.string() +
                  " gehört einem anderen Benutzer oder ist für andere beschreibbar. Tarivo "
                  "legt seine Logdateien nur in einem eigenen Ordner ab.");
  }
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
