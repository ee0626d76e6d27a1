/*
 * Asks for a connection name and keeps the names typed before as numbered keys in one section of
 * the settings file.
 */
#include "dial/connection_name_prompt.h"

#include <algorithm>

#include "platform/dialogs.h"
#include "settings/ini_file.h"
#include "state/startup_values.h"

namespace tarivo {
namespace {

constexpr const char* kHistorySection = "History";

// The names are kept in the program's settings file.
std::string HistoryFile(const std::string& program_folder, const StartupValues& startup) {
  return program_folder + startup.ProgramName + ".INI";
}

}  // namespace

std::vector<std::string> ReadNameHistory(const std::string& program_folder,
                                         const StartupValues& startup, const Services& services) {
  std::vector<std::string> names;
  const std::optional<IniDocument> ini =
      IniFile(services.files, HistoryFile(program_folder, startup)).Read();
  // Without a readable settings file the history is simply empty.
  if (!ini)
    return names;
  // The keys run from "0", the most recent, to "9". A missing key is skipped and the names after
  // it move up.
  for (size_t key = 0; key < kHistoryLength; ++key) {
    if (auto name = ini->Value(kHistorySection, std::to_string(key)))
      names.push_back(*name);
  }
  return names;
}

std::optional<std::string> AskConnectionName(const std::string& program_folder,
                                             const StartupValues& startup, const Services& services,
                                             const std::string& name) {
  std::vector<std::string> history = ReadNameHistory(program_folder, startup, services);
  const std::optional<std::string> answer = services.dialogs.AskConnectionName(name, history);
  if (!answer)
    return std::nullopt;
  // A name already in the list keeps its place; the comparison is exact, so upper and lower case
  // make different names.
  if (!answer->empty() && std::find(history.begin(), history.end(), *answer) == history.end()) {
    history.insert(history.begin(), *answer);
  }
  // Ten old names and a new one make eleven; the oldest, at the end, is dropped.
  if (history.size() > kHistoryLength)
    history.resize(kHistoryLength);
  // The history is a convenience: when it cannot be written the name still counts.
  IniFile ini(services.files, HistoryFile(program_folder, startup));
  // Erased first so that no old key outlives a shorter list. If that fails, nothing is written.
  if (ini.EraseSection(kHistorySection)) {
    for (size_t key = 0; key < history.size(); ++key) {
      if (!ini.WriteString(kHistorySection, std::to_string(key), history[key]))
        break;
    }
  }
  return answer;
}

}  // namespace tarivo
