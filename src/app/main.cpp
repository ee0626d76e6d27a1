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
#include "platform/linux/dbus_notifications.h"
#include "platform/linux/instance_doorbell.h"
#include "platform/linux/keychain_secret_store.h"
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

// The folder of a simulated network named on the command line is made when it is missing;
// false (and said) when it cannot be.
bool MakeSimFolder(const tarivo::CommandLine& command_line, tarivo::Dialogs& dialogs) {
  if (command_line.SimFolder.empty())
    return true;
  std::error_code error;
  std::filesystem::create_directories(command_line.SimFolder, error);
  if (!error)
    return true;
  dialogs.ShowMessage(
      tarivo::MessageKind::Error,
      "Der Ordner " + command_line.SimFolder +
          " des simulierten DFÜ-Netzwerks kann nicht angelegt werden: " + error.message());
  return false;
}

// The platform of the window program: the parts the core is handed, made as the command
// line and the display ask.
struct WindowPlatform {
  WindowPlatform(const tarivo::CommandLine& command_line, const std::string& folder)
      : clock(ClockOffset(command_line)) {
    using namespace tarivo;
    if (command_line.Network == "none") {
      network = std::make_unique<NoDialUpNetwork>();
    } else if (command_line.Network == "nm") {
      network = std::make_unique<NmDialUpNetwork>(QDBusConnection::systemBus());
    } else {
      network = std::make_unique<SimDialUpNetwork>(
          files, command_line.SimFolder.empty() ? folder : command_line.SimFolder);
    }
    const bool x11 = QGuiApplication::platformName() == "xcb";
    if (x11)
      titlebar = X11TitleBar::Open();
    if (!titlebar)
      titlebar = std::make_unique<NoTitleBar>();
    // On X11 a connection program started minimized or maximized gets that window mode.
    if (x11)
      window_manager = X11WindowManager::Open();
    if (window_manager)
      window_modes = std::make_unique<WindowModeLauncher>(posix_processes, *window_manager);
  }

  // /T: places the program's clock at another moment; it runs on in real time from there.
  static tarivo::DateTime ClockOffset(const tarivo::CommandLine& command_line) {
    if (!command_line.ClockStart)
      return 0.0;
    return *command_line.ClockStart - tarivo::ToLocalDateTime(std::chrono::system_clock::now());
  }

  tarivo::Services ServicesWith(tarivo::Dialogs& dialogs) {
    tarivo::ProcessLauncher& processes =
        window_modes ? static_cast<tarivo::ProcessLauncher&>(*window_modes) : posix_processes;
    return {clock,     sound, files,     dialogs,       *network,
            *titlebar, shell, processes, notifications, secrets};
  }

  tarivo::LocalClock clock;
  tarivo::QtSoundOutput sound;
  tarivo::PosixFileSystem files;
  std::unique_ptr<tarivo::DialUpNetwork> network;
  std::unique_ptr<tarivo::TitleBar> titlebar;
  tarivo::QtShell shell;
  tarivo::DBusNotifications notifications{QDBusConnection::sessionBus()};
  tarivo::KeychainSecretStore secrets{tarivo::kKeyringService};
  std::unique_ptr<tarivo::X11WindowManager> window_manager;
  tarivo::PosixProcessLauncher posix_processes;
  std::unique_ptr<tarivo::WindowModeLauncher> window_modes;
};

// Where the program finds the files that come with it: the manual and the FAQ beside the
// executable (a build tree, an unpacked copy) or installed beside its bin folder; the
// rulesets of the data folder, then those that come with the program.
void PlaceProgramFiles(tarivo::CoreState& state, const std::string& folder) {
  using tarivo::ExecutableFolder;
  state.ProgramFolder = folder;
  state.Startup.DocumentationFolders = {ExecutableFolder(),
                                        ExecutableFolder() + TARIVO_DOC_FROM_BIN "/"};
  state.Rulesets.Folders = {folder + "Tarife/", ExecutableFolder() + "Tarife/",
                            ExecutableFolder() + TARIVO_RULESETS_FROM_BIN "/"};
}

