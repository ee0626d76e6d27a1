/*
 * Binds the widgets of a Qt dialog to the page object that holds the rules. Handlers of clicks and
 * list choices pass the new value to page_, then Changed() redraws the controls from the settings
 * and options records and runs the owner's hook. Typed text waits until its field loses the focus:
 * the event filter notes the field in pending_, and a zero timer or the next handler commits it.
 * The modified flag of a QLineEdit links the two paths: while it is set a redraw leaves the text
 * alone, and a successful commit clears it. showEvent prepares each showing, done() ends it.
 */
#include "ui/settings/tfrm_options.h"

#include <array>

#include <QFileDialog>
#include <QFocusEvent>
#include <QListWidget>
#include <QTimer>
#include <utility>

#include "dial/stored_password.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/shell.h"
#include "program/options_page.h"
#include "state/core_state.h"
#include "tariff/zone.h"
#include "ui/field_leave.h"
#include "ui_tfrm_options.h"

namespace tarivo {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string S(const QString& text) {
  return text.toStdString();
}

// Checks the button `index` of a set of radio buttons, or none of them for -1.
void CheckOnly(std::initializer_list<QRadioButton*> buttons, int index) {
  // With -1 no count ever matches, so each button ends up unchecked.
  int i = 0;
  for (QRadioButton* button : buttons) {
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is off while
    // the state is set; otherwise -1 could not clear a set. setChecked emits no clicked signal, so
    // the handlers do not run.
    button->setAutoExclusive(false);
    button->setChecked(i++ == index);
    button->setAutoExclusive(true);
  }
}

// Sets a field's text unless the user is editing it.
void ShowText(QLineEdit* field, const QString& text) {
  // Typing sets the modified flag and setText clears it, so a redraw caused by another control
  // does not wipe a half-typed entry. Equal text is not set again, as setText would move the
  // cursor to the end.
  if (!field->isModified() && field->text() != text)
    field->setText(text);
}

// Handlers of these boxes listen to activated, which Qt emits for a user's choice only, so
// refilling and selecting here does not call back into them.
void ShowItems(QComboBox* box, const std::vector<std::string>& items, int current) {
  QStringList texts;
  for (const std::string& item : items)
    texts << Q(item);
  QStringList shown;
  for (int i = 0; i < box->count(); ++i)
    shown << box->itemText(i);
  if (shown != texts) {
    box->clear();
    box->addItems(texts);
  }
  // Set after the refill, because filling an empty box selects its first item. -1 leaves nothing
  // selected.
  box->setCurrentIndex(current);
}

}  // namespace

// The text fields of the general and signal pages; the signal rows in the core's order.
struct TextFieldOf {
  QLineEdit* field;
  OptionsText text;
};

// The fields of the texts the core checks when they are left.
std::array<TextFieldOf, 14> TextFields(const Ui::TFrmOptions& ui) {
  // The array's size must match the number of rows: a missing row would leave a null field, which
  // the constructor and ConnectControls would then use. Commit looks fields up here, so a field
  // listed here needs no branch of its own there.
  return {{
      {ui.EdtWarnZeit, OptionsText::WarnZeit},
      {ui.EdtSoundDM, OptionsText::WarnZeitDM},
      {ui.EdtSoundTime, OptionsText::WarnZeitMin},
      {ui.EdtCPTag, OptionsText::StartTag},
      {ui.EdtCPEinheiten, OptionsText::Einheiten},
      {ui.EdtGridHeight, OptionsText::GridHeight},
      {ui.EdtRedial, OptionsText::WahlWdhInt},
      {ui.EdtBudgetMonatBetrag, OptionsText::BudgetMonatBetrag},
      {ui.EdtBudgetMonatZeit, OptionsText::BudgetMonatZeit},
      {ui.EdtBudgetMonatDaten, OptionsText::BudgetMonatDaten},
      {ui.EdtBudgetTagBetrag, OptionsText::BudgetTagBetrag},
      {ui.EdtBudgetTagZeit, OptionsText::BudgetTagZeit},
      {ui.EdtBudgetTagDaten, OptionsText::BudgetTagDaten},
      {ui.EdtBudgetWarnung, OptionsText::BudgetWarnung},
  }};
}

