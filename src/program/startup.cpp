#include "program/startup.h"

#include <iostream>

#include "base/file_names.h"
#include "base/ini_document.h"
#include "base/number_format.h"
#include "base/text.h"
#include "dial/dial_entry.h"
#include "dial/dial_menu.h"
#include "meter/ruleset_catalog.h"
#include "meter/window_commands.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "program/core.h"
#include "program/settings_store.h"
#include "tariff/billing_period.h"
#include "tariff/charge_rules.h"

namespace tarivo {
namespace {

// The rulesets are read before the settings, which may name one as the zone in use. A
// refused file is named once, in a message and on standard error.
void LoadOfferedRulesets(CoreState& state, const Services& services) {
  if (state.Rulesets.Folders.empty())
    return;
  LoadRulesets(state.Rulesets, state.Menu, services.files);
  if (state.Rulesets.Refusals.empty())
    return;
  for (const std::string& refusal : state.Rulesets.Refusals)
    std::cerr << "tarivo: Tarifdatei nicht übernommen: " << refusal << "\n";
  services.dialogs.ShowMessage(MessageKind::Warning, RefusedRulesetsMessage(state.Rulesets));
}

}  // namespace

bool FormCreate(Core& core, const CommandLine& command_line) {
  CoreState& state = core.state();
  const Services& services = core.services();
  const DateTime today = static_cast<DateTime>(DayNumber(services.clock.Now()));

  // The holiday calendar ends with 1999.
  if (today > *EncodeDate(1999, 12, 31)) {
    services.dialogs.ShowMessage(MessageKind::Warning, kYear2000Message);
  }

  StartupValues& startup = state.Startup;
  state.Meter.LogFileName = state.ProgramFolder + startup.ProgramName + ".LOG";
  startup.IniFileName = state.ProgramFolder + startup.ProgramName + ".INI";
  if (command_line.LogName) {
    const std::string named = state.ProgramFolder + WithExtension(*command_line.LogName, ".LOG");
    // A path the settings file cannot keep whole is refused here, where it is given.
    if (CharacterCount(named) > IniDocument::kMaxValueCharacters) {
      services.dialogs.ShowMessage(MessageKind::Warning,
                                   LogPathTooLongMessage(state.Meter.LogFileName));
    } else {
      state.Meter.LogFileName = named;
      startup.LogFromCommandLine = true;
    }
  }
  if (command_line.IniName) {
    startup.IniFileName = state.ProgramFolder + WithExtension(*command_line.IniName, ".INI");
  }

  BuildDialMenu(state.Dial, state.Settings, state.Menu, services.dialup);
  LoadOfferedRulesets(state, services);
  startup.RunStartDate = today;
  if (!core.settings_store().LoadSettings(true))
    return false;

  // The allowance begins afresh when this run is in a billing period after the last run's,
  // by the rule the meter follows across midnight.
  DateTime last_run_day = startup.LastRunStartDate;
  if (FollowBillingPeriod(last_run_day, today, StartDayOf(state.Settings.StartTag)))
    state.Meter.CityPlusUsed = 0;

  core.log_writer().PrepareLogFile();
  core.settings_store().MovePasswordsToTheKeyring();
  if (state.Settings.Minimiert)
    MnuMinimierenClick(state.Window, state.Menu);
  return true;
}

void StartupComplete(Core& core, const CommandLine& command_line) {
  CoreState& state = core.state();
  if (!command_line.StartEntryName)
    return;
  const auto& connections = state.Settings.Connections;
  for (size_t i = 0; i < connections.size(); ++i) {
    if (EqualsIgnoreCase(connections[i].Name, *command_line.StartEntryName)) {
      state.Dial.DialIndex = static_cast<int>(i);
      DialEntry(state.Dial, state.Settings, core.services());
      return;
    }
  }
  state.Dial.DialIndex = -1;  // a name not in the phonebook dials nothing
}

void FormDestroy(Core& core) {
  CoreState& state = core.state();
  // Nothing that runs as the program ends asks or shows anything.
  core.settings_store().SaveSettingsAtTheEnd();
  if (state.Meter.Running) {
    state.Meter.Running = false;
    if (state.Log.LogEnabled)
      core.log_writer().WriteLogEntry(true);
  }
}

}  // namespace tarivo
