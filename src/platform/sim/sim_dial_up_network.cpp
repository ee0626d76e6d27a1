#include "platform/sim/sim_dial_up_network.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>

#include "base/cp1252.h"
#include "base/text.h"

namespace tarivo {
namespace {

constexpr const char* kNetSection = "Netz";
constexpr const char* kAttemptsSection = "Fehlversuche";
constexpr const char* kConnectionPrefix = "Verbindung ";
constexpr int kLockWaitMs = 10'000;

// The most any number of the files may be: far beyond every real value, and far enough
// below the limits of int64_t that sums and differences of two of them cannot overflow.
constexpr int64_t kLargest = int64_t{1} << 50;

// A number of the files, held within 0 and `largest`; an edited file may hold anything.
int64_t NumberOf(const std::optional<std::string>& value, int64_t fallback, int64_t largest) {
  if (!value)
    return fallback;
  try {
    return std::clamp<int64_t>(std::stoll(*value), 0, largest);
  } catch (...) {
    return fallback;
  }
}

int64_t Number(const IniDocument& ini, const std::string& section, const std::string& key,
               int64_t fallback, int64_t largest = kLargest) {
  return NumberOf(ini.Value(section, key), fallback, largest);
}

// Seconds and counts of the phonebook: up to a year.
constexpr int64_t kLargestSeconds = 365LL * 24 * 3600;

bool IsConnectionSection(const std::string& section) {
  return section.rfind(kConnectionPrefix, 0) == 0;
}

// The moment a connection of the state file is (or was) established.
int64_t ConnectedAt(const IniDocument& state, const std::string& section,
                    const std::vector<SimEntry>& phonebook, int64_t now) {
  const std::string name = state.Value(section, "Eintrag").value_or("");
  int64_t connect_seconds = 3;
  for (const SimEntry& entry : phonebook) {
    if (EqualsIgnoreCase(entry.name, name)) {
      connect_seconds = entry.connect_seconds;
      break;
    }
  }
  return Number(state, section, "Gewaehlt", now) + connect_seconds * 1000;
}

// What a connection of the state file shows at `now`; nullopt once its line has dropped.
std::optional<DialUpConnection> StatusAt(const IniDocument& state, const std::string& section,
                                         const std::vector<SimEntry>& phonebook, int64_t now) {
  DialUpConnection connection;
  connection.handle = Number(state, section, "Kennung", 0);
  connection.entry_name = state.Value(section, "Eintrag").value_or("");
  const int64_t dialed = Number(state, section, "Gewaehlt", now);
  const auto outcome = static_cast<uint32_t>(Number(state, section, "Ergebnis", 0, UINT32_MAX));
  int64_t connect_seconds = 3;
  int64_t drop_after = 0;
  for (const SimEntry& entry : phonebook) {
    if (EqualsIgnoreCase(entry.name, connection.entry_name)) {
      connect_seconds = entry.connect_seconds;
      drop_after = entry.drop_after_seconds;
      break;
    }
  }
  const int64_t elapsed = std::clamp<int64_t>(now, 0, kLargest) - dialed;
  if (elapsed < connect_seconds * 1000LL) {
    connection.error = kDialPending;
  } else if (outcome != 0) {
    connection.error = outcome;
  } else if (drop_after > 0 && elapsed >= (connect_seconds + drop_after) * 1000LL) {
    return std::nullopt;
  } else {
    connection.connected = true;
  }
  return connection;
}

// The bytes a connection's line has moved at `now`: those up to its moment "Seit" and its
// rate since.
TrafficCounters TrafficAt(const IniDocument& state, const std::string& section, int64_t now) {
  const int64_t since = Number(state, section, "Seit", now);
  const int64_t rate = Number(state, section, "Rate", 0);
  const int64_t moved = rate * (std::clamp<int64_t>(now, 0, kLargest) - since) / 1000;
  const int64_t more = std::max<int64_t>(moved, 0);
  return {Number(state, section, "Empfangen", 0) + more,
          Number(state, section, "Gesendet", 0) + more};
}

}  // namespace

SimDialUpNetwork::SimDialUpNetwork(FileSystem& files, std::string folder,
                                   std::function<int64_t()> now_ms)
    : files_(files), folder_(std::move(folder)), now_ms_(std::move(now_ms)) {}

const IniDocument& SimDialUpNetwork::ReadIni(const std::string& path) const {
  const std::optional<FileSystem::FileStamp> stamp = files_.StampOf(path);
  if (stamp) {
    if (const auto cached = read_files_.find(path);
        cached != read_files_.end() && cached->second.stamp == *stamp) {
      return cached->second.ini;
    }
  }
  // The line's files are code page 1252 like the program's own; one that cannot be read
  // counts as empty.
  const FileSystem::ReadResult file = files_.ReadFile(path);
  if (!file.exists || !file.ok) {
    read_files_.erase(path);
    return unstamped_[path] = IniDocument();
  }
  IniDocument ini = IniDocument::Parse(Cp1252ToUtf8(file.bytes));
  // Kept only when the file read is the one stamped: not one replaced in between.
  if (stamp && files_.StampOf(path) == stamp) {
    ReadFileCache& cached = read_files_[path];
    cached = {*stamp, std::move(ini)};
    return cached.ini;
  }
  read_files_.erase(path);
  return unstamped_[path] = std::move(ini);
}

int64_t SimDialUpNetwork::SystemMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::vector<SimEntry> SimDialUpNetwork::DemoPhonebook() {
  return {
      {"Internet", 3, "", 0, 0, 0},
      {"Besetzt", 3, "", kErrorLineBusy, 2, 0},
      {"Wackelig", 3, "", 0, 0, 60},
  };
}

const std::vector<SimEntry>& SimDialUpNetwork::Phonebook() const {
  const std::string path = folder_ + kPhonebookFile;
  if (!files_.FileExists(path)) {
    phonebook_stamp_.reset();
    phonebook_ = DemoPhonebook();
    return phonebook_;
  }
  const std::optional<FileSystem::FileStamp> stamp = files_.StampOf(path);
  if (stamp && phonebook_stamp_ == stamp)
    return phonebook_;
  const IniDocument& ini = ReadIni(path);
  std::vector<SimEntry> entries;
  ini.ForEachSection([&](const std::string& name, const IniDocument::SectionValues& values) {
    SimEntry entry;
    entry.name = name;
    entry.connect_seconds =
        static_cast<int>(NumberOf(values("Verbindungsaufbau"), 3, kLargestSeconds));
    entry.password = values("Passwort").value_or("");
    entry.error = static_cast<uint32_t>(NumberOf(values("Fehler"), 0, UINT32_MAX));
    entry.failing_dials = static_cast<int>(NumberOf(values("Fehlversuche"), 0, kLargestSeconds));
    entry.drop_after_seconds = static_cast<int>(NumberOf(values("Abbruch"), 0, kLargestSeconds));
    entries.push_back(std::move(entry));
  });
  phonebook_ = std::move(entries);
  phonebook_stamp_ = stamp;
  return phonebook_;
}

std::optional<std::vector<std::string>> SimDialUpNetwork::PhonebookEntries() {
  std::vector<std::string> names;
  for (const SimEntry& entry : Phonebook())
    names.push_back(entry.name);
  return names;
}

std::vector<DialUpConnection> SimDialUpNetwork::ActiveConnections() {
  // The state is always replaced as a whole: reading needs no lock.
  const IniDocument& state = ReadIni(folder_ + kStateFile);
  const std::vector<SimEntry>& phonebook = Phonebook();
  const int64_t now = now_ms_();
  std::vector<DialUpConnection> connections;
  for (const std::string& section : state.SectionNames()) {
    if (!IsConnectionSection(section))
      continue;
    if (auto connection = StatusAt(state, section, phonebook, now)) {
      connections.push_back(*connection);
    }
  }
  return connections;
}

template <typename Change>
bool SimDialUpNetwork::ChangeState(Change change) {
  // Changes of the state are made one at a time, by whichever process makes them.
  const std::unique_ptr<FileLock> lock = files_.LockFile(folder_ + kLockFile, kLockWaitMs);
  if (!lock)
    return false;
  IniDocument state = ReadIni(folder_ + kStateFile);
  change(state);
  // Lines that have dropped are gone for good.
  const std::vector<SimEntry> phonebook = Phonebook();
  const int64_t now = now_ms_();
  for (const std::string& section : state.SectionNames()) {
    if (IsConnectionSection(section) && !StatusAt(state, section, phonebook, now)) {
      state.EraseSection(section);
    }
  }
  return files_.ReplaceFile(folder_ + kStateFile, Utf8ToCp1252(state.Text()), true);
}

void SimDialUpNetwork::Dial(const std::string& entry_name, const std::string& /*user*/,
                            const std::string& password) {
  TryDial(entry_name, password);
}

bool SimDialUpNetwork::TryDial(const std::string& entry_name, const std::string& password) {
  const std::vector<SimEntry> phonebook = Phonebook();
  const SimEntry* entry = nullptr;
  for (const SimEntry& candidate : phonebook) {
    if (EqualsIgnoreCase(candidate.name, entry_name)) {
      entry = &candidate;
      break;
    }
  }
  if (!entry)
    return false;  // the system refuses to dial an unknown entry
  return ChangeState([&](IniDocument& state) {
    const int64_t handle = Number(state, kNetSection, "NaechsteKennung", 1);
    state.Set(kNetSection, "NaechsteKennung", std::to_string(handle + 1));
    const int64_t attempt = Number(state, kAttemptsSection, entry->name, 0) + 1;
    uint32_t outcome = 0;
    if (attempt <= entry->failing_dials) {
      outcome = entry->error != 0 ? entry->error : kErrorLineBusy;
    } else if (!entry->password.empty() && password != entry->password) {
      outcome = kErrorLoginRefused;
    }
    // After a dial that gets through the next one starts counting failures afresh.
    state.Set(kAttemptsSection, entry->name, std::to_string(outcome == 0 ? 0 : attempt));
    const std::string section = kConnectionPrefix + std::to_string(handle);
    state.Set(section, "Kennung", std::to_string(handle));
    state.Set(section, "Eintrag", entry->name);
    state.Set(section, "Gewaehlt", std::to_string(now_ms_()));
    state.Set(section, "Ergebnis", std::to_string(outcome));
  });
}

void SimDialUpNetwork::HangUp(int64_t handle) {
  TryHangUp(handle);
}

bool SimDialUpNetwork::TryHangUp(int64_t handle) {
  return ChangeState(
      [&](IniDocument& state) { state.EraseSection(kConnectionPrefix + std::to_string(handle)); });
}

std::optional<TrafficCounters> SimDialUpNetwork::TrafficOf(int64_t handle) {
  const IniDocument& state = ReadIni(folder_ + kStateFile);
  const std::string section = kConnectionPrefix + std::to_string(handle);
  const std::optional<DialUpConnection> connection =
      StatusAt(state, section, Phonebook(), now_ms_());
  if (!connection || !state.Value(section, "Kennung"))
    return std::nullopt;
  // A line that is not yet established has moved nothing.
  return connection->connected ? TrafficAt(state, section, now_ms_()) : TrafficCounters{};
}

std::optional<TrafficCounters> SimDialUpNetwork::TrafficAtLineUp(int64_t handle) {
  if (!TrafficOf(handle))
    return std::nullopt;
  return TrafficCounters{};
}

bool SimDialUpNetwork::TryMoveTraffic(int64_t received, int64_t sent,
                                      std::optional<int64_t> rate_per_second) {
  bool moved = false;
  const bool changed = ChangeState([&](IniDocument& state) {
    const int64_t now = now_ms_();
    for (const std::string& section : state.SectionNames()) {
      const std::optional<DialUpConnection> connection =
          IsConnectionSection(section) ? StatusAt(state, section, Phonebook(), now) : std::nullopt;
      // A line still dialing moves the data once it is up.
      if (!connection || (!connection->connected && connection->error != kDialPending))
        continue;
      const int64_t from = std::max(now, ConnectedAt(state, section, Phonebook(), now));
      const TrafficCounters before = TrafficAt(state, section, from);
      const auto held = [](int64_t value) {
        return std::to_string(std::clamp<int64_t>(value, 0, kLargest));
      };
      state.Set(section, "Empfangen", held(before.received + received));
      state.Set(section, "Gesendet", held(before.sent + sent));
      state.Set(section, "Seit", std::to_string(from));
      if (rate_per_second)
        state.Set(section, "Rate", held(*rate_per_second));
      moved = true;
      break;
    }
  });
  return changed && moved;
}

std::optional<std::string> SimDialUpNetwork::ErrorText(uint32_t code) {
  return StandardDialErrorText(code);
}

}  // namespace tarivo
