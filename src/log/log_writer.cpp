#include "log/log_writer.h"

#include <algorithm>
#include <cmath>

#include "base/cp1252.h"
#include "base/file_names.h"
#include "base/number_format.h"
#include "base/text.h"
#include "log/log_entry.h"
#include "log/log_files.h"
#include "log/log_table.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/sound_output.h"
#include "settings/settings.h"
#include "state/log_state.h"
#include "state/meter_display.h"
#include "state/meter_state.h"
#include "state/popup_menu.h"

namespace tarivo {
namespace {

constexpr const char* kLineEnd = "\r\n";
// Enough of a log file's end to hold its whole last line when that is a head.
constexpr size_t kFileEndBytes = 256;

bool HasLogExtension(const std::string& name) {
  return name.size() > 4 &&
         EqualsIgnoreCase(std::string_view(name).substr(name.size() - 4), ".LOG");
}

// The unfinished last line of a file's end, or nullopt when the file ends with a line end
// (or is empty).
std::optional<std::string> UnfinishedLastLine(const std::string& file_end) {
  if (file_end.empty() || file_end.back() == '\n')
    return std::nullopt;
  const size_t line_end = file_end.rfind('\n');
  return line_end == std::string::npos ? file_end : file_end.substr(line_end + 1);
}

// The marker's second line: the metered line's handle and its counters when the marker was
// written, in the bytes tag of the log's lines: "Leitung=3 {E=250000 S=1234}".
constexpr std::string_view kCountersKey = "Leitung=";

std::string CountersLine(int64_t handle, const TrafficCounters& counters) {
  return std::string(kCountersKey) + std::to_string(handle) + " " + TrafficLogName(counters, "");
}

std::optional<LogState::CrashedLine> ReadCountersLine(std::string_view line) {
  if (line.substr(0, kCountersKey.size()) != kCountersKey)
    return std::nullopt;
  line.remove_prefix(kCountersKey.size());
  const size_t blank = line.find(' ');
  const std::string_view handle_text = line.substr(0, blank);
  if (blank == std::string_view::npos || handle_text.empty() ||
      !std::all_of(handle_text.begin(), handle_text.end(),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const std::optional<int64_t> handle = ParseCount(handle_text);
  const TrafficLogTag tag = ReadTrafficLogName(line.substr(blank + 1));
  if (!handle || !tag.bytes || !tag.connection_name.empty())
    return std::nullopt;
  return LogState::CrashedLine{*handle, *tag.bytes};
}

// A marker as written: the tail, and the line's counters where it has them.
struct MarkerContent {
  std::string tail;
  std::optional<LogState::CrashedLine> line;
};
// nullopt when the marker holds anything else.
std::optional<MarkerContent> ReadMarker(const std::string& bytes) {
  const size_t tail_end = bytes.find("\r\n");
  if (tail_end == std::string::npos)
    return bytes.find_first_of("\r\n") == std::string::npos && !bytes.empty()
               ? std::optional<MarkerContent>({bytes, std::nullopt})
               : std::nullopt;
  MarkerContent content{bytes.substr(0, tail_end), std::nullopt};
  const std::string rest = bytes.substr(tail_end + 2);
  if (rest.empty())
    return content;
  if (rest.size() < 2 || rest.compare(rest.size() - 2, 2, "\r\n") != 0)
    return std::nullopt;
  content.line = ReadCountersLine(std::string_view(rest).substr(0, rest.size() - 2));
  if (!content.line)
    return std::nullopt;
  return content;
}

// A tail's figures as a line's are checked, and none below zero: a connection never has
// fewer than no units or a negative amount.
bool FiguresOfATail(const std::string& line) {
  const LogCells cells = ParseLogLine(line);
  const std::optional<int64_t> units = ParseCount(cells[kColUnits]);
  const std::optional<double> amount = ParseDecimal(cells[kColAmount]);
  return units && *units >= 0 && amount && *amount >= 0.0 && !std::signbit(*amount);
}

}  // namespace

std::string BadMarkerMessage(const std::string& kept_as) {
  return "Die Absturzmarke der Logdatei war beschädigt. Der letzte Eintrag wurde als " +
         std::string(kIncompleteEntryName) + " abgeschlossen; die Marke liegt als \"" + kept_as +
         "\" neben der Logdatei.";
}

std::string MarkerInTheWayMessage(const std::string& marker) {
  return "An der Stelle der Absturzmarke \"" + marker +
         "\" liegt etwas anderes als eine Datei (ein Ordner oder ein Gerät). Solange es dort "
         "liegt, wird nichts protokolliert.";
}

std::string MarkerFileName(const std::string& log_file_name) {
  return WithExtension(log_file_name, ".ERR");
}

LogWriter::LogWriter(const Records& records, const Services& services, LogWriterPeers& peers)
    : records_(records), services_(services), peers_(peers) {}

void LogWriter::Fail(const char* message) {
  services_.dialogs.ShowMessage(MessageKind::Error, message);
  records_.log.LogEnabled = false;
}

void LogWriter::WriteLogEntry(bool ToLogFile) {
  // The lock comes before the first byte of a connection, its marker included: a writer
  // that is refused must not touch the marker of the one that meters into this log.
  if (records_.meter.Running && !line_lock_ && !line_refused_) {
    ClaimLine();
    if (!records_.log.LogEnabled) {
      line_lock_.reset();  // what the lock found turned logging off
      return;
    }
  }
  if (!ToLogFile)
    WriteMarker();
  else if (records_.meter.Running)
    WriteHead();
  else
    CompleteLine();
}

void LogWriter::ClaimLine() {
  // One writer a log from the first marker to the tail: a second one (another copy of the
  // program, tarivo-cli) would take this line for one a crash left and complete it.
  line_lock_ = services_.files.LockFile(records_.meter.LogFileName, kLogLockWaitMilliseconds);
  if (!line_lock_) {
    line_refused_ = true;
    // Something planted in the guard's place is no other writer: the user is told what.
    const std::string in_the_way = services_.files.WhatStopsTheLock(records_.meter.LogFileName);
    services_.dialogs.ShowMessage(MessageKind::Error,
                                  in_the_way.empty() ? kLogBusyError : in_the_way);
    return;
  }
  // A writer that held the lock meanwhile may have been killed with its line open: its head
  // is completed from its marker before this connection's marker takes the marker's place.
  CompleteLineOfCrash(false);
}

void LogWriter::WriteHead() {
  if (line_refused_)
    return;
  const std::string& log = records_.meter.LogFileName;
  // A head whose line was never completed must not have this one glued to it; a log that
  // was removed meanwhile is made anew with its header line.
  const FileSystem::ReadResult end = services_.files.ReadFileTail(log, kFileEndBytes);
  const std::string header =
      end.ok && end.bytes.empty() ? std::string(kLogHeaderLine) + kLineEnd : std::string();
  if (!end.exists || !end.ok || !CloseUnfinishedLine(end.bytes) ||
      !services_.files.AppendToFile(log,
                                    header + Utf8ToCp1252(LogHead(records_.meter.StartTime)))) {
    line_lock_.reset();
    Fail(kLogWriteError);
    return;
  }
  open_head_file_ = log;
}

std::string LogWriter::TailOfLine() const {
  const MeterState& meter = records_.meter;
  const std::string name = TrafficLogName(meter.Traffic.Bytes(), meter.ConnectionName);
  if (!meter.ActiveRuleset || !meter.RulesetSteps)
    return LogTail(meter.StartTime, meter.Elapsed, records_.display, name);
  const Ruleset& ruleset = *meter.ActiveRuleset;
  return LogTail(meter.StartTime, meter.Elapsed, records_.display,
                 RulesetLogName(ruleset.file_name, name),
                 RulesetLogAmount(meter.RulesetAmount(), ruleset.currency_digits));
}

void LogWriter::WriteMarker() {
  if (line_refused_)
    return;
  if (marker_clock_) {
    const DateTime now = marker_clock_->Steady();
    if (last_marker_ && now - *last_marker_ < marker_interval_)
      return;  // paced: the next unit's marker holds these figures and more
    last_marker_ = now;
  }
  const MeterState& meter = records_.meter;
  std::string content = TailOfLine() + kLineEnd;
  // The line's counters as last seen, for a meter restarted on the line after a crash.
  std::optional<TrafficCounters> counters;
  if (!meter.Manual && meter.Traffic.Known) {
    counters = meter.Traffic.Last;
    content += CountersLine(meter.LineHandle, *counters) + kLineEnd;
  }
  const std::string marker = MarkerFileName(meter.LogFileName);
  if (!services_.files.ReplaceFile(marker, Utf8ToCp1252(content), true)) {
    Fail(kLogWriteError);
    return;
  }
  marker_counters_ = counters;
  marker_written_ = services_.clock.Steady();
}

void LogWriter::KeepBytesInMarker() {
  const MeterState& meter = records_.meter;
  if (!meter.Running || !line_lock_ || line_refused_ || !meter.Traffic.Known ||
      marker_counters_ == meter.Traffic.Last)
    return;
  if (services_.clock.Steady() - marker_written_ < kMarkerBytesPaceSeconds * kOneSecond)
    return;
  WriteMarker();
}

void LogWriter::CompleteLine() {
  if (line_refused_) {
    line_refused_ = false;  // the next connection asks for the lock again
    return;
  }
  // A tail only ever completes the head this writer wrote: a refused connection whose
  // start goes on after the program ended it (its message was open meanwhile) has none.
  if (open_head_file_.empty())
    return;
  MeterState& meter = records_.meter;
  if (meter.Manual && records_.settings.NameManuell)
    meter.ConnectionName = peers_.NameOfManualConnection(meter.ConnectionName);
  const std::string tail = TailOfLine();
  const std::string marker = MarkerFileName(meter.LogFileName);
  // The marker holds the figures of the last unit (of long ago when paced): the final ones
  // go into it first, so that a tail that cannot be written is completed with them.
  if (!services_.files.ReplaceFile(marker, Utf8ToCp1252(tail + kLineEnd), true)) {
    Fail(kLogWriteError);
    return;
  }
  last_marker_.reset();
  if (!services_.files.AppendToFile(meter.LogFileName, Utf8ToCp1252(tail + kLineEnd))) {
    Fail(kLogWriteError);  // the marker stays: it holds the line's tail
    return;
  }
  open_head_file_.clear();
  last_line_ = LogHead(meter.StartTime) + tail;
  const bool removed = services_.files.RemoveFile(marker);
  line_lock_.reset();
  if (!removed)
    Fail(kLogWriteError);
}

void LogWriter::PrepareLogFile() {
  const std::string& log = records_.meter.LogFileName;
  // Once logging is off nothing is written, so a failure is reported only once.
  // Only a regular file is a log: a FIFO, a device or a dangling link in its place would be
  // replaced by one.
  // Made only where nothing is, so that two programs starting at once cannot replace each
  // other's new log (and the head written into it); readable by the user alone.
  if (records_.log.LogEnabled && !services_.files.FileExists(log) &&
      (services_.files.PathTaken(log) ||
       !services_.files.CreateFile(log, std::string(kLogHeaderLine) + kLineEnd, true)) &&
      !services_.files.FileExists(log)) {
    Fail(kLogCreateError);
  }
  RebuildLogFileList();
  // What a deletion killed midway left: a backup that is the log under a second name, of
  // the log in use (wherever it lies) and of the others of the folder.
  UndoBackupThatIsTheLog(services_.files, log);
  for (const std::string& name : records_.log.LogFileNames) {
    if (records_.program_folder + name != log)
      UndoBackupThatIsTheLog(services_.files, records_.program_folder + name);
  }
  if (records_.log.LogEnabled && open_head_file_ != log)
    CompleteCrashedLine();
}

void LogWriter::RebuildLogFileList() {
  LogState& log = records_.log;
  log.ConnectionLogNames = {kLogFileOfMenu};
  std::vector<std::string> names;
  for (const std::string& name : services_.files.ListFiles(records_.program_folder)) {
    if (!HasLogExtension(name))
      continue;
    names.push_back(name);
    log.ConnectionLogNames.push_back(name.substr(0, name.size() - 4));
  }
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return LessIgnoreCase(a, b); });
  log.LogFileNames = names;
  log.LogFileList.clear();
  for (const std::string& name : names)
    log.LogFileList.push_back(name.substr(0, name.size() - 4));

