#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp1252.h"
#include "dial/dial_entry.h"
#include "dial/stored_password.h"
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

// The program started on a folder with the phonebook entry "Arcor", its keyring in
// memory.
struct KeyringWorld : testing::FakePlatform {
  explicit KeyringWorld(const TempFolder& folder) : FakePlatform(At(1999, 3, 17, 10)) {
    network.phonebook = std::vector<std::string>{"Arcor"};
    core.state().ProgramFolder = folder.path();
  }
  bool Start() { return FormCreate(core, CommandLine()); }
  OptionsPage Page() { return OptionsPageOf(core.state(), core.services()); }
  void Dial() { DialEntry(core.state().Dial, core.state().Settings, core.services(), 0); }

  NoProcessLauncher processes;
  Core core{services(processes)};
};

TEST(Keyring, APasswordTypedInTheOptionsIsTheKeyringsAndDialedWith) {
  TempFolder folder;
  KeyringWorld world(folder);
  ASSERT_TRUE(world.Start());
  OptionsPage page = world.Page();
  page.FormShow();
  EXPECT_TRUE(world.core.state().Options.PasswordStorable);
  page.CbxPasswordExit("geheim");
  page.FormClose(world.core.settings_store(), true);
  EXPECT_EQ(world.secrets.secrets, (std::map<std::string, std::string>{{"Arcor", "geheim"}}));
  ExpectNoPasswordIn(folder.Read("tarivo.INI"), "geheim");

  // Started again, the entry is dialed with it, unasked; the options show it.
  KeyringWorld again(folder);
  again.secrets.secrets = world.secrets.secrets;
  ASSERT_TRUE(again.Start());
  again.Dial();
  ASSERT_EQ(again.network.dials.size(), 1u);
  EXPECT_TRUE(again.network.dials[0].password == "geheim");
  EXPECT_EQ(again.dialogs.password_prompts, 0);
  OptionsPage shown = again.Page();
  shown.FormShow();
  EXPECT_TRUE(ShownPassword(*shown.SelectedConnection()) == "geheim");
  // Emptied in the options, it leaves the keyring: the next dial asks.
  shown.CbxPasswordExit("");
  shown.FormClose(again.core.settings_store(), true);
  EXPECT_TRUE(again.secrets.secrets.empty());
  ExpectNoPasswordIn(folder.Read("tarivo.INI"), "geheim");
}

TEST(Keyring, WithoutAKeyringThePasswordIsAskedAtEachDialAndThatIsSaidOnce) {
  TempFolder folder;
  KeyringWorld world(folder);
  world.secrets.available = false;
  ASSERT_TRUE(world.Start());
  OptionsPage page = world.Page();
  page.FormShow();
  EXPECT_FALSE(world.core.state().Options.PasswordStorable);
  page.CbxPasswordExit("geheim");  // the field is disabled: nothing is taken
  page.FormClose(world.core.settings_store(), true);
  world.dialogs.password_answers = {std::string("geheim"), std::string("geheim")};
  world.Dial();
  world.Dial();
  EXPECT_EQ(world.dialogs.password_prompts, 2);
  ASSERT_EQ(world.network.dials.size(), 2u);
  EXPECT_TRUE(world.network.dials[1].password == "geheim");
  EXPECT_EQ(world.dialogs.messages(),
            (std::vector<RecordingDialogs::Message>{{MessageKind::Warning, kNoKeyringMessage}}));
  ExpectNoPasswordIn(folder.Read("tarivo.INI"), "geheim");
}

// An older copy's password in the file and no keyring: the start says so at once; as the
// program ends nothing asks the keyring or shows anything, and the password stays in the
// file where it was, for the keyring to take once there is one.
TEST(Keyring, TheEndAsksNothingAndKeepsAnOlderCopysPasswordWhereItWas) {
  TempFolder folder;
  folder.Write("tarivo.INI",
               "[Arcor]\r\n1=" + EncodeStoredPassword(ScramblePassword("geheim")) + "\r\n");
  const std::string kept = folder.Read("tarivo.INI");
  KeyringWorld world(folder);
  world.secrets.available = false;
  ASSERT_TRUE(world.Start());
  EXPECT_EQ(world.dialogs.messages(),
            (std::vector<RecordingDialogs::Message>{{MessageKind::Warning, kNoKeyringMessage}}));
  world.dialogs.Clear();
  world.core.state().Dial.NoKeyringSaid = false;  // as if said in an earlier run
  world.secrets.secrets = {{"Arcor", "untouched"}};
  world.secrets.available = true;  // a keyring that would answer, and prompt, at the end
  FormDestroy(world.core);
  EXPECT_TRUE(world.dialogs.messages().empty());
  EXPECT_EQ(world.secrets.secrets.at("Arcor"), "untouched") << "the keyring was not asked";
  EXPECT_NE(folder.Read("tarivo.INI").find(EncodeStoredPassword(ScramblePassword("geheim"))),
            std::string::npos)
      << folder.Read("tarivo.INI") << " was " << kept;
}

}  // namespace
}  // namespace tarivo
