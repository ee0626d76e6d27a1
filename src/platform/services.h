#pragma once

namespace tarivo {

class Clock;
class DialUpNetwork;
class Dialogs;
class FileSystem;
class Notifications;
class SecretStore;
class ProcessLauncher;
class Shell;
class SoundOutput;
class TitleBar;

// The platform services the core works with, built once by main() of each program (or by a
// test) and handed to the core's constructors. Each reference must outlive every object
// it is given to.
struct Services {
  Clock& clock;
  SoundOutput& sound;
  FileSystem& files;
  Dialogs& dialogs;
  DialUpNetwork& dialup;
  TitleBar& titlebar;
  Shell& shell;
  ProcessLauncher& processes;
  Notifications& notifications;
  SecretStore& secrets;
};

}  // namespace tarivo
