#include "ui/meter/tfrm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "dial/auto_hang_up.h"
#include "dial/dial_entry.h"
#include "log/log_files.h"
#include "log/log_viewer.h"
#include "meter/modal_window.h"
#include "meter/window_commands.h"
#include "meter/zone_selection.h"
#include "platform/window_manager.h"
#include "program/core.h"
#include "program/startup.h"
#include "ui/log/tfrm_log.h"
#include "ui/log/tfrm_new_file.h"
#include "ui/meter/main_popup_menu.h"
#include "ui/meter/tfrm_budget.h"
#include "ui/meter/tfrm_datenmenge.h"
#include "ui/settings/tfrm_options.h"
#include "ui/tariff/tfrm_tarif.h"
#include "ui/window_placement.h"

// The pictures are compiled into this static library; they must be registered by hand.
static void RegisterPictures() {
  Q_INIT_RESOURCE(tarivo);
}

namespace tarivo {
namespace {

constexpr int kWidth = 202;
constexpr int kHeight = 51;
// With the start button hidden the controls right of it move left by this much.
constexpr int kButtonShift = 29;
const QColor kFace(0xd4, 0xd0, 0xc8);

struct LabelLayout {
  const char* name;
  int x, y, w, h;
  int pixels;  // font height
  bool bold;
  Qt::Alignment alignment;
  bool moves;  // moves left when the start button is hidden
};

// Positions in the panel, font heights at 96 dots per inch.
constexpr LabelLayout kLabels[] = {
    {"Label1", 35, -2, 15, 14, 11, false, Qt::AlignLeft | Qt::AlignVCenter, true},
    {"LblBetrag", 35, 8, 51, 24, 20, true, Qt::AlignRight | Qt::AlignVCenter, true},
    {"Label2", 93, -2, 23, 14, 11, false, Qt::AlignLeft | Qt::AlignVCenter, true},
    {"LblEinheiten", 94, 8, 33, 24, 20, true, Qt::AlignRight | Qt::AlignVCenter, true},
    {"LblZeit", 133, 5, 62, 18, 16, false, Qt::AlignRight | Qt::AlignVCenter, true},
    {"LblTarivo", 4, 34, 75, 14, 11, false, Qt::AlignLeft | Qt::AlignVCenter, false},
    {"LblTarif2", 118, 34, 22, 14, 11, false, Qt::AlignLeft | Qt::AlignVCenter, true},
    {"LblZone2", 116, 34, 25, 14, 11, false, Qt::AlignLeft | Qt::AlignVCenter, true},
    {"LblTarif", 144, 27, 14, 18, 16, false, Qt::AlignCenter, true},
    {"LblZone", 144, 27, 14, 18, 16, false, Qt::AlignCenter, true},
    {"LblCountDown", 164, 27, 31, 18, 16, false, Qt::AlignRight | Qt::AlignVCenter, true},
};

struct BevelLayout {
  const char* name;
  int x, y, w, h;
  const char* hint;
};

constexpr BevelLayout kBevels[] = {
    {"Bevel1", 33, 4, 56, 29, "Kosten"}, {"Bevel4", 91, 4, 38, 29, "Gebühreneinheiten"},
    {"Bevel2", 131, 4, 66, 20, ""},      {"Bevel5", 141, 26, 19, 20, ""},
    {"Bevel3", 162, 26, 35, 20, ""},
};

// Labels whose double click switches between tariff and zone letter.
bool IsLetterLabel(const QString& name) {
  return name == "LblTarif" || name == "LblTarif2" || name == "LblZone" || name == "LblZone2";
}

QFont ArialLike(int pixels, bool bold) {
  QFont font("Liberation Sans");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

const LabelLayout& LayoutOf(const QString& name) {
  return *std::find_if(std::begin(kLabels), std::end(kLabels),
                       [&](const LabelLayout& l) { return name == l.name; });
}

// The digit of the label's font that is widest: sans-serif digits are mostly all of one
// width, but a font need not keep to that.
QChar WidestDigit(const QString& name) {
  const LabelLayout& layout = LayoutOf(name);
  const QFontMetrics metrics(ArialLike(layout.pixels, layout.bold));
  QChar widest = '0';
  for (char digit = '1'; digit <= '9'; ++digit) {
    if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
      widest = QChar(digit);
  }
  return widest;
}

// The caption with every digit as the widest digit: one fitted size then serves every
// caption of that shape, so the online time is not measured anew each second and the size
// does not change from one second to the next.
QString CaptionShape(const QString& caption, QChar widest_digit) {
  QString shape = caption;
  for (QChar& c : shape) {
    if (c.isDigit())
      c = widest_digit;
  }
  return shape;
}

// The font of the label's layout, made smaller only as far as needed for the caption to fit
// its width: "ewig" is wider than the countdown field's digits.
QFont FittingFont(const QString& name, const QString& caption, int width) {
  const LabelLayout& layout = LayoutOf(name);
  QFont font = ArialLike(layout.pixels, layout.bold);
  while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(caption) > width)
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

const LabelState& DisplayLabel(const MeterDisplay& display, const QString& name) {
  static const std::map<QString, const LabelState MeterDisplay::*> kFields = {
      {"LblBetrag", &MeterDisplay::LblBetrag}, {"LblEinheiten", &MeterDisplay::LblEinheiten},
      {"LblZeit", &MeterDisplay::LblZeit},     {"LblCountDown", &MeterDisplay::LblCountDown},
      {"LblTarif", &MeterDisplay::LblTarif},   {"LblTarif2", &MeterDisplay::LblTarif2},
      {"LblZone", &MeterDisplay::LblZone},     {"LblZone2", &MeterDisplay::LblZone2},
      {"LblTarivo", &MeterDisplay::LblTarivo}, {"Label1", &MeterDisplay::Label1},
  };
  return display.*kFields.at(name);
}

}  // namespace

TFrmMain::TFrmMain(Core& core, QWidget* parent) : QWidget(parent), core_(core) {
  RegisterPictures();
  setObjectName("TFrmMain");
  setWindowTitle("Tarivo");
  setWindowIcon(QIcon(":/Tarivo"));
  // No frame, no caption bar, no taskbar entry.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  QPalette frame = palette();
  frame.setColor(QPalette::Window, Qt::black);
  setPalette(frame);

  BuildControls();
  popup_menu_ = new MainPopupMenu(
      core_,
      {.handle = [this](const std::function<void()>& handler) { Handle(handler); },
       .handler_running = [this] { return handlers_running_ > 0; },
       .show_tariff_overview = [this] { MnuTarifbersichtClick(); },
       .show_data = [this] { MnuDatenmengeClick(); },
       .show_budget = [this] { MnuBudgetClick(); },
       .show_options = [this] { MnuKonfigurierenClick(); },
       .show_log = [this] { MnuLogDateiClick(); },
       .new_log = [this] { MnuNewLogClick(); },
       .close = [this] { close(); }},
      this);
  MnuPopUp_ = popup_menu_->menu();

  TrayIcon1_ = new QSystemTrayIcon(QIcon(":/IconBlack"), this);
  TrayIcon1_->setToolTip("Tarivo");
  TrayIcon1_->setContextMenu(MnuPopUp_);
  connect(TrayIcon1_, &QSystemTrayIcon::activated, this, &TFrmMain::TrayIcon1Activated);

  Timer1_ = new QTimer(this);
  Timer1_->setInterval(988);
  // Queued: the tick runs after the timer's event, not inside it, so that a dialog a tick
  // opens (a countdown, a redial) leaves the timer free to bring the next ticks meanwhile;
  // Qt gives a timer whose own event is still running no further events. The rules allow
  // for ticks while a dialog is open.
  connect(Timer1_, &QTimer::timeout, this, &TFrmMain::Timer1Timer, Qt::QueuedConnection);
  TmrHangUp_ = new QTimer(this);
  TmrHangUp_->setInterval(60000);
  connect(TmrHangUp_, &QTimer::timeout, this, [this] {
    Handle([this] { TmrHangUpTimer(core_.state().Menu, core_.state().Dial, core_.services()); });
  });

  // The red countdown is on the screen before the unit-end signal sounds.
  core_.SetCountdownRepaint([this] {
    RefreshLabels();
    labels_.at("LblCountDown")->repaint();
  });
  // A saved place off every screen present opens the window at its usual one, which is
  // then the one kept.
  WindowState& window = core_.state().Window;
  const WindowState usual;
  const QPoint place =
      WindowPlacement::SavedPlace({window.Left, window.Top}, size(), {usual.Left, usual.Top});
  window.Left = place.x();
  window.Top = place.y();
  move(place);
  Refresh();
}

TFrmMain::~TFrmMain() {
  core_.SetCountdownRepaint(nullptr);
}

void TFrmMain::BuildControls() {
  PnlMain_ = new QWidget(this);
  PnlMain_->setObjectName("PnlMain");
  PnlMain_->setGeometry(1, 1, kWidth - 2, kHeight - 2);
  PnlMain_->setAutoFillBackground(true);
  QPalette face = PnlMain_->palette();
  face.setColor(QPalette::Window, kFace);
  face.setColor(QPalette::WindowText, Qt::black);
  PnlMain_->setPalette(face);
  PnlMain_->setToolTip("Linksklick Verschieben / Rechtsklick Menü");
  PnlMain_->installEventFilter(this);

  BtnStartStop_ = new QToolButton(PnlMain_);
  BtnStartStop_->setObjectName("BtnStartStop");
  BtnStartStop_->setGeometry(4, 4, 25, 25);
  BtnStartStop_->setCheckable(true);
  BtnStartStop_->installEventFilter(this);
  BtnStartStop_->setAutoRaise(false);
  QIcon glyph;
  glyph.addFile(":/ButtonStart", QSize(16, 16), QIcon::Normal, QIcon::Off);
  glyph.addFile(":/ButtonStop", QSize(16, 16), QIcon::Normal, QIcon::On);
  glyph.addFile(":/ButtonDisabled", QSize(16, 16), QIcon::Disabled, QIcon::Off);
  BtnStartStop_->setIcon(glyph);
  BtnStartStop_->setIconSize(QSize(16, 16));
  connect(BtnStartStop_, &QToolButton::clicked, this, &TFrmMain::BtnStartStopClick);

  for (const BevelLayout& layout : kBevels) {
    auto* bevel = new QFrame(PnlMain_);
    bevel->setObjectName(layout.name);
    bevel->setGeometry(layout.x, layout.y, layout.w, layout.h);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setToolTip(layout.hint);
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents, layout.hint[0] == '\0');
    bevels_[layout.name] = bevel;
  }
  for (const LabelLayout& layout : kLabels) {
    auto* label = new QLabel(PnlMain_);
    label->setObjectName(layout.name);
    label->setGeometry(layout.x, layout.y, layout.w, layout.h);
    // A label of fixed size tells its panel nothing when its caption changes: the online
    // time's caption changes every second, and the panel has no layout to redo.
    if (std::string_view(layout.name) != "Label1" && std::string_view(layout.name) != "Label2")
      label->setFixedSize(layout.w, layout.h);
    label->setFont(ArialLike(layout.pixels, layout.bold));
    label->setAlignment(layout.alignment);
    // Figures and names, never markup: nothing a caption holds is read as HTML.
    label->setTextFormat(Qt::PlainText);
    // Labels are opaque, so the frames behind their captions do not cross the letters.
    label->setAutoFillBackground(true);
    label->installEventFilter(this);
    labels_[layout.name] = label;
  }
  // The two captions take the width their text needs.
  for (const auto& [name, text] : {std::pair{"Label1", "DM"}, std::pair{"Label2", "Einh."}}) {
    labels_[name]->setText(text);
    labels_[name]->adjustSize();
  }
}

template <typename Handler>
void TFrmMain::Handle(Handler handler) {
  // A handler may open a modal window, whose event loop runs the ticks meanwhile.
  ++handlers_running_;
  handler();
  --handlers_running_;
  Refresh();
}

void TFrmMain::StartMeterTimer(const CommandLine& command_line) {
  Timer1_->start();
  Handle([&] { StartupComplete(core_, command_line); });
}

void TFrmMain::Timer1Timer() {
  // A tray started after the program (both started at login) is looked for at every tick;
  // one that is there is checked every few ticks only: with a D-Bus tray the question
  // takes some milliseconds of the bus (an XEmbed tray answers at once).
  if (!tray_shown_ || ++ticks_since_tray_check_ >= kTrayCheckTicks) {
    ticks_since_tray_check_ = 0;
    TrayAvailabilityChanged(core_.state().Window, core_.state().Menu,
                            QSystemTrayIcon::isSystemTrayAvailable());
  }
  core_.Timer1Timer();
  Refresh();
}

void TFrmMain::BtnStartStopClick() {
  // The button has turned over already; the core decides what follows.
  core_.state().BtnStartStop.Down = BtnStartStop_->isChecked();
  Handle([this] { core_.BtnStartStopClick(StartStopSender::Button); });
}

void TFrmMain::TrayIcon1Activated(QSystemTrayIcon::ActivationReason reason) {
  if (reason == QSystemTrayIcon::Trigger) {
    if (isVisible()) {
      raise();
      activateWindow();
    }
  } else if (reason == QSystemTrayIcon::DoubleClick) {
    Handle([this] { MnuMinimierenClick(core_.state().Window, core_.state().Menu); });
  }
}

bool TFrmMain::BringToFront() {
  Handle([this] { BringWindowToFront(core_.state().Window, core_.state().Menu); });
  raise();
  activateWindow();
  // A window of the program's that waits for an answer stays over the main window.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->raise();
    modal->activateWindow();
  }
  return isVisible();
}

