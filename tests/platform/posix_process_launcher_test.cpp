// Connection programs as real child processes.
#include "platform/posix/posix_process_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "base/shell_words.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace tarivo {
namespace {

using testing::TempFolder;

// Waits up to two seconds for a file to have content.
std::string WaitForFile(const TempFolder& folder, const std::string& name) {
  // Up to 200 looks with 10 ms between them make the two seconds; a timeout gives an empty string.
  for (int i = 0; i < 200; ++i) {
    const std::string content = folder.Read(name);
    // A report counts only once its last line is ended, so a half-written one is never parsed.
    if (!content.empty() && content.back() == '\n')
      return content;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

using testing::ProcessRunning;

// Looks every 10 ms and once more after the last sleep: 2000 ms makes 200 looks and a final one.
bool EndsWithin(pid_t pid, int milliseconds) {
  for (int i = 0; i < milliseconds / 10; ++i) {
    if (!ProcessRunning(pid))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !ProcessRunning(pid);
}

// A program that writes its process number, folder and words, then waits.
std::string WriteProgram(const TempFolder& folder) {
  const std::string path = folder.File("programm.sh");
  // The report is written under a temporary name and then moved, so a reader finds it whole or not
  // at all. The exec keeps the shell's process number, so the number reported by $$ stays that of
  // the sleeping program.
  folder.Write(
      "programm.sh",
      "#!/bin/sh\n"
      "out=\"$1\"; shift\n"
      "{ echo $$; pwd; echo $#; for w in \"$@\"; do echo \"[$w]\"; done; } > \"$out.tmp\"\n"
      "mv \"$out.tmp\" \"$out\"\n"
      "exec sleep 30\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

TEST(ShellWords, SplitAsAShellSplitsWithoutExpanding) {
  EXPECT_EQ(SplitShellWords("a  b\t'c d' \"e \\\"f\\\"\" g\\ h $HOME *"),
            (std::vector<std::string>{"a", "b", "c d", "e \"f\"", "g h", "$HOME", "*"}));
  EXPECT_EQ(SplitShellWords(""), std::vector<std::string>{});
  // A quoted nothing is still a word, whereas an empty line above has none.
  EXPECT_EQ(SplitShellWords("''"), std::vector<std::string>{""});
  // A quote left open runs to the end of the line.
  EXPECT_EQ(SplitShellWords("'offen"), std::vector<std::string>{"offen"});
}

TEST(PosixProcessLauncher, StartsInTheProgramsFolderWithItsWordsAndEndsExactlyIt) {
  TempFolder folder;
  const std::string program = WriteProgram(folder);
  PosixProcessLauncher launcher;
  // The program shifts its first word, the report's path, away, so three of the four words are
  // counted. $HOME and ;rm arriving unchanged show that no shell read the line.
  const auto handle =
      launcher.Start(program, folder.File("a") + " 'zwei Worte' $HOME ';rm'", folder.path(), 1);
  ASSERT_TRUE(handle);
  const std::string report = WaitForFile(folder, "a");
  ASSERT_FALSE(report.empty());
  const pid_t pid = std::stoi(report);
  // The folder's path ends in a slash, which pwd does not print.
  std::string folder_without_slash = folder.path();
  folder_without_slash.pop_back();
  // The first line is the process number, which differs on each run; the rest is compared exactly.
  EXPECT_EQ(report.substr(report.find('\n') + 1),
            folder_without_slash + "\n3\n[zwei Worte]\n[$HOME]\n[;rm]\n");
  EXPECT_TRUE(ProcessRunning(pid));
  EXPECT_NE(::getsid(pid), ::getsid(0)) << "a session of its own, so it outlives Tarivo";

  const auto other = launcher.Start(program, folder.File("b"), folder.path(), 0);
  ASSERT_TRUE(other);
  const pid_t other_pid = std::stoi(WaitForFile(folder, "b"));
  launcher.End(*handle);
  EXPECT_TRUE(EndsWithin(pid, 2000));
  EXPECT_TRUE(ProcessRunning(other_pid)) << "ending one program leaves the others alone";
  launcher.End(*handle);  // ended already: nothing happens
  launcher.Release(*handle);
  // Released without being ended: it keeps running.
  launcher.Release(*other);
  EXPECT_TRUE(ProcessRunning(other_pid));
  ::kill(other_pid, SIGKILL);
}

TEST(PosixProcessLauncher, AProgramThatCannotBeStartedGivesNoHandle) {
  TempFolder folder;
  PosixProcessLauncher launcher;
  EXPECT_FALSE(launcher.Start(folder.File("fehlt"), "", folder.path(), 0));
  folder.Write("text.txt", "kein Programm");
  EXPECT_FALSE(launcher.Start(folder.File("text.txt"), "", folder.path(), 0));
  // /bin/true could run, so here it is the missing folder that refuses the start.
  EXPECT_FALSE(launcher.Start("/bin/true", "", folder.File("kein-ordner"), 0));
}

}  // namespace
}  // namespace tarivo
