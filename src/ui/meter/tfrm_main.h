#pragma once

#include <QLabel>
#include <QMenu>
#include <QPoint>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "program/command_line.h"
#include "state/meter_display.h"
#include "state/popup_menu.h"
#include "ui/modal_window_guard.h"

class QFrame;

namespace tarivo {

class Core;
class Clipboard;
class WindowManager;
class TFrmLog;
class TFrmNewFile;
class TFrmOptions;
class TFrmTarif;
class TFrmBudget;
class TFrmDatenmenge;
class MainPopupMenu;

// The main window: a borderless 202 x 51 window that stays on top and shows the meter. It
// draws the core's records and forwards clicks, drags and the timer to the core's
// handlers; it decides no rule.
class TFrmMain final : public QWidget, public ModalWindowHost {
  Q_OBJECT

 public:
  // `core` must outlive the window. The tray icon is shown while the core's WindowState
  // says the desktop has a tray.
  explicit TFrmMain(Core& core, QWidget* parent = nullptr);
  ~TFrmMain() override;

  // Starts the 988 ms timer and finishes start-up (the entry named on the command line).
  void StartMeterTimer(const CommandLine& command_line);
  // Draws the core's state: labels, button, tray icon, window visibility and layout.
  void Refresh();
  // A second start of the program: the window shown and raised over the others (and over
  // it a window of the program's that waits for an answer); false when it is not shown.
  bool BringToFront();

  // The modal-window rule: the core's records change, the window follows them.
  void BeforeModalWindow() override;
  void AfterModalWindow() override;

  QLabel* label(const QString& name) const { return labels_.at(name); }
  QToolButton* startButton() const { return BtnStartStop_; }
  QMenu* popupMenu() const { return MnuPopUp_; }
  QSystemTrayIcon* trayIcon() const { return TrayIcon1_; }
  QTimer* timer() const { return Timer1_; }
  // Made when first asked for, kept and shown again.
  TFrmTarif* tariffOverview();
  TFrmDatenmenge* dataWindow();
  TFrmBudget* budgetWindow();
  TFrmOptions* optionsDialog();
  // The clipboard the log viewer copies to; it must outlive the window.
  void SetClipboard(Clipboard* clipboard) { clipboard_ = clipboard; }
  // The desktop's window manager, for the taskbar entry: none while a tray holds the
  // icon, one without a tray so that the window can always be found. nullptr: not asked.
  void SetWindowManager(WindowManager* windows) { window_manager_ = windows; }
  // Runs on every log viewer and new-log dialog before it is shown (tests answer their
  // file and printer questions there).
  void SetLogViewerSetup(std::function<void(TFrmLog&)> setup) {
    log_viewer_setup_ = std::move(setup);
  }
  void SetNewFileSetup(std::function<void(TFrmNewFile&)> setup) {
    new_file_setup_ = std::move(setup);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // Shift+F10 opens the menu as the Menu key does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  // Refresh's parts: the labels that changed, the start button and the tray icon, and the
  // window itself (timers, layout, stay on top, tray, showing, closing).
  void RefreshLabels();
  void FitFont(const QString& name, QLabel& label);
  void RefreshButtonAndTray();
  void RefreshWindow();
  void ApplyLayout();
  void Timer1Timer();
  void BtnStartStopClick();
  void MnuTarifbersichtClick();
  void MnuDatenmengeClick();
  void MnuBudgetClick();
  void MnuKonfigurierenClick();
  void MnuLogDateiClick();
  void MnuNewLogClick();
  void TrayIcon1Activated(QSystemTrayIcon::ActivationReason reason);
  // Runs a core handler, then draws what it changed.
  template <typename Handler>
  void Handle(Handler handler);

  Core& core_;
  bool tray_shown_ = false;
  QWidget* PnlMain_ = nullptr;
  QToolButton* BtnStartStop_ = nullptr;
  std::map<QString, QLabel*> labels_;
  std::map<QString, LabelState> shown_labels_;  // each label's model as last drawn
  struct FittedFont {
    QChar widest_digit;
    QString shape;  // of the caption the label's font was fitted to
  };
  std::map<QString, FittedFont> fitted_fonts_;
  std::map<QString, QFrame*> bevels_;
  MainPopupMenu* popup_menu_ = nullptr;
  QMenu* MnuPopUp_ = nullptr;  // the pop-up menu's menu, of the window and the tray
  QSystemTrayIcon* TrayIcon1_ = nullptr;
  QTimer* Timer1_ = nullptr;
  QTimer* TmrHangUp_ = nullptr;
  TFrmTarif* TFrmTarif_ = nullptr;  // created at first use, shown again
  TFrmDatenmenge* TFrmDatenmenge_ = nullptr;
  TFrmBudget* TFrmBudget_ = nullptr;
  TFrmOptions* TFrmOptions_ = nullptr;
  Clipboard* clipboard_ = nullptr;
  WindowManager* window_manager_ = nullptr;
  std::function<void(TFrmLog&)> log_viewer_setup_;
  std::function<void(TFrmNewFile&)> new_file_setup_;
  bool layout_hidden_button_ = false;
  std::string tray_icon_name_;
  bool stay_on_top_ = true;
  bool tray_menu_detached_ = false;
  int handlers_running_ = 0;
  static constexpr int kTrayCheckTicks = 5;
  int ticks_since_tray_check_ = 0;
  // The taskbar entry is set when the native window or the wish changes, when the window
  // is shown, and otherwise every few refreshes only: each setting asks the X server twice.
  void KeepTaskbarEntry();
  static constexpr int kTaskbarCheckRefreshes = 10;
  int refreshes_since_taskbar_check_ = 0;
  WId taskbar_window_ = 0;
  bool taskbar_entry_shown_ = false;
  bool dragging_ = false;
  QPoint drag_start_;
  bool destroyed_ = false;
};

}  // namespace tarivo