void TFrmMain::Refresh() {
  RefreshLabels();
  RefreshButtonAndTray();
  RefreshWindow();
  if (TFrmDatenmenge_ && TFrmDatenmenge_->isVisible())
    TFrmDatenmenge_->Refresh();
  if (TFrmBudget_ && TFrmBudget_->isVisible())
    TFrmBudget_->Refresh();
}

void TFrmMain::RefreshLabels() {
  const CoreState& state = core_.state();
  for (auto& [name, label] : labels_) {
    if (name == "Label2")
      continue;
    const LabelState& model = DisplayLabel(state.Display, name);
    if (name == "Label1") {
      // The currency's caption takes the width its text needs, as at start.
      if (label->text() != Q(model.Caption)) {
        label->setText(Q(model.Caption));
        label->adjustSize();
      }
      continue;
    }
    // A label is touched only where its model changed: at every tick that is the caption of
    // the online time and of the countdown, nothing else of them.
    const auto shown = shown_labels_.find(name);
    const LabelState* before = shown == shown_labels_.end() ? nullptr : &shown->second;
    if (before && *before == model)
      continue;
    if (!before || before->Caption != model.Caption) {
      label->setText(Q(model.Caption));
      FitFont(name, *label);
    }
    if (!before || before->Hint != model.Hint)
      label->setToolTip(Q(model.Hint));
    if (!before || before->Visible != model.Visible)
      label->setVisible(model.Visible);
    if (!before || before->Color != model.Color) {
      QPalette colours = label->palette();
      colours.setColor(QPalette::WindowText,
                       model.Color == TextColor::Red ? QColor(Qt::red) : QColor(Qt::black));
      label->setPalette(colours);
    }
    shown_labels_[name] = model;
  }
}

