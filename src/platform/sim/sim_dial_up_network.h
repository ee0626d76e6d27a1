#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/ini_document.h"
#include "platform/dial_up_network.h"
#include "platform/file_system.h"

namespace tarivo {

// One entry of the simulated phonebook.
struct SimEntry {
  std::string name;
  int connect_seconds = 3;     // from the dial to the established connection
  std::string password;        // the password the remote side expects; empty: any
  uint32_t error = 0;          // the error code failing dials end with
  int failing_dials = 0;       // that many dials in a row fail, then one connects
  int drop_after_seconds = 0;  // the line drops this long after connecting; 0: never
};

// A dial-up network played by files in one folder, so that every process using the same
// folder (the window program, tarivo-cli sim, tests) sees the same line:
//
//   simnet-phonebook.ini  the phonebook: one section per entry, in phonebook order, with
//                         the keys Verbindungsaufbau (seconds), Passwort, Fehler (code),
//                         Fehlversuche (count) and Abbruch (seconds connected)
//   simnet-state.ini      the connections and the count of failed dials per entry; a
//                         connection's traffic as the bytes moved each way up to a moment
//                         (Empfangen, Gesendet, Seit) and a rate from then on (Rate, bytes
//                         a second each way)
//
// Without a phonebook file the demo entries of DemoPhonebook() are used. Changes to the
// state are made under an exclusive lock of simnet-state.lock and written as a whole, so
// concurrent processes neither lose nor tear each other's changes.
class SimDialUpNetwork final : public DialUpNetwork {
 public:
  static constexpr const char* kPhonebookFile = "simnet-phonebook.ini";
  static constexpr const char* kStateFile = "simnet-state.ini";
  static constexpr const char* kLockFile = "simnet-state.lock";

  // `folder` ends with "/"; `now_ms` gives the wall clock in milliseconds since 1970.
  // `files` must outlive the network.
  SimDialUpNetwork(FileSystem& files, std::string folder,
                   std::function<int64_t()> now_ms = SystemMilliseconds);

  std::vector<DialUpConnection> ActiveConnections() override;
  std::optional<std::vector<std::string>> PhonebookEntries() override;
  void Dial(const std::string& entry, const std::string& user,
            const std::string& password) override;
  void HangUp(int64_t handle) override;
  std::optional<std::string> ErrorText(uint32_t code) override;
  std::optional<TrafficCounters> TrafficOf(int64_t handle) override;
  // A simulated line's counters start at 0 as it comes up.
  std::optional<TrafficCounters> TrafficAtLineUp(int64_t handle) override;

  // Dial and HangUp as tarivo-cli uses them: false when the line's files could not be
  // changed (the folder is missing or may not be written).
  bool TryDial(const std::string& entry, const std::string& password);
  bool TryHangUp(int64_t handle);
  // The line moves `received` and `sent` bytes now, and from now on `rate_per_second`
  // bytes a second each way when given (0 stops it); a line still dialing, once it is up.
  // False when no line is there or the line's files could not be changed.
  bool TryMoveTraffic(int64_t received, int64_t sent, std::optional<int64_t> rate_per_second);

  // The phonebook file's entries, or the demo entries when there is no file; valid until
  // the next call.
  const std::vector<SimEntry>& Phonebook() const;
  static std::vector<SimEntry> DemoPhonebook();
  static int64_t SystemMilliseconds();

 private:
  template <typename Change>
  bool ChangeState(Change change);

  // The file as read, valid until the next call: one that has not changed since it was
  // read last is not read again (the window asks for the line at every tick), nor copied.
  const IniDocument& ReadIni(const std::string& path) const;

  struct ReadFileCache {
    FileSystem::FileStamp stamp;
    IniDocument ini;
  };
  mutable std::map<std::string, ReadFileCache> read_files_;
  // The files read that could not be stamped, as read last.
  mutable std::map<std::string, IniDocument> unstamped_;
  // The entries of the phonebook file of this stamp, made once for every tick that asks.
  mutable std::optional<FileSystem::FileStamp> phonebook_stamp_;
  mutable std::vector<SimEntry> phonebook_;

  FileSystem& files_;
  std::string folder_;
  std::function<int64_t()> now_ms_;
};

}  // namespace tarivo