TFrmOptions::TFrmOptions(CoreState& state, const Services& services, SettingsStore& store,
                         QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::TFrmOptions>()),
      state_(state),
      services_(services),
      store_(store),
      page_(OptionsPageOf(state, services)) {
  // Creates the widgets; everything below uses the pointers it fills in.
  ui_->setupUi(this);
  // The masks are those the core checks a text against, with "_" for a place not filled.
  const auto mask_of = [](std::string_view mask) {
    // A string_view need not end in a NUL, so its length is passed along. In Qt's syntax the
    // character after ";" stands for an empty place, and text() leaves those out: under "00;_" a
    // typed 5 shows as "5_" and reads as "5".
    return QString::fromUtf8(mask.data(), static_cast<qsizetype>(mask.size())) + ";_";
  };
  for (const TextFieldOf& entry : TextFields(*ui_)) {
    // A text without a mask leaves its field open to free input.
    if (!OptionsTextMask(entry.text).empty())
      entry.field->setInputMask(mask_of(OptionsTextMask(entry.text)));
  }
  // This field belongs to the selected connection and has its own exit handler, so it is not in
  // the table and gets its mask here.
  ui_->EdtVorlaufZeit->setInputMask(mask_of(kVorlaufZeitMask));
  ShowEveryTab();
  // Must follow ShowEveryTab: once the size is fixed, its resize would have no effect.
  setFixedSize(size());
  // CustomizeWindowHint drops the default title bar buttons, leaving the title and the close
  // button. Closing that way rejects the dialog and so passes through done(), as Cancel does.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  ui_->ImgTarivo->setPixmap(QIcon(":/Tarivo").pixmap(32, 32));
  ui_->ImgKostalyse->setPixmap(QIcon(":/IconRed").pixmap(32, 32));
  ui_->EdtPassword->setStyleSheet("lineedit-password-character: 35;");  // "#"
  // The chooser takes the filter before the preset, while getOpenFileName wants the path before
  // the filter, hence the swapped arguments.
  choose_file_ = [](QWidget* owner, const QString& title, const QString& filter,
                    const QString& preset) {
    return QFileDialog::getOpenFileName(owner, title, preset, filter);
  };
  ConnectControls();
  ConnectSignalRows();
  ConnectDialUpPage();
}

// Defined here because the header only declares Ui::TFrmOptions, and unique_ptr needs the complete
// type to delete it.
TFrmOptions::~TFrmOptions() = default;

