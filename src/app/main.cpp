// tarivo: the window program. Wires the core, the platform and the main window.
#include <fcntl.h>
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>

#include "base/console_output.h"
#include "platform/dial_up_network.h"
#include "platform/headless/null_services.h"
#include "platform/linux/nm_dial_up_network.h"
#include "platform/linux/qt_clipboard.h"
#include "platform/linux/qt_services.h"
#include "platform/linux/window_mode_launcher.h"
#include "platform/linux/x11_title_bar.h"
#include "platform/linux/x11_window_manager.h"
#include "platform/posix/data_folder.h"
#include "platform/posix/local_clock.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_process_launcher.h"
#include "platform/posix/single_instance.h"
#include "platform/sim/sim_dial_up_network.h"
#include "program/command_line.h"
#include "program/core.h"
#include "program/startup.h"
#include "ui/german_qt.h"
#include "ui/meter/tfrm_main.h"
#include "ui/qt_dialogs.h"
#include "ui/window_placement.h"

namespace {

int g_signal_pipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const char byte = 1;
  (void)!::write(g_signal_pipe[1], &byte, 1);
}

// SIGTERM, SIGINT and SIGHUP (a desktop logging out) close the window as the user would:
// the settings are saved and a running connection's line is completed.
// Nobody may be there to answer a prompt, so the line keeps the name it has.
void CloseOnTerminationSignals(tarivo::Core& core, tarivo::TFrmMain& form) {
  // Close-on-exec: a program started for a connection must not be able to close Tarivo.
  if (::pipe2(g_signal_pipe, O_CLOEXEC) != 0)
    return;
  auto* notifier = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, &form);
  QObject::connect(notifier, &QSocketNotifier::activated, &form, [&core, &form] {
    char byte;
    (void)!::read(g_signal_pipe[0], &byte, 1);
    core.state().Window.ClosingUnattended = true;
    form.close();
  });
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    sigaction(signal, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarivo;
  const CommandLine command_line =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (command_line.Help) {
    std::cout << kWindowProgramUsage;
    return OutputReached(std::cout, std::cerr, "tarivo") ? 0 : 1;
  }
  // A second copy ends here before it reads or writes anything. It shows no window; one
  // started from a terminal or a script is told why nothing happens.
  const SingleInstance instance(SingleInstance::SessionName("Tarivo Pro"));
  if (!instance.IsFirst()) {
    std::cerr << "Tarivo läuft bereits.\n";
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName("Tarivo Pro");
  QApplication::setQuitOnLastWindowClosed(false);
  if (!InstallGermanQtTexts(app))
    std::cerr << "tarivo: Qts deutsche Texte fehlen (Paket qt6-translations-l10n); die "
                 "Standarddialoge bleiben englisch.\n";
  QtDialogs dialogs;
  if (command_line.Error) {
    dialogs.ShowMessage(MessageKind::Error, *command_line.Error);
    return 2;
  }

  const auto started = std::filesystem::file_time_type::clock::now();
  const std::string folder = DataFolder();
  RemoveStaleTemporaryFiles(folder, started);
  // The folder of a simulated network named on the command line is made when it is missing.
  if (!command_line.SimFolder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(command_line.SimFolder, error);
    if (error) {
      dialogs.ShowMessage(MessageKind::Error, "Der Ordner " + command_line.SimFolder +
                                                  " des simulierten DFÜ-Netzwerks kann nicht "
                                                  "angelegt werden: " +
                                                  error.message());
      return 1;
    }
  }
  // /T: places the program's clock at another moment; it runs on in real time from there.
  const DateTime offset =
      command_line.ClockStart
          ? *command_line.ClockStart - ToLocalDateTime(std::chrono::system_clock::now())
          : 0.0;
  LocalClock clock(offset);
  QtSoundOutput sound;
  PosixFileSystem files;
  std::unique_ptr<DialUpNetwork> network;
  if (command_line.Network == "none") {
    network = std::make_unique<NoDialUpNetwork>();
  } else if (command_line.Network == "nm") {
    network = std::make_unique<NmDialUpNetwork>(QDBusConnection::systemBus());
  } else {
    network = std::make_unique<SimDialUpNetwork>(
        files, command_line.SimFolder.empty() ? folder : command_line.SimFolder);
  }
  std::unique_ptr<TitleBar> titlebar;
  if (QGuiApplication::platformName() == "xcb")
    titlebar = X11TitleBar::Open();
  if (!titlebar)
    titlebar = std::make_unique<NoTitleBar>();
  QtShell shell;
  // On X11 a connection program started minimized or maximized gets that window mode.
  std::unique_ptr<X11WindowManager> window_manager;
  if (QGuiApplication::platformName() == "xcb")
    window_manager = X11WindowManager::Open();
  PosixProcessLauncher posix_processes;
  std::unique_ptr<WindowModeLauncher> window_modes;
  if (window_manager)
    window_modes = std::make_unique<WindowModeLauncher>(posix_processes, *window_manager);
  ProcessLauncher& processes =
      window_modes ? static_cast<ProcessLauncher&>(*window_modes) : posix_processes;

  Core core(Services{clock, sound, files, dialogs, *network, *titlebar, shell, processes});
  CoreState& state = core.state();
  state.ProgramFolder = folder;
  // The manual and the FAQ lie beside the executable in a build tree or an unpacked copy,
  // and are installed beside the program's bin folder, wherever the prefix is.
  state.Startup.DocumentationFolders = {ExecutableFolder(),
                                        ExecutableFolder() + TARIVO_DOC_FROM_BIN "/"};
  // Rulesets: the user's own in the data folder, then those that come with the program.
  state.Rulesets.Folders = {folder + "Tarife/", ExecutableFolder() + "Tarife/",
                            ExecutableFolder() + TARIVO_RULESETS_FROM_BIN "/"};
  state.Window.TrayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
  if (!FormCreate(core, command_line))
    return 1;

  TFrmMain form(core);
  app.installEventFilter(new WindowPlacement(&form, &app));
  dialogs.SetModalWindowHost(&form);
  QtClipboard clipboard;
  form.SetClipboard(&clipboard);
  form.SetWindowManager(window_manager.get());
  if (!state.Window.WindowHidden)
    form.show();
  CloseOnTerminationSignals(core, form);
  form.StartMeterTimer(command_line);
  const int status = app.exec();
  dialogs.SetModalWindowHost(nullptr);
  return status;
}
