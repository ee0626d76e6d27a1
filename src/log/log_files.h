#pragma once

#include <string>
#include <string_view>

namespace tarivo {

struct LogState;
struct MeterState;
struct Services;
class LogWriter;

class FileSystem;

// The backup a deletion keeps of a log: its path with the extension ".OLD".
std::string BackupFileName(const std::string& log_file_name);
// The earlier backups, kept beside the newest: "tarivo.OLD.1" (the one before) up to
// kEarlierBackups.
inline constexpr int kEarlierBackups = 4;
std::string EarlierBackupFileName(const std::string& log_file_name, int age);
// Before a deletion makes its backup: the backups before it move one place back, so that a
// second deletion keeps the rows of the first; the oldest beyond kEarlierBackups goes.
void KeepEarlierBackups(FileSystem& files, const std::string& log_file_name);

// Takes the backup's name away when it is a second name of the log itself (a deletion
// that linked it and did not complete): a backup is never the live file, in which every
// line written would appear, and over which the next backup could not be renamed.
void UndoBackupThatIsTheLog(FileSystem& files, const std::string& log_file_name);

// The longest name the new-log dialog takes.
inline constexpr size_t kMaxLogNameLength = 40;

// A log name a phonebook entry can carry (without folder and ".LOG"): not empty and no path.
bool IsLogBaseName(std::string_view name);

// The path of the log file `base` in the program's folder: the file as the folder has it
// when one of that name exists in any letter case ("arcor.log"), else base + ".LOG".
std::string LogFilePathOf(const std::string& program_folder, const LogState& log,
                          const std::string& base);

// Whether a character may be typed into the new-log dialog's name: letters A to Z and a
// to z and the digits.
bool IsLogNameCharacter(char c);

// The question asked when the new log's name is that of a log there is.
std::string ExistingLogQuestion(const std::string& file_name);

// "Neue Logdatei erstellen": makes the log file `name` the one in use, creating it with its
// header line when it does not exist yet; a log of that name that exists is used only when
// the user confirms it. A name that is empty changes nothing; a file that cannot be created
// is reported and the log in use stays, with logging on.
void MnuNewLogClick(MeterState& meter, const std::string& program_folder, const LogState& log,
                    const Services& services, LogWriter& writer, const std::string& name);

}  // namespace tarivo
