#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "platform/services.h"
#include "program/options_page.h"
#include "state/options_state.h"

namespace Ui {
class TFrmOptions;
}

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tarivo {

struct CoreState;
class SettingsStore;

// "Info/Optionen": the options dialog. It shows the core's Settings record and the options
// state, takes a field into the record when the field is left (through the core's
// handlers, which check it), and leaves OK and Cancel to the core. Created once and shown
// again.
class TFrmOptions final : public QDialog {
  Q_OBJECT

 public:
  // What the dialog asks the user for a file: the title, the filter and the path shown
  // first; the chosen path, or an empty text when the user cancelled.
  using FileChooser = std::function<QString(QWidget* parent, const QString& title,
                                            const QString& filter, const QString& preset)>;

  // `state`, `services` and `store` must outlive the dialog.
  TFrmOptions(CoreState& state, const Services& services, SettingsStore& store,
              QWidget* parent = nullptr);
  ~TFrmOptions() override;

  // Replaces the file dialogs (tests).
  void SetFileChooser(FileChooser chooser) { choose_file_ = std::move(chooser); }
  // Runs after every change the dialog makes (the main window redraws its layout).
  void SetChangeHook(std::function<void()> hook) { changed_ = std::move(hook); }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Makes the dialog wide enough for every page's tab.
  void ShowEveryTab();
  void ConnectControls();
  // The controls of a signal row: its panel, the kind's list, the file, the file chooser
  // and the test button.
  struct SignalRowControls {
    QWidget* panel;
    QComboBox* kind;
    QLineEdit* file;
    QPushButton* choose;
    QPushButton* play;
  };
  std::array<SignalRowControls, OptionsState::kSignalRows> SignalRows() const;
  void ConnectSignalRows();
  void ConnectDialUpPage();
  // Draws the record and the options state into the controls.
  void Refresh();
  void ShowEntry();
  void ShowProgram();
  // Takes a left field into the record; false when the core refused its text.
  bool Commit(QLineEdit* field);
  bool CommitPending();
  void Changed();
  QString ChooseFile(const QString& title, const QString& filter, const QString& preset);
  void OpenLink(QLineEdit* field);

  std::unique_ptr<Ui::TFrmOptions> ui_;
  CoreState& state_;
  const Services services_;
  SettingsStore& store_;
  OptionsPage page_;  // the rules, over the records of state_
  FileChooser choose_file_;
  std::function<void()> changed_;
  // A field left with a changed text that the core has not seen yet.
  QLineEdit* pending_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace tarivo
