// The passwords in a real Secret Service: gnome-keyring-daemon on the private session bus
// of the test, unlocked with a test password, in a home folder of its own
// (keyring_test.sh starts it); and on a bus without any keyring.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "base/cp1252.h"
#include "dial/dial_entry.h"
#include "dial/stored_password.h"
#include "platform/linux/keychain_secret_store.h"
#include "program/core.h"
#include "program/options_page.h"
#include "program/startup.h"
#include "settings/scramble_password.h"
#include "support/fake_platform.h"
#include "support/meter_world.h"
#include "support/password_forms.h"
#include "support/temp_folder.h"

namespace tarivo {
namespace {

using testing::At;
using testing::ExpectNoPasswordIn;
using testing::TempFolder;

// What secret-tool reads from the keyring for the program's entry `key`.
std::string SecretToolLookup(const std::string& key) {
  const std::string command = "secret-tool lookup server Tarivo user '" + key + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string output;
  char buffer[256];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
    output += buffer;
  return output;
}

// The program on the real keyring, its other services fakes, with the entry "Arcor".
struct KeyringProgram : testing::FakePlatform {
  explicit KeyringProgram(const TempFolder& folder) : FakePlatform(At(1999, 3, 17, 10)) {
    network.phonebook = std::vector<std::string>{"Arcor"};
    core.state().ProgramFolder = folder.path();
  }
  Services WithKeyring() {
    Services with = services(processes);
    return {with.clock,    with.sound, with.files,     with.dialogs,       with.dialup,
            with.titlebar, with.shell, with.processes, with.notifications, keyring};
  }
  bool Start() { return FormCreate(core, CommandLine()); }
  OptionsPage Page() { return OptionsPageOf(core.state(), core.services()); }

  NoProcessLauncher processes;
  KeychainSecretStore keyring{kKeyringService};
  Core core{WithKeyring()};
};

TEST(WithKeyring, SecretsAreWrittenReadAndRemoved) {
  KeychainSecretStore keyring(kKeyringService);
  EXPECT_EQ(keyring.ReadSecret("Niemand").status, SecretStore::Status::NotFound);
  ASSERT_EQ(keyring.WriteSecret("Probe", "äöü geheim"), SecretStore::Status::Done);
  const SecretStore::ReadResult read = keyring.ReadSecret("Probe");
  EXPECT_EQ(read.status, SecretStore::Status::Done);
  EXPECT_EQ(read.secret, "äöü geheim");
  EXPECT_EQ(SecretToolLookup("Probe"), "äöü geheim");
  EXPECT_EQ(keyring.RemoveSecret("Probe"), SecretStore::Status::Done);
  EXPECT_EQ(keyring.ReadSecret("Probe").status, SecretStore::Status::NotFound);
  EXPECT_EQ(keyring.RemoveSecret("Probe"), SecretStore::Status::Done);
}

TEST(WithKeyring, APasswordSetInTheOptionsIsInTheKeyringNotInTheFile) {
  TempFolder folder;
  KeyringProgram program(folder);
  ASSERT_TRUE(program.Start());
  OptionsPage page = program.Page();
  page.FormShow();
  page.CbxPasswordExit("Sesam öffne dich");
  page.FormClose(program.core.settings_store(), true);
  EXPECT_EQ(SecretToolLookup("Arcor"), "Sesam öffne dich");
  ExpectNoPasswordIn(folder.Read("tarivo.INI"), "Sesam öffne dich");
  // Started again, the program dials with it.
  KeyringProgram again(folder);
  ASSERT_TRUE(again.Start());
  DialEntry(again.core.state().Dial, again.core.state().Settings, again.core.services(), 0);
  ASSERT_EQ(again.network.dials.size(), 1u);
  EXPECT_EQ(again.network.dials[0].password, "Sesam öffne dich");
  EXPECT_EQ(again.dialogs.password_prompts, 0);
  ASSERT_EQ(again.keyring.RemoveSecret("Arcor"), SecretStore::Status::Done);
}

// An older copy's password moves as the program starts, so that a keyring that cannot take
// it is said then, not as the program ends.
TEST(WithKeyring, AnOlderFilesPasswordMovesAtTheStart) {
  TempFolder folder;
  folder.Write("tarivo.INI",
               "[Arcor]\r\n0=anna\r\n1=" + Utf8ToCp1252(ScramblePassword("geheim")) + "\r\n");
  KeyringProgram program(folder);
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(SecretToolLookup("Arcor"), "geheim");
  const std::string file = folder.Read("tarivo.INI");
  ExpectNoPasswordIn(file, "geheim");
  EXPECT_NE(file.find("[Arcor]\r\n0=anna\r\n1=\r\n"), std::string::npos) << file;
  ASSERT_EQ(program.keyring.RemoveSecret("Arcor"), SecretStore::Status::Done);
}

TEST(WithoutKeyring, NothingIsKeptTheUserIsToldOnceAndAskedAtEachDial) {
  KeychainSecretStore keyring(kKeyringService);
  EXPECT_EQ(keyring.ReadSecret("Arcor").status, SecretStore::Status::Unavailable);
  EXPECT_EQ(keyring.WriteSecret("Arcor", "geheim"), SecretStore::Status::Unavailable);

  TempFolder folder;
  folder.Write("tarivo.INI",
               "[Arcor]\r\n0=anna\r\n1=" + Utf8ToCp1252(ScramblePassword("alt")) + "\r\n");
  KeyringProgram program(folder);
  ASSERT_TRUE(program.Start());
  // The older file's password still dials, and stays where it is: nothing is lost.
  ASSERT_TRUE(program.core.settings_store().SaveSettings());
  EXPECT_NE(folder.Read("tarivo.INI").find(Utf8ToCp1252(ScramblePassword("alt"))),
            std::string::npos);
  program.core.state().Settings.Connections[0].Password.clear();
  program.core.state().Settings.Connections[0].PasswordInFile = false;
  program.dialogs.password_answers = {std::string("neu"), std::string("neu")};
  for (int dial = 0; dial < 2; ++dial)
    DialEntry(program.core.state().Dial, program.core.state().Settings, program.core.services(), 0);
  EXPECT_EQ(program.dialogs.password_prompts, 2);
  EXPECT_EQ(program.dialogs.messages(),
            (std::vector<RecordingDialogs::Message>{{MessageKind::Warning, kNoKeyringMessage}}));
  OptionsPage page = program.Page();
  page.FormShow();
  EXPECT_FALSE(program.core.state().Options.PasswordStorable);
  EXPECT_EQ(program.dialogs.messages().size(), 1u);
}

}  // namespace
}  // namespace tarivo

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