// The font is fitted only when the caption's shape changes, not at every tick.
void TFrmMain::FitFont(const QString& name, QLabel& label) {
  FittedFont& fitted = fitted_fonts_[name];
  if (fitted.widest_digit.isNull())
    fitted.widest_digit = WidestDigit(name);
  const QString shape = CaptionShape(label.text(), fitted.widest_digit);
  if (fitted.shape == shape && !fitted.shape.isNull())
    return;
  fitted.shape = shape;
  label.setFont(FittingFont(name, shape, label.width()));
}

void TFrmMain::RefreshButtonAndTray() {
  const CoreState& state = core_.state();
  const ButtonState& button = state.BtnStartStop;
  BtnStartStop_->setChecked(button.Down);
  BtnStartStop_->setEnabled(button.Enabled);
  BtnStartStop_->setToolTip(Q(button.Hint));

  // The icon changes with the meter only; the tooltip at every tick.
  if (tray_icon_name_ != state.Tray.Icon) {
    tray_icon_name_ = state.Tray.Icon;
    TrayIcon1_->setIcon(QIcon(":/" + Q(tray_icon_name_)));
  }
  const QString tooltip = Q(state.Tray.Tooltip);
  if (TrayIcon1_->toolTip() != tooltip) {
    // A tray draws its tooltip once when it opens; one open over the icon is drawn anew,
    // so that it follows the meter.
    const bool open = QToolTip::isVisible() && QToolTip::text() == TrayIcon1_->toolTip();
    TrayIcon1_->setToolTip(tooltip);
    if (open)
      QToolTip::showText(QCursor::pos(), tooltip);
  }
}

