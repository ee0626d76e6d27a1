#pragma once

#include <string>

#include "settings/settings.h"
#include "state/budget_state.h"
#include "state/button_state.h"
#include "state/chart_state.h"
#include "state/dial_state.h"
#include "state/log_state.h"
#include "state/meter_display.h"
#include "state/meter_state.h"
#include "state/options_state.h"
#include "state/popup_menu.h"
#include "state/ruleset_state.h"
#include "state/startup_values.h"
#include "state/tray_icon.h"
#include "state/watch_state.h"
#include "state/window_state.h"

namespace tarivo {

// Everything the program holds for the run, the state of its user interface included.
// The handlers of the core read and write these records; a front end only draws them.
struct CoreState {
  // The program's data folder, ending in "/": settings, log and simulation files live here.
  std::string ProgramFolder;
  MeterState Meter;
  WatchState Watch;
  MeterDisplay Display;
  ButtonState BtnStartStop;
  PopupMenu Menu;
  TrayIcon Tray;
  ::tarivo::Settings Settings;
  LogState Log;
  StartupValues Startup;
  WindowState Window;
  TariffChartState Chart;
  DialState Dial;
  OptionsState Options;
  RulesetState Rulesets;
  BudgetState Budget;
};

}  // namespace tarivo
