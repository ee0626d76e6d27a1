/*
 * Starts the programs that belong to a connection and, when the lines are hung up, ends those
 * marked for it; the list in DialState links the two.
 */
#include "dial/hang_up.h"

#include "base/file_names.h"
#include "platform/dial_up_network.h"
#include "platform/process_launcher.h"
#include "settings/settings.h"
#include "state/dial_state.h"

namespace tarivo {

void HangUpAll(DialState& dial, const Services& services) {
  for (const DialUpConnection& connection : services.dialup.ActiveConnections()) {
    services.dialup.HangUp(connection.handle);
  }
  // The lines are down by now, but the programs and their records stay for a later call.
  if (dial.KeepPrograms)
    return;
  std::vector<StartedProgram>& started = dial.StartedPrograms;
  for (const StartedProgram& program : started) {
    if (EndsWithConnection(program.CloseApp))
      services.processes.End(program.Handle);
    // Each handle is released, also when its program keeps running, and only after End has used
    // it.
    services.processes.Release(program.Handle);
  }
  // Forgotten: a program is ended at most once.
  started.clear();
}

void StartConnectionPrograms(DialState& dial, const Settings& settings,
                             const std::string& connection_name, const Services& services,
                             int mode) {
  const ConnectionSettings* connection = FindConnection(settings, connection_name);
  if (!connection)
    return;
  // StartMode is text and is compared as text: mode 1 matches "1" but not "01".
  const std::string wanted = std::to_string(mode);
  for (const ConnectionProgram& program : connection->Programs) {
    if (program.StartMode != wanted)
      continue;
    // A window mode that is no number (an edited file) counts as normal.
    const int window_mode = WholeNumberOr(program.WindowMode, 0);
    const std::optional<ProcessHandle> handle = services.processes.Start(
        program.Path, program.Parameter, FolderOfPath(program.Path), window_mode);
    // A failed start is recorded with handle 0 and does not keep the next programs from starting.
    dial.StartedPrograms.push_back({handle.value_or(0), program.CloseApp});
  }
}

}  // namespace tarivo