void TFrmMain::RefreshWindow() {
  CoreState& state = core_.state();
  // The minute timer runs exactly while the automatic hang-up is set; a new setting counts
  // a full minute from now.
  if (state.Dial.TmrHangUpEnabled != TmrHangUp_->isActive()) {
    if (state.Dial.TmrHangUpEnabled) {
      TmrHangUp_->start();
    } else {
      TmrHangUp_->stop();
    }
  }

  ApplyLayout();
  WindowState& window = state.Window;
  if (window.StayOnTop != stay_on_top_) {
    stay_on_top_ = window.StayOnTop;
    // Changed on the native window as it is: QWidget::setWindowFlag would destroy it and
    // make a new one, hidden, at every modal window.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, stay_on_top_);
    overrideWindowFlags(flags);
    if (QWindow* native = windowHandle())
      native->setFlags(flags);
  }
  if (window.TrayAvailable != tray_shown_) {
    tray_shown_ = window.TrayAvailable;
    TrayIcon1_->setVisible(tray_shown_);
  }
  popup_menu_->FollowModel();
  if (window.TrayMenuDetached != tray_menu_detached_) {
    tray_menu_detached_ = window.TrayMenuDetached;
    TrayIcon1_->setContextMenu(tray_menu_detached_ ? nullptr : MnuPopUp_);
  }
  if (window.WindowHidden && isVisible())
    hide();
  if (!window.WindowHidden && (!isVisible() || window.RestoreRequested)) {
    window.RestoreRequested = false;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    taskbar_window_ = 0;  // a window shown anew has its taskbar state set anew
  }
  KeepTaskbarEntry();
  if (window.CloseRequested) {
    window.CloseRequested = false;
    close();
  }
}