// The second copy's work: 0 when the running copy's window came to the front.
int BringRunningCopyToFront(int argc, char** argv, const tarivo::SingleInstance& instance) {
  {
    QCoreApplication ringing(argc, argv);
    constexpr int kAnswerWithinMs = 5000;
    if (tarivo::InstanceDoorbell::Ring(instance.DoorbellPath(), kAnswerWithinMs))
      return 0;
  }
  const char* const message =
      "Tarivo läuft bereits, aber sein Fenster ließ sich nicht nach vorn holen. Öffnen Sie es "
      "über sein Symbol im Infobereich.";
  std::cerr << "tarivo: " << message << "\n";
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
    QApplication app(argc, argv);
    tarivo::InstallGermanQtTexts(app);
    tarivo::QtDialogs dialogs;
    dialogs.ShowMessage(tarivo::MessageKind::Error, message);
    dialogs.WaitForMessages();
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarivo;
  // A write past a file-size limit falls short instead of ending the program mid-line, so
  // that the log writer takes it back and says so.
  std::signal(SIGXFSZ, SIG_IGN);
  const CommandLine command_line =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (command_line.Help) {
    std::cout << kWindowProgramUsage;
    return OutputReached(std::cout, std::cerr, "tarivo") ? 0 : 1;
  }
  // A second copy ends here before it reads or writes anything: it brings the running
  // copy's window to the front, as a second start of a desktop program does, and says so
  // when that fails.
  const SingleInstance instance(SingleInstance::SessionName("Tarivo Pro"));
  if (!instance.IsFirst())
    return BringRunningCopyToFront(argc, argv, instance);

  // The window repaints two small labels every second. Through shared memory Qt waits for
  // the X server before each paint, a round trip that is most of a tick's work; an image
  // sent over the connection needs no wait and costs less for areas this small. A choice of
  // the user's own is kept, and programs started later do not inherit this one.
  const bool shared_memory_chosen = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  if (!shared_memory_chosen)
    qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication app(argc, argv);
  if (!shared_memory_chosen)
    qunsetenv("QT_XCB_NO_MITSHM");
  QApplication::setApplicationName("Tarivo Pro");
  // The desktop knows the program by its desktop file, installed under the application id.
  QGuiApplication::setDesktopFileName(TARIVO_APP_ID);
  QApplication::setQuitOnLastWindowClosed(false);
  if (!InstallGermanQtTexts(app))
    std::cerr << "tarivo: Qts deutsche Texte fehlen (Paket qt6-translations-l10n); die "
                 "Standarddialoge bleiben englisch.\n";
  QtDialogs dialogs;
  if (command_line.Error) {
    dialogs.ShowMessage(MessageKind::Error, *command_line.Error);
    dialogs.WaitForMessages();
    return 2;
  }

  const auto started = std::filesystem::file_time_type::clock::now();
  std::string refusal;
  const std::optional<std::string> data_folder = DataFolder(&refusal);
  if (!data_folder) {
    std::cerr << "tarivo: " << refusal << "\n";
    dialogs.ShowMessage(MessageKind::Error, refusal);
    dialogs.WaitForMessages();
    return 1;
  }
  const std::string& folder = *data_folder;
  RemoveStaleTemporaryFiles(folder, started);
  if (!MakeSimFolder(command_line, dialogs)) {
    dialogs.WaitForMessages();
    return 1;
  }
  WindowPlatform platform(command_line, folder);

  Core core(platform.ServicesWith(dialogs));
  CoreState& state = core.state();
  PlaceProgramFiles(state, folder);
  state.Window.TrayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
  // A program that cannot start says why and ends once that is read.
  if (!FormCreate(core, command_line)) {
    dialogs.WaitForMessages();
    return 1;
  }

  TFrmMain form(core);
  app.installEventFilter(new WindowPlacement(&form, &app));
  dialogs.SetModalWindowHost(&form);
  QtClipboard clipboard;
  form.SetClipboard(&clipboard);
  form.SetWindowManager(platform.window_manager.get());
  if (!state.Window.WindowHidden)
    form.show();
  CloseOnTerminationSignals(core, form);
  const InstanceDoorbell doorbell(instance.DoorbellPath(), [&form] { return form.BringToFront(); });
  form.StartMeterTimer(command_line);
  const int status = app.exec();
  dialogs.SetModalWindowHost(nullptr);
  return status;
}
