#pragma once

#include <string>

#include "dial/dial_state.h"
#include "log/log_state.h"
#include "meter/button_state.h"
#include "meter/meter_display.h"
#include "meter/meter_state.h"
#include "meter/popup_menu.h"
#include "meter/startup_values.h"
#include "meter/tray_icon.h"
#include "meter/watch_state.h"
#include "meter/window_state.h"
#include "settings/settings.h"
#include "tariff/chart_state.h"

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
};

}  // namespace tarivo
