#pragma once

#include "budget/budget_watch.h"
#include "log/log_viewer.h"
#include "log/log_writer.h"
#include "meter/charge_meter.h"
#include "meter/connection_watcher.h"
#include "state/core_state.h"

namespace tarivo {

// The records of a run that the log viewer reads, for whoever holds the whole run: the
// program's core, its front ends and the tests.
inline LogViewer::Records LogViewerRecordsOf(const CoreState& state) {
  return {state.Log,  state.Meter,    state.Settings,     state.Startup,
          state.Menu, state.Rulesets, state.ProgramFolder};
}

// The records of a run that the meter reads and writes.
inline ChargeMeter::Records MeterRecordsOf(CoreState& state) {
  return {state.Meter, state.Display,  state.Menu,     state.Tray,         state.Startup,
          state.Log,   state.Settings, state.Rulesets, state.ProgramFolder};
}

// The records of a run that the log writer reads and writes.
inline LogWriter::Records LogWriterRecordsOf(CoreState& state) {
  return {state.Meter, state.Log, state.Menu, state.Display, state.Settings, state.ProgramFolder};
}

// The records of a run that the connection watcher reads and writes.
inline ConnectionWatcher::Records WatcherRecordsOf(CoreState& state) {
  return {state.Watch, state.Meter, state.Display, state.BtnStartStop, state.Menu,
          state.Tray,  state.Dial,  state.Window,  state.Settings};
}

// The records of a run that the budget reads and writes.
inline BudgetWatch::Records BudgetRecordsOf(CoreState& state) {
  return {state.Budget, state.Display,  state.Meter,   state.Menu,
          state.Log,    state.Settings, state.Options, state.Rulesets};
}

}  // namespace tarivo
