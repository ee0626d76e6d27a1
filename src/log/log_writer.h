#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "platform/dial_up_network.h"
#include "platform/file_system.h"
#include "platform/services.h"

namespace tarivo {

struct LogState;
struct MeterDisplay;
struct MeterState;
struct PopupMenu;
struct Settings;

// What the writer asks of the rest of the program.
class LogWriterPeers {
 public:
  virtual ~LogWriterPeers() = default;
  // The name of a connection metered by hand, asked for as its line ends (NameManuell):
  // `name` as the user leaves it, empty after Cancel.
  virtual std::string NameOfManualConnection(const std::string& name) = 0;
};

inline constexpr const char* kLogWriteError = "Fehler beim Schreiben der Logdatei!";
inline constexpr const char* kLogCreateError = "Fehler beim Anlegen der Logdatei!";
inline constexpr const char* kLogUpdateError = "Fehler beim Aktualisieren der Logdatei!";
inline constexpr const char* kLogBusyError =
    "Die Logdatei wird gerade von einem anderen Programm beschrieben. Diese Verbindung wird "
    "nicht protokolliert.";
// How long a writer waits for another to finish its line before it gives up.
inline constexpr int kLogLockWaitMilliseconds = 2000;
inline constexpr const char* kCrashMessage =
    "Tarivo wurde durch einen\n"
    "Systemabsturz vorzeitig beendet.\n"
    "Der letzte Eintrag in der Logdatei\n"
    "stimmt deshalb nur annähernd.";
// The tail given to a head whose connection left no crash marker, so that no later line is
// glued to it. Its figures are zero; its name says why.
inline constexpr const char* kIncompleteEntryName = "(unvollständig)";

// A marker that holds no tail of the log's form is kept under its name and this suffix.
inline constexpr const char* kBadMarkerSuffix = ".defekt";
// What the user is told of such a marker, kept as `kept_as`.
std::string BadMarkerMessage(const std::string& kept_as);

// What the user is told when something other than a file stands where `marker` belongs.
std::string MarkerInTheWayMessage(const std::string& marker);

// The crash marker beside a log file: its path with the extension replaced by ".ERR".
std::string MarkerFileName(const std::string& log_file_name);
// How far behind the line's bytes the marker may be, in seconds of online time.
inline constexpr int kMarkerBytesPaceSeconds = 5;

// Writes each metered connection as one line of the log file in use (MeterState's
// LogFileName): the head when the meter starts, the tail when it ends, and meanwhile the
// tail as it stands in the crash marker, so that a crash loses at most the last unit.
// Any failed file operation shows its message once and turns logging off for the run.
class Clock;

class LogWriter {
 public:
  // The records the writer reads and writes.
  struct Records {
    MeterState& meter;
    LogState& log;
    PopupMenu& menu;  // the log files' items
    const MeterDisplay& display;
    const Settings& settings;
    const std::string& program_folder;
  };
  LogWriter(const Records& records, const Services& services, LogWriterPeers& peers);

  // ToLogFile true: while the meter runs, appends the head of the line to the log file;
  // otherwise completes the line (asking for a name first when the meter ran by hand and
  // NameManuell is set) and deletes the marker. ToLogFile false: rewrites the marker with
  // the tail as the display reads now. Call only while logging is enabled.
  void WriteLogEntry(bool ToLogFile);

  // Rewrites the marker when the connection's line has moved bytes since it was last
  // written and that is kMarkerBytesPaceSeconds ago or more, so that a crash loses none of
  // the bytes the log can know of: a meter restarted on the line goes on from the
  // counters in the marker.
  void KeepBytesInMarker();

  // Creates the log file in use when missing, rebuilds the list of log files and their
  // menu items, and completes a line that a crash left unfinished.
  void PrepareLogFile();

  // Lists the log files of the data folder anew, with their menu items: one another
  // program wrote since shows when the menu opens.
  void RebuildLogFileList();

  // The log-file menu item at `index` of LogFileList was chosen.
  void SelectLogFile(size_t index);

  // The last line this writer completed, without its line end.
  const std::string& last_line() const { return last_line_; }

  // For a replay on a scripted clock, which passes hours in moments: the marker is
  // rewritten at most once per `interval` days of `real_clock`'s steady time (the first
  // one of a connection always). A replay killed meanwhile loses at most that much of its
  // line's figures, and can be replayed. Without it, every rewrite is written.
  void PaceMarkers(const Clock& real_clock, DateTime interval) {
    marker_clock_ = &real_clock;
    marker_interval_ = interval;
  }

 private:
  // Takes the lock of the log for the connection that begins, or refuses the connection.
  void ClaimLine();
  // WriteLogEntry's three writes: the marker rewritten with the tail as the display reads
  // now, the head of the line appended when the meter starts, the line completed when it
  // ends (with the marker removed once the tail is in the log).
  void WriteMarker();
  void WriteHead();
  void CompleteLine();
  // The tail of the connection's line as the display reads now.
  std::string TailOfLine() const;
  // Completes a head that a crash left from its marker, when no other writer holds the log.
  void CompleteCrashedLine();
  // The same under the lock this writer holds. `at_start`: the log is being taken into
  // use, and a meter about to start on the crashed connection's line may go on from its
  // counters.
  void CompleteLineOfCrash(bool at_start);
  // Ends an unfinished last line that no marker can complete (`file_end` holds the last
  // bytes of the log file): a head gets a tail with zero figures, anything else a line end.
  // False when the file could not be written.
  bool CloseUnfinishedLine(const std::string& file_end);
  // The marker holds no tail of the log's form: the head is ended as an unfinished entry
  // and the marker is renamed, so that the user can look at it.
  void SetBadMarkerAside(const std::string& file_end);
  // Cuts the last `extra_bytes` of the log file in use away.
  bool CutOffEnd(size_t extra_bytes);
  void Fail(const char* message);

  Records records_;
  Services services_;
  LogWriterPeers& peers_;
  // The log file that holds the head of the connection being metered, until its tail
  // follows: a crash marker beside it belongs to that connection, not to a crash.
  std::string open_head_file_;
  // The lock of that file from the connection's first marker to its tail: no other writer
  // touches the line or its marker.
  std::unique_ptr<FileLock> line_lock_;
  // Another writer held the log when this connection began: nothing of it is written.
  bool line_refused_ = false;
  std::string last_line_;
  const Clock* marker_clock_ = nullptr;
  DateTime marker_interval_ = 0.0;
  std::optional<DateTime> last_marker_;  // steady time of the connection's last marker
  // The line's counters in the marker written last, and when that was (services' clock).
  std::optional<TrafficCounters> marker_counters_;
  DateTime marker_written_ = 0.0;
};

}  // namespace tarivo
