#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace tarivo {

// The program's data folder, ending in "/": the folder of the running executable when it
// may be written and is a build tree or already holds its tarivo.INI (a portable copy),
// otherwise the user's data folder for the program ($XDG_DATA_HOME/Tarivo, or
// ~/.local/share/Tarivo of $HOME or of the user's account), created for the user alone
// when missing. nullopt, with the German reason in `refusal`, when there is no home, or
// the folder is another user's or may be written by others.
std::optional<std::string> DataFolder(std::string* refusal = nullptr);
// The folder of the running executable, ending in "/"; empty when it cannot be told.
std::string ExecutableFolder();

// Removes what interrupted saves of the program left in `folder`: files named like one of
// its files (settings, logs, markers, backups, the simulated line) followed by the
// ".tmp-XXXXXX" of a save, last changed more than kLongestSave before `older_than` (the
// start of this process). They may hold scrambled passwords; a save still running in
// another process is younger, also one that began a moment before this process.
inline constexpr std::chrono::seconds kLongestSave{10};
void RemoveStaleTemporaryFiles(const std::string& folder,
                               std::filesystem::file_time_type older_than);

}  // namespace tarivo