  // The mark goes to the file in use by its real name: two logs whose names differ only
  // in letter case are two files.
  const std::string in_use = FileNamePart(records_.meter.LogFileName);
  std::vector<MenuItemState>& items = records_.menu.LogFileItems;
  items.clear();
  for (size_t i = 0; i < log.LogFileList.size(); ++i)
    items.emplace_back(log.LogFileList[i], log.LogFileNames[i] == in_use);
}

void LogWriter::CompleteCrashedLine() {
  // A writer that holds the log is metering its line: that line is no crash's to repair.
  const std::unique_ptr<FileLock> lock = services_.files.LockFile(records_.meter.LogFileName, 0);
  if (lock)
    CompleteLineOfCrash(true);
}

void LogWriter::CompleteLineOfCrash(bool at_start) {
  const std::string& log = records_.meter.LogFileName;
  const std::string marker = MarkerFileName(log);
  FileSystem& files = services_.files;
  const FileSystem::ReadResult end = files.ReadFileTail(log, kFileEndBytes);
  if (!end.exists || !end.ok) {
    Fail(kLogUpdateError);
    return;
  }
  const std::optional<std::string> unfinished = UnfinishedLastLine(end.bytes);
  // A line cut short while its tail was appended (a full disk) still begins with its head.
  const bool ends_with_head = unfinished && unfinished->size() >= kLogHeadLength &&
                              IsLogHead(unfinished->substr(0, kLogHeadLength));
  if (files.PathTaken(marker) && !files.FileExists(marker)) {
    // A folder or a device where the marker belongs: nothing of the program's, and no line
    // can be metered safely beside it.
    services_.dialogs.ShowMessage(MessageKind::Error, MarkerInTheWayMessage(marker));
    records_.log.LogEnabled = false;
    return;
  }
  if (!files.FileExists(marker)) {
    if (!CloseUnfinishedLine(end.bytes))
      Fail(kLogUpdateError);
    return;
  }
  if (!ends_with_head) {
    // The program ended between writing the marker and the head: there is no line to
    // complete. An unfinished line of another kind is ended so the next head starts afresh.
    if (!CloseUnfinishedLine(end.bytes) || !files.RemoveFile(marker))
      Fail(kLogUpdateError);
    return;
  }

  services_.sound.Beep();
  services_.dialogs.ShowMessage(MessageKind::Information, kCrashMessage);
  const FileSystem::ReadResult read = files.ReadFile(marker);
  if (!read.ok) {
    Fail(kLogUpdateError);
    return;
  }
  if (read.bytes.empty() || read.bytes.front() == '\r' || read.bytes.front() == '\n') {
    if (!CloseUnfinishedLine(end.bytes) || !files.RemoveFile(marker))
      Fail(kLogUpdateError);
    return;
  }
  // Only a tail of the log's own form completes the head; anything else (a marker damaged
  // or planted) would become a line no reader can read. It is kept aside for the user.
  const std::optional<MarkerContent> content = ReadMarker(read.bytes);
  const std::string head = unfinished->substr(0, kLogHeadLength);
  if (!content || !IsWholeLogLine(head + content->tail) || !TailFitsHead(head, content->tail) ||
      !FiguresOfATail(head + content->tail)) {
    SetBadMarkerAside(end.bytes);
    return;
  }
  // What followed the head is cut away, so that the marker's tail makes a whole line; the
  // marker goes only once that line is in the log: it is the only copy of the tail.
  if (unfinished->size() > kLogHeadLength && !CutOffEnd(unfinished->size() - kLogHeadLength)) {
    Fail(kLogUpdateError);
    return;
  }
  if (!files.AppendToFile(log, content->tail + kLineEnd) || !files.RemoveFile(marker)) {
    Fail(kLogUpdateError);
    return;
  }
  if (at_start)
    records_.log.LineOfCrash = content->line;
}

void LogWriter::SetBadMarkerAside(const std::string& file_end) {
  const std::string& log = records_.meter.LogFileName;
  const std::string marker = MarkerFileName(log);
  const std::string aside = marker + kBadMarkerSuffix;
  std::string unfinished = *UnfinishedLastLine(file_end);
  // The head stays and gets the tail of an unfinished entry.
  if (unfinished.size() > kLogHeadLength && !CutOffEnd(unfinished.size() - kLogHeadLength)) {
    Fail(kLogUpdateError);
    return;
  }
  unfinished.resize(kLogHeadLength);
  if (!CloseUnfinishedLine(unfinished) || !services_.files.RenameFile(marker, aside)) {
    Fail(kLogUpdateError);
    return;
  }
  services_.dialogs.ShowMessage(MessageKind::Error, BadMarkerMessage(FileNamePart(aside)));
}

bool LogWriter::CutOffEnd(size_t extra_bytes) {
  const FileSystem::ReadResult file = services_.files.ReadFile(records_.meter.LogFileName);
  return file.ok && file.bytes.size() >= extra_bytes &&
         services_.files.TruncateFile(records_.meter.LogFileName, file.bytes.size() - extra_bytes);
}

bool LogWriter::CloseUnfinishedLine(const std::string& file_end) {
  const std::optional<std::string> unfinished = UnfinishedLastLine(file_end);
  if (!unfinished)
    return true;
  // A head cut short as it was written (a full disk): nothing was metered on it yet, so it
  // goes, and the file ends where the line before it ended.
  if (IsLogHeadFragment(*unfinished))
    return CutOffEnd(unfinished->size());
  std::string ending = kLineEnd;
  if (unfinished->size() == kLogHeadLength) {
    // The login time stands in columns 16 to 23 of the head; with no online time the
    // logout is the login.
    const std::string login = Cp1252ToUtf8(unfinished->substr(15, 8));
    ending = Utf8ToCp1252(login + " 00:00:00 ? ?   0   0,00 " + kIncompleteEntryName) + kLineEnd;
  }
  return services_.files.AppendToFile(records_.meter.LogFileName, ending);
}

void LogWriter::SelectLogFile(size_t index) {
  if (index >= records_.log.LogFileNames.size())
    return;
  records_.meter.LogFileName = records_.program_folder + records_.log.LogFileNames[index];
  PrepareLogFile();
}

}  // namespace tarivo
