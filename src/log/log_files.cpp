/*
 * Names and rotates the backups of a log, turns a log's base name into a path, and switches the
 * program to another log file. The functions keep no state of their own: disk access goes through
 * the FileSystem passed in or held by Services, and the log in use is the path in MeterState. The
 * backup functions build their names from BackupFileName, so the rotation and the link check look
 * at the same file.
 */
#include "log/log_files.h"

#include <optional>

#include "base/file_names.h"
#include "base/text.h"
#include "log/log_entry.h"
#include "log/log_writer.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/services.h"
#include "state/log_state.h"
#include "state/meter_state.h"

namespace tarivo {

std::string BackupFileName(const std::string& log_file_name) {
  return WithExtension(log_file_name, ".OLD");
}

std::string EarlierBackupFileName(const std::string& log_file_name, int age) {
  return BackupFileName(log_file_name) + "." + std::to_string(age);
}

void KeepEarlierBackups(FileSystem& files, const std::string& log_file_name) {
  const std::string newest = BackupFileName(log_file_name);
  if (!files.FileExists(newest))
    return;
  // Runs from the oldest place down, so each target has already been moved on: ".OLD.3" to
  // ".OLD.4" first, ".OLD" to ".OLD.1" last. Counting upwards would rename onto backups not yet
  // moved.
  for (int age = kEarlierBackups; age >= 1; --age) {
    const std::string older = EarlierBackupFileName(log_file_name, age);
    const std::string younger = age == 1 ? newest : EarlierBackupFileName(log_file_name, age - 1);
    if (files.FileExists(younger))
      files.RenameFile(younger, older);
  }
}

void UndoBackupThatIsTheLog(FileSystem& files, const std::string& log_file_name) {
  const std::string backup = BackupFileName(log_file_name);
  const std::optional<FileSystem::FileStamp> log = files.StampOf(log_file_name);
  const std::optional<FileSystem::FileStamp> old = files.StampOf(backup);
  // Inode numbers are unique only within one device, so both must match. Removing one of two hard
  // links leaves the data under the other name.
  if (log && old && log->device == old->device && log->inode == old->inode)
    files.RemoveFile(backup);
}

bool IsLogBaseName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

std::string LogFilePathOf(const std::string& program_folder, const LogState& log,
                          const std::string& base) {
  // The folder's own spelling is returned, so "Arcor" finds "arcor.log" rather than naming a
  // second file where case matters. `program_folder` must end in its separator, as none is added.
  for (const std::string& name : log.LogFileNames) {
    if (EqualsIgnoreCase(name, base + ".LOG"))
      return program_folder + name;
  }
  return program_folder + base + ".LOG";
}

std::string ExistingLogQuestion(const std::string& file_name) {
  return "Die Logdatei " + file_name +
         " gibt es schon. Soll sie mit ihren Einträgen als Logdatei benutzt werden?";
}

bool IsLogNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void MnuNewLogClick(MeterState& meter, const std::string& program_folder, const LogState& log,
                    const Services& services, LogWriter& writer, const std::string& name) {
  if (name.empty() || name.size() > kMaxLogNameLength)
    return;
  for (char c : name) {
    if (!IsLogNameCharacter(c))
      return;
  }
  const std::string path = LogFilePathOf(program_folder, log, name);
  // A log of that name is there already: it is used only when the user says so, and then
  // as it is, with its entries.
  if (services.files.FileExists(path) &&
      !services.dialogs.Confirm(ExistingLogQuestion(FileNamePart(path))))
    return;
  // A failed creation is reported only if the file is still absent afterwards.
  if (!services.files.FileExists(path) &&
      !services.files.CreateFile(path, std::string(kLogHeaderLine) + "\r\n", true) &&
      !services.files.FileExists(path)) {
    services.dialogs.ShowMessage(MessageKind::Error, kLogCreateError);
    return;
  }
  // Every earlier return leaves the log in use unchanged.
  meter.LogFileName = path;
  writer.PrepareLogFile();
}

}  // namespace tarivo