// Buttons are connected by clicked, not toggled: Refresh calls setChecked on them, and toggled
// would send those changes back to page_ as if the user had made them.
void TFrmOptions::ConnectControls() {
  const std::pair<QCheckBox*, OptionsCheck> checks[] = {
      {ui_->ChkImmerVorne, OptionsCheck::ImmerVorne},
      {ui_->ChkMinimiert, OptionsCheck::Minimiert},
      {ui_->ChkAusblenden, OptionsCheck::Ausblenden},
      {ui_->ChkRequestName, OptionsCheck::NameManuell},
      {ui_->ChkWindowDisplay, OptionsCheck::Titelleiste},
      {ui_->ChkAutomatik, OptionsCheck::Automatik},
      {ui_->ChkAutoMaxMin, OptionsCheck::AutoMaxMin},
      {ui_->ChkBeenden, OptionsCheck::AutoBeenden},
      {ui_->ChkRedial, OptionsCheck::WahlWdh},
      {ui_->ChkShowError, OptionsCheck::FehlerZeigen},
      {ui_->ChkBudgetAuflegen, OptionsCheck::BudgetAuflegen},
  };
  for (const auto& [box, check] : checks) {
    // C++17 does not let a lambda capture a structured binding, so the value is copied into a
    // plain variable first.
    const OptionsCheck which = check;
    connect(box, &QCheckBox::clicked, this, [this, which](bool on) {
      // Takes a text still waiting for its timer before the click is handled. If the core refuses
      // it, the focus returns to the field, but the click still counts.
      CommitPending();
      page_.CheckClick(which, on);
      Changed();
    });
  }
  // Both buttons report the state of on_button. A click on RadTitleShort has already unchecked
  // RadTitleLong, so TitelformatLang is passed as false.
  const auto two_way = [this](QRadioButton* on_button, QRadioButton* off_button,
                              OptionsCheck which) {
    for (QRadioButton* button : {on_button, off_button}) {
      connect(button, &QRadioButton::clicked, this, [this, on_button, which] {
        CommitPending();
        page_.CheckClick(which, on_button->isChecked());
        Changed();
      });
    }
  };
  two_way(ui_->RadTitleLong, ui_->RadTitleShort, OptionsCheck::TitelformatLang);
  two_way(ui_->RadAnalog, ui_->RadISDN, OptionsCheck::Analog);

  // The user id, password, lead time and parameter fields are not in the table and get their
  // filter only here. For a field in both lists Qt just moves the filter, so its events still
  // arrive once.
  for (QLineEdit* field : {ui_->EdtWarnZeit, ui_->EdtSoundDM, ui_->EdtSoundTime, ui_->EdtCPTag,
                           ui_->EdtCPEinheiten, ui_->EdtGridHeight, ui_->EdtRedial, ui_->EdtUserId,
                           ui_->EdtPassword, ui_->EdtVorlaufZeit, ui_->EdtParameter}) {
    field->installEventFilter(this);
  }
  for (const TextFieldOf& entry : TextFields(*ui_))
    entry.field->installEventFilter(this);
  for (QWidget* link : std::initializer_list<QWidget*>{ui_->EdtEmail, ui_->LblMailto, ui_->EdtWWW,
                                                       ui_->EdtWWW2, ui_->EdtWWW3, ui_->EdtWWW4}) {
    link->installEventFilter(this);
  }
  connect(ui_->BtnAnalyzer, &QPushButton::clicked, this, [this] {
    const QString path =
        ChooseFile("Programm wählen", "Programme (*)", Q(state_.Settings.Analyzer));
    if (!path.isEmpty())
      page_.TextExit(OptionsText::Analyzer, S(path));
    Changed();
  });
  // QDialog's accept and reject both end in done(), which decides whether the dialog may close.
  connect(ui_->BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The index into this array is the row number page_ and the options state use, so the order
// matters. The panels count straight on, but the other controls do not: row 1 is PnlSignal2 with
// CbxSound4, row 3 is PnlSignal4 with CbxSound2.
std::array<TFrmOptions::SignalRowControls, OptionsState::kSignalRows> TFrmOptions::SignalRows()
    const {
  // In the order of the rows (unit end, online time, amount, after login, after hang-up,
  // the budget's warning on its own page);
  // the controls' numbers are the form's own.
  return {{
      {ui_->PnlSignal1, ui_->CbxSound1, ui_->EdtSound, ui_->BtnSound, ui_->BtnPlay},
      {ui_->PnlSignal2, ui_->CbxSound4, ui_->EdtSound4, ui_->BtnSound4, ui_->BtnPlay4},
      {ui_->PnlSignal3, ui_->CbxSound3, ui_->EdtSound3, ui_->BtnSound3, ui_->BtnPlay3},
      {ui_->PnlSignal4, ui_->CbxSound2, ui_->EdtSound2, ui_->BtnSound2, ui_->BtnPlay2},
      {ui_->PnlSignal5, ui_->CbxSound5, ui_->EdtSound5, ui_->BtnSound5, ui_->BtnPlay5},
      {ui_->PnlSignal6, ui_->CbxSound6, ui_->EdtSound6, ui_->BtnSound6, ui_->BtnPlay6},
  }};
}

void TFrmOptions::ConnectSignalRows() {
  const auto rows = SignalRows();
  for (int row = 0; row < OptionsState::kSignalRows; ++row) {
    connect(rows[row].kind, &QComboBox::activated, this, [this, row](int kind) {
      CommitPending();
      page_.CbxSoundChange(row, kind);
      Changed();
    });
    connect(rows[row].choose, &QPushButton::clicked, this, [this, row] {
      const OptionsText field = SoundFieldOfRow(row);
      const QString path =
          ChooseFile("Sounddatei auswählen", "Sounddateien (*.wav)", Q(page_.TextValue(field)));
      // An empty path means the user cancelled, and the row keeps its file.
      if (!path.isEmpty())
        page_.TextExit(field, S(path));
      Changed();
    });
    connect(rows[row].play, &QPushButton::clicked, this, [this, row] { page_.BtnPlayClick(row); });
  }
}

void TFrmOptions::ConnectDialUpPage() {
  connect(ui_->CbxConnections, &QComboBox::activated, this, [this](int index) {
    // Must come before the switch: the exit handlers receive a text but no connection, so a user
    // id typed for the old connection would otherwise go to the newly selected one.
    CommitPending();
    page_.CbxConnectionsChange(index);
    Changed();
  });
  connect(ui_->CbxTarif, &QComboBox::activated, this, [this](int index) {
    page_.CbxTarifExit(index);
    Changed();
  });
  connect(ui_->CbxLogdatei, &QComboBox::activated, this, [this](int index) {
    page_.CbxLogdateiExit(index);
    Changed();
  });
  connect(ui_->LbxPrograms, &QListWidget::currentRowChanged, this, [this](int row) {
    // Unlike activated, currentRowChanged is also emitted for changes made by code. ShowEntry
    // clears the list and sets its row, and without this test each such step would select a
    // program and start another redraw.
    if (refreshing_)
      return;
    // The parameter text belongs to the program selected so far, so it is taken before the
    // selection moves.
    CommitPending();
    page_.LbxProgramsClick(row);
    Changed();
  });
  connect(ui_->BtnAdd, &QPushButton::clicked, this, [this] {
    // Taken before the program list, and perhaps its selection, changes.
    CommitPending();
    const QString path = ChooseFile("Programm wählen", "Programme (*)", QString());
    if (!path.isEmpty())
      page_.BtnAddClick(S(path));
    Changed();
  });
  connect(ui_->BtnDelete, &QPushButton::clicked, this, [this] {
    CommitPending();
    page_.BtnDeleteClick();
    Changed();
  });
  // 0 and 1 are the positions of the two buttons in ShowProgram's CheckOnly call; the two places
  // must agree.
  connect(ui_->RadDial, &QRadioButton::clicked, this, [this] {
    page_.RadDialClick(0);
    Changed();
  });
  connect(ui_->RadConnected, &QRadioButton::clicked, this, [this] {
    page_.RadDialClick(1);
    Changed();
  });
  // The numbers follow the order in which ShowProgram lists these buttons; change both together.
  const std::pair<QRadioButton*, int> window_modes[] = {
      {ui_->RadWindowNormal, 0}, {ui_->RadWindowMin, 1}, {ui_->RadWindowMax, 2}};
  for (const auto& [button, mode] : window_modes) {
    const int which = mode;
    connect(button, &QRadioButton::clicked, this, [this, which] {
      page_.RadWindowNormalClick(which);
      Changed();
    });
  }
  connect(ui_->ChkCloseApps, &QCheckBox::clicked, this, [this](bool on) {
    page_.ChkCloseAppsClick(on);
    Changed();
  });
}

void TFrmOptions::ShowEveryTab() {
  // Every page's tab in sight, none behind the tab row's arrows: the dialog grows by what
  // the tabs need beyond its width, and its buttons keep to its right edge.
  QTabWidget* tabs = ui_->PageControl1;
  tabs->setUsesScrollButtons(false);
  // For a tab row 436 wide, 440 is needed; with tabs 400 wide, more is 40, and the tabs, both
  // buttons' positions and the dialog all grow by 40. The dialog never shrinks.
  const int needed = tabs->tabBar()->sizeHint().width() + 4;
  const int more = needed - tabs->width();
  if (more <= 0)
    return;
  tabs->resize(tabs->width() + more, tabs->height());
  for (QPushButton* button : {ui_->BtnOK, ui_->BtnCancel})
    button->move(button->x() + more, button->y());
  resize(width() + more, height());
}

void TFrmOptions::showEvent(QShowEvent* event) {
  // A flag left set would make ShowText skip the field and keep an outdated text in view.
  for (QLineEdit* field : findChildren<QLineEdit*>())
    field->setModified(false);
  // Runs before the captions are read and the controls drawn, since both depend on the page's
  // state.
  page_.FormShow();
  // The rulesets offered may have changed since the dialog was last shown.
  ui_->CbxTarif->clear();
  // The list must be filled before Refresh, which selects the connection's ruleset by its index.
  for (const std::string& caption : page_.TarifCaptions())
    ui_->CbxTarif->addItem(QString::fromStdString(caption));
  Refresh();
  ui_->PageControl1->setCurrentIndex(state_.Options.PageIndex);
  QDialog::showEvent(event);
}

// Accepting goes through only if every waiting text is taken; a refused one leaves the dialog
// open. Cancelling commits nothing.
void TFrmOptions::done(int result) {
  if (result == QDialog::Accepted) {
    // Enter in a field ends the dialog without leaving the field: it is taken first.
    auto* focused = qobject_cast<QLineEdit*>(focusWidget());
    // The field already left goes first. If it is refused, the focus returns to it and the focused
    // field is not tried.
    if (!CommitPending() || (focused && focused->isModified() && !Commit(focused)))
      return;
  }
  // After Cancel a field may still be noted here; clearing it makes the queued timer find nothing
  // to do.
  pending_ = nullptr;
  // Lets the redraw below replace typed but discarded texts with the record's values.
  for (QLineEdit* field : findChildren<QLineEdit*>())
    field->setModified(false);
  // Kept after Cancel too, so that the next showing opens on the same page.
  state_.Options.PageIndex = ui_->PageControl1->currentIndex();
  page_.FormClose(store_, result == QDialog::Accepted);
  // Follows FormClose, so that the redraw and the hook see the records as it left them.
  Changed();
  QDialog::done(result);
}

bool TFrmOptions::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (event->type() == QEvent::MouseButtonRelease &&
      (watched == ui_->LblMailto || watched == ui_->EdtEmail || field == ui_->EdtWWW ||
       field == ui_->EdtWWW2 || field == ui_->EdtWWW3 || field == ui_->EdtWWW4)) {
    // The label is no QLineEdit, so field is null for it and the address is read from the e-mail
    // field instead.
    OpenLink(watched == ui_->LblMailto ? ui_->EdtEmail : field);
    return true;
  }
  // A field is left within the dialog: it is taken once the focus has moved.
  if (QLineEdit* left = ChangedFieldLeft(watched, event)) {
    pending_ = left;
    // While the focus is still moving, a setFocus on the refused field could be undone by the move
    // itself. The delay of 0 waits for the event loop, and with this as context the call is
    // dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] { CommitPending(); });
  }
  return QDialog::eventFilter(watched, event);
}

bool TFrmOptions::CommitPending() {
  // Emptied before the commit, so that a nested call, or the timer after a click handler, does not
  // take the same field twice.
  QLineEdit* field = std::exchange(pending_, nullptr);
  // True also means that nothing was waiting. Once the dialog is hidden, a waiting field is
  // dropped.
  if (!field || !isVisible())
    return true;
  if (Commit(field))
    return true;
  // The refused text keeps its modified flag, so redraws leave it in place for the user to
  // correct.
  field->setFocus();
  return false;
}

bool TFrmOptions::Commit(QLineEdit* field) {
  const std::string text = S(field->text());
  bool taken = true;
  // Tells a field missing from the table apart from one whose text was refused; only the former
  // goes on to the handlers below.
  bool known = false;
  for (const TextFieldOf& entry : TextFields(*ui_)) {
    if (entry.field == field) {
      taken = page_.TextExit(entry.text, text);
      known = true;
    }
  }
  if (!known) {
    // Of these four handlers only the one for EdtVorlaufZeit can refuse a text; for the others
    // taken stays true.
    if (field == ui_->EdtUserId) {
      page_.EdtUserIdExit(text);
    } else if (field == ui_->EdtPassword) {
      page_.CbxPasswordExit(text);
    } else if (field == ui_->EdtVorlaufZeit) {
      taken = page_.EdtVorlaufZeitExit(text);
    } else if (field == ui_->EdtParameter) {
      page_.EdtParameterExit(text);
    }
  }
  if (taken) {
    // Cleared before Changed(), or ShowText would skip this field and not show the value the
    // record now holds.
    field->setModified(false);
    Changed();
  }
  return taken;
}

void TFrmOptions::Changed() {
  Refresh();
  // The hook is optional, and calling an empty std::function would throw.
  if (changed_)
    changed_();
}

QString TFrmOptions::ChooseFile(const QString& title, const QString& filter,
                                const QString& preset) {
  return choose_file_(this, title, filter, preset);
}

void TFrmOptions::OpenLink(QLineEdit* field) {
  const std::string address = S(field->text());
  const std::string target = LinkTarget(address, field == ui_->EdtEmail);
  if (!services_.shell.OpenUrl(target)) {
    services_.dialogs.ShowMessage(MessageKind::Error,
                                  "Die Adresse " + target +
                                      " ließ sich nicht öffnen: es ist kein Browser oder "
                                      "E-Mail-Programm eingerichtet.");
  }
}

void TFrmOptions::Refresh() {
  // Silences the program list's handler while ShowEntry rebuilds the list.
  refreshing_ = true;
  const Settings& settings = state_.Settings;
  const OptionsState& options = state_.Options;
  for (QLabel* label : {ui_->LblBudgetMonatBetrag, ui_->LblBudgetTagBetrag})
    label->setText(QString::fromStdString(options.BudgetAmountCaption));
  ui_->ChkImmerVorne->setChecked(settings.ImmerVorne);
  ui_->ChkMinimiert->setChecked(settings.Minimiert);
  ui_->ChkAusblenden->setChecked(settings.Ausblenden);
  ui_->ChkRequestName->setChecked(settings.NameManuell);
  ui_->ChkWindowDisplay->setChecked(settings.Titelleiste);
  // The index counts in the order listed: a true TitelformatLang gives 1, the long format. In the
  // Analog pair below the true case comes first and gives 0.
  CheckOnly({ui_->RadTitleShort, ui_->RadTitleLong}, settings.TitelformatLang ? 1 : 0);
  ui_->RadTitleShort->setEnabled(options.TitleFormatEnabled);
  ui_->RadTitleLong->setEnabled(options.TitleFormatEnabled);
  CheckOnly({ui_->RadAnalog, ui_->RadISDN}, settings.Analog ? 0 : 1);
  ShowText(ui_->EdtCPTag, Q(settings.StartTag));
  ShowText(ui_->EdtCPEinheiten, Q(settings.Einheiten));
  ShowText(ui_->EdtAnalyzer, Q(settings.Analyzer));
  ShowText(ui_->EdtGridHeight, Q(settings.GridHeight));

  ShowText(ui_->EdtWarnZeit, Q(settings.WarnZeit));
  ShowText(ui_->EdtSoundDM, Q(settings.WarnZeitDM));
  ShowText(ui_->EdtSoundTime, Q(settings.WarnZeitMin));
  for (const TextFieldOf& entry : TextFields(*ui_)) {
    // Relies on the enum's order: the budget texts start at BudgetMonatBetrag. The table's seven
    // earlier fields are drawn by their own lines in this method.
    if (entry.text >= OptionsText::BudgetMonatBetrag)
      ShowText(entry.field, Q(page_.TextValue(entry.text)));
  }
  ui_->ChkBudgetAuflegen->setChecked(settings.BudgetAuflegen);
  const auto rows = SignalRows();
  for (int row = 0; row < OptionsState::kSignalRows; ++row) {
    const SignalRowState& signal = options.SignalRows[row];
    const SignalRowControls& controls = rows[row];
    controls.panel->setEnabled(signal.Enabled);
    controls.kind->setCurrentIndex(page_.SignalKindShown(row));
    ShowText(controls.file, Q(page_.TextValue(SoundFieldOfRow(row))));
    for (QWidget* control :
         {static_cast<QWidget*>(controls.file), static_cast<QWidget*>(controls.choose),
          static_cast<QWidget*>(controls.play)}) {
      control->setEnabled(signal.FileControlsEnabled);
    }
  }

  ui_->TabDFUE->setEnabled(options.DialUpPageEnabled);
  ui_->ChkAutomatik->setChecked(settings.Automatik);
  ui_->ChkAutomatik->setEnabled(options.ChkAutomatikEnabled);
  ui_->LblAutomatikLocked->setVisible(!options.ChkAutomatikEnabled);
  ui_->ChkAutoMaxMin->setChecked(settings.AutoMaxMin);
  ui_->ChkBeenden->setChecked(settings.AutoBeenden);
  ui_->ChkRedial->setChecked(settings.WahlWdh);
  ui_->ChkShowError->setChecked(settings.FehlerZeigen);
  ShowText(ui_->EdtRedial, Q(settings.WahlWdhInt));
  // EdtRedial, ChkShowError and BtnDelete are left out because each has its own flag, applied
  // below.
  for (QWidget* control : std::initializer_list<QWidget*>{
           ui_->ChkAutoMaxMin,  ui_->ChkBeenden,      ui_->ChkRedial,      ui_->LblRedial,
           ui_->LblRedial2,     ui_->LblConnections,  ui_->CbxConnections, ui_->LblUserId,
           ui_->EdtUserId,      ui_->LblPassword,     ui_->EdtPassword,    ui_->LblTarif,
           ui_->CbxTarif,       ui_->LblLogdatei,     ui_->CbxLogdatei,    ui_->LblVorlaufZeit,
           ui_->EdtVorlaufZeit, ui_->LblVorlaufZeit2, ui_->LblPrograms,    ui_->LbxPrograms,
           ui_->BtnAdd}) {
    control->setEnabled(options.ConnectionControlsEnabled);
  }
  ui_->EdtRedial->setEnabled(options.EdtRedialEnabled);
  ui_->ChkShowError->setEnabled(options.ChkShowErrorEnabled);
  ui_->BtnDelete->setEnabled(options.BtnDeleteEnabled);
  // Must follow the loop above, which may enable the password field; ShowEntry disables it again
  // when no password can be stored.
  ShowEntry();
  refreshing_ = false;
}

void TFrmOptions::ShowEntry() {
  std::vector<std::string> names;
  for (const ConnectionSettings& connection : state_.Settings.Connections)
    names.push_back(connection.Name);
  ShowItems(ui_->CbxConnections, names, state_.Options.SelectedConnection);
  // Null when no connection is selected: the text fields are then emptied, and the ruleset and log
  // lists show no choice.
  const ConnectionSettings* connection = page_.SelectedConnection();
  ShowText(ui_->EdtUserId, connection ? Q(connection->UserId) : QString());
  ShowText(ui_->EdtPassword, connection ? Q(ShownPassword(*connection)) : QString());
  // Without a keyring there is nowhere to keep a password: the field says why.
  if (!state_.Options.PasswordStorable) {
    ui_->EdtPassword->setEnabled(false);
    ui_->EdtPassword->setToolTip(kNoKeyringReason);
    ui_->LblPassword->setToolTip(kNoKeyringReason);
  } else {
    // Only the hints are removed here; the field's enabled state comes from Refresh.
    ui_->EdtPassword->setToolTip(QString());
    ui_->LblPassword->setToolTip(QString());
  }
  ui_->CbxTarif->setCurrentIndex(connection ? page_.ShownTarif(*connection) : -1);
  ShowText(ui_->EdtVorlaufZeit, connection ? Q(connection->VorlaufZeit) : QString());
  ShowItems(ui_->CbxLogdatei, state_.Log.ConnectionLogNames,
            connection ? page_.ShownLogdatei(*connection) : -1);
  QStringList paths;
  if (connection) {
    for (const ConnectionProgram& program : connection->Programs)
      paths << Q(program.Path);
  }
  QStringList shown;
  for (int i = 0; i < ui_->LbxPrograms->count(); ++i)
    shown << ui_->LbxPrograms->item(i)->text();
  // Rebuilt only when the paths differ, so an ordinary redraw does not disturb the list.
  if (shown != paths) {
    ui_->LbxPrograms->clear();
    ui_->LbxPrograms->addItems(paths);
  }
  ui_->LbxPrograms->setCurrentRow(state_.Options.SelectedProgram);
  ShowProgram();
}

void TFrmOptions::ShowProgram() {
  const ConnectionProgram* program = page_.SelectedProgram();
  // Without a selected program, -1 clears the whole set rather than suggesting a mode.
  CheckOnly({ui_->RadDial, ui_->RadConnected}, program ? ShownStartMode(*program) : -1);
  CheckOnly({ui_->RadWindowNormal, ui_->RadWindowMin, ui_->RadWindowMax},
            program ? ShownWindowMode(*program) : -1);
  ui_->ChkCloseApps->setChecked(page_.ShownCloseApp());
  ShowText(ui_->EdtParameter, program ? Q(program->Parameter) : QString());
  const bool details = state_.Options.ProgramDetailsEnabled;
  for (QWidget* control : std::initializer_list<QWidget*>{
           ui_->RadDial, ui_->RadConnected, ui_->RadWindowNormal, ui_->RadWindowMin,
           ui_->RadWindowMax, ui_->EdtParameter, ui_->ChkCloseApps, ui_->LblParameter,
           ui_->LblWindowMode, ui_->LblStartMode}) {
    // One flag governs all the program's details, so they are enabled or disabled together.
    control->setEnabled(details);
  }
}

}  // namespace tarivo