void TFrmMain::KeepTaskbarEntry() {
  if (!window_manager_ || !isVisible() || !windowHandle())
    return;
  // The native window as it is now: hidden and shown again after its flags changed (a
  // modal window took it from the front), it is a new X window, which QWidget::winId()
  // does not know yet; the old one's taskbar state would be set in vain.
  const WId native = windowHandle()->winId();
  const bool shown = core_.state().Window.TaskbarEntry();
  if (native == taskbar_window_ && shown == taskbar_entry_shown_ &&
      ++refreshes_since_taskbar_check_ < kTaskbarCheckRefreshes) {
    return;
  }
  window_manager_->ShowInTaskbar(native, shown);
  taskbar_window_ = native;
  taskbar_entry_shown_ = shown;
  refreshes_since_taskbar_check_ = 0;
}

void TFrmMain::MnuLogDateiClick() {
  if (!LogViewerMayOpen(core_.state().Log, core_.services()))
    return;
  const ModalWindowGuard modal(this);
  TFrmLog viewer(core_.state(), core_.services(), clipboard_, this);
  if (log_viewer_setup_)
    log_viewer_setup_(viewer);
  viewer.exec();
}

void TFrmMain::MnuNewLogClick() {
  const ModalWindowGuard modal(this);
  TFrmNewFile dialog(this);
  if (new_file_setup_)
    new_file_setup_(dialog);
  if (dialog.exec() == QDialog::Accepted)
    ::tarivo::MnuNewLogClick(core_.state().Meter, core_.state().ProgramFolder, core_.state().Log,
                             core_.services(), core_.log_writer(), dialog.Name().toStdString());
}

void TFrmMain::MnuKonfigurierenClick() {
  const ModalWindowGuard modal(this);
  optionsDialog()->exec();
}

void TFrmMain::MnuTarifbersichtClick() {
  const ModalWindowGuard modal(this);
  tariffOverview()->exec();
}

// The dialogs are made when first opened: their state lives in the core, so nobody can
// tell, and the window comes up sooner.
// The data window stays open beside the meter, which it follows at every refresh.
void TFrmMain::MnuDatenmengeClick() {
  TFrmDatenmenge* data = dataWindow();
  data->Refresh();
  // First shown beside the meter, not over its figures; later where the user left it.
  if (!data->property("tarivoPlaced").toBool())
    WindowPlacement::PlaceBeside(*data, *this);
  data->show();
  data->raise();
  data->activateWindow();
}

// The budget window, as the data window, stays open and follows every refresh.
void TFrmMain::MnuBudgetClick() {
  TFrmBudget* budget = budgetWindow();
  budget->Refresh();
  // First shown beside the meter, not over its figures; later where the user left it.
  if (!budget->property("tarivoPlaced").toBool())
    WindowPlacement::PlaceBeside(*budget, *this);
  budget->show();
  budget->raise();
  budget->activateWindow();
}

TFrmBudget* TFrmMain::budgetWindow() {
  if (!TFrmBudget_)
    TFrmBudget_ = new TFrmBudget(core_.state().Budget, this);
  return TFrmBudget_;
}

TFrmDatenmenge* TFrmMain::dataWindow() {
  if (!TFrmDatenmenge_)
    TFrmDatenmenge_ = new TFrmDatenmenge(core_.state().Meter, this);
  return TFrmDatenmenge_;
}

TFrmTarif* TFrmMain::tariffOverview() {
  if (!TFrmTarif_)
    TFrmTarif_ = new TFrmTarif(core_.state(), core_.services().clock, this);
  return TFrmTarif_;
}

TFrmOptions* TFrmMain::optionsDialog() {
  if (!TFrmOptions_) {
    TFrmOptions_ = new TFrmOptions(core_.state(), core_.services(), core_.settings_store(), this);
    TFrmOptions_->SetChangeHook([this] { Refresh(); });
  }
  return TFrmOptions_;
}

void TFrmMain::BeforeModalWindow() {
  Handle([this] { ModalWindowOpening(core_.state().Window); });
}

void TFrmMain::AfterModalWindow() {
  CoreState& state = core_.state();
  Handle([&state] { ModalWindowClosed(state.Window, state.Settings.ImmerVorne); });
}

void TFrmMain::ApplyLayout() {
  const bool hidden_button = core_.state().Settings.Ausblenden;
  if (hidden_button == layout_hidden_button_)
    return;
  layout_hidden_button_ = hidden_button;
  const int shift = hidden_button ? -kButtonShift : kButtonShift;
  for (const LabelLayout& layout : kLabels) {
    if (layout.moves)
      labels_[layout.name]->move(labels_[layout.name]->pos() + QPoint(shift, 0));
  }
  for (auto& [name, bevel] : bevels_)
    bevel->move(bevel->pos() + QPoint(shift, 0));
  BtnStartStop_->setVisible(!hidden_button);
  PnlMain_->resize(PnlMain_->width() + shift, PnlMain_->height());
  setFixedSize(width() + shift, kHeight);
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == BtnStartStop_) {
    // The start button takes a click or Enter, as its own shortcut; Space, which a button
    // takes by default, would start a measurement by surprise.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
      return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Space)
      return true;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->type() == QEvent::KeyPress) {
      BtnStartStop_->click();
      return true;
    }
    return false;
  }
  const QString name = watched->objectName();
  switch (event->type()) {
    // The window follows the mouse, so the control pressed stays under the pointer. The
    // events stop here, so a label's parent does not move the window a second time.
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        dragging_ = true;
        drag_start_ = mouse->globalPosition().toPoint() - pos();
      }
      return true;
    }
    case QEvent::MouseMove:
      if (dragging_) {
        move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - drag_start_);
        core_.state().Window.Left = x();
        core_.state().Window.Top = y();
      }
      return true;
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      return true;
    case QEvent::MouseButtonDblClick:
      if (IsLetterLabel(name)) {
        Handle([this] { SwitchTariffAndZoneLetters(core_.state().Display); });
      } else {
        Handle([this] { PnlMainDblClick(core_.state().Settings); });
      }
      return true;
    default:
      return QWidget::eventFilter(watched, event);
  }
}

void TFrmMain::contextMenuEvent(QContextMenuEvent* event) {
  MnuPopUp_->popup(event->globalPos());
}

void TFrmMain::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    MnuPopUp_->popup(mapToGlobal(rect().center()));
    return;
  }
  QWidget::keyPressEvent(event);
}

void TFrmMain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
    // The tick hides a window the desktop minimized in the tray.
    core_.state().Window.MinimizedBySystem = true;
  }
  QWidget::changeEvent(event);
}

void TFrmMain::closeEvent(QCloseEvent* event) {
  if (!destroyed_) {
    destroyed_ = true;
    Timer1_->stop();
    FormDestroy(core_);
    TrayIcon1_->hide();
  }
  event->accept();
  QApplication::quit();
}

}  // namespace tarivo
