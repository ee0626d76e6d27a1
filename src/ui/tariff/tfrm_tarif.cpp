/*
 * Moves the tariff choices between the dialog's controls and the core's chart record. On showing,
 * the core presets the record, which is then copied into the controls and painted. A user's choice
 * travels the other way: controls into the record, the core's ChkZoneChange over it, and the
 * result back into controls and chart. showing_choices_ breaks the loop, since setting a control
 * can emit the same signals as a click.
 */
#include "ui/tariff/tfrm_tarif.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QShowEvent>

#include "meter/chart_form.h"
#include "platform/clock.h"
#include "state/core_state.h"
#include "tariff/tariff_chart.h"
#include "tariff/zone.h"
#include "ui_tfrm_tarif.h"

namespace tarivo {
namespace {

// Ids count up from 0 in list order. They are the numbers kept in the record (RadTarif, DarstArt,
// RadAnschluss), so reordering a list changes what a stored choice means.
QButtonGroup* Group(QWidget* owner, std::initializer_list<QAbstractButton*> buttons) {
  auto* group = new QButtonGroup(owner);
  int id = 0;
  for (QAbstractButton* button : buttons)
    group->addButton(button, id++);
  return group;
}

}  // namespace

TFrmTarif::TFrmTarif(CoreState& state, Clock& clock, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmTarif>()), state_(state), clock_(clock) {
  ui_->setupUi(this);
  // The record keeps the choice as an index into this list: the zone rows first, then the offered
  // rulesets. Both loops must keep that order.
  for (const ZoneRow& row : ZoneRows()) {
    ui_->ChkZone->addItem(QString::fromUtf8(row.chart_caption.data(),
                                            static_cast<qsizetype>(row.chart_caption.size())));
  }
  for (const auto& ruleset : state_.Rulesets.Offered)
    ui_->ChkZone->addItem(QString::fromStdString(ruleset->name));
  // The list opens as wide as its longest name, though the field keeps the window's width;
  // the field's tooltip names the choice whole.
  ui_->ChkZone->view()->setMinimumWidth(ui_->ChkZone->view()->sizeHintForColumn(0) + 24);
  connect(ui_->ChkZone, &QComboBox::currentTextChanged, ui_->ChkZone, &QWidget::setToolTip);
  setFixedSize(size());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  RadTarif_ = Group(this, {ui_->RadTarif_0, ui_->RadTarif_1, ui_->RadTarif_2, ui_->RadTarif_3});
  RadDarstellung_ =
      Group(this, {ui_->RadDarstellung_0, ui_->RadDarstellung_1, ui_->RadDarstellung_2});
  RadAnschluss_ = Group(this, {ui_->RadAnschluss_0, ui_->RadAnschluss_1});

  // Connected after the list is filled and the groups exist: the first item added changes the
  // current index, and ChkZoneChange reads all three groups.
  connect(ui_->ChkZone, &QComboBox::currentIndexChanged, this, &TFrmTarif::ChkZoneChange);
  for (QButtonGroup* group : {RadTarif_, RadDarstellung_, RadAnschluss_})
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
      // A switch toggles two buttons, one off and one on; acting on the latter alone gives one
      // update, with the new id already checked.
      if (on)
        ChkZoneChange();
    });
  connect(ui_->ChkCityWeekend, &QCheckBox::toggled, this, &TFrmTarif::ChkZoneChange);
  connect(ui_->ChkCityPlus, &QCheckBox::toggled, this, &TFrmTarif::ChkZoneChange);
  connect(ui_->BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  // A date entered shows that date's rules; a text that is no date gives the field back.
  // Enter in the date field takes the date; it does not close the window.
  ui_->EdtDatum->installEventFilter(this);
  connect(ui_->EdtDatum, &QLineEdit::editingFinished, this, [this] {
    // The signal also comes when the field merely loses the focus; without typing since the last
    // time there is nothing to take.
    if (!ui_->EdtDatum->isModified())
      return;
    ui_->EdtDatum->setModified(false);
    const std::string text = ui_->EdtDatum->text().toStdString();
    if (!ChartDate(text)) {
      ui_->EdtDatum->setText(QString::fromStdString(state_.Chart.EdtDatum));
      return;
    }
    // Stored before the button is checked: that may run ChkZoneChange at once, whose ShowChoices
    // writes the record's date into the field and would bring back the old one.
    state_.Chart.EdtDatum = text;
    ui_->RadTarif_3->setChecked(true);
    // Needed when RadTarif_3 was checked already, because setChecked then emits nothing.
    ChkZoneChange();
  });

  // The ticks count from the showing, not from the full minute: shown at 10:05:40, the line moves
  // to 10:06 at about 10:06:40.
  minute_timer_.setInterval(60 * 1000);
  connect(&minute_timer_, &QTimer::timeout, this, &TFrmTarif::Repaint);
}

// Defined here because the unique_ptr needs the complete Ui::TFrmTarif to delete it.
TFrmTarif::~TFrmTarif() = default;

bool TFrmTarif::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->EdtDatum && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // The swallowed key reaches neither the field nor the dialog, so the field cannot emit this
      // signal itself.
      emit ui_->EdtDatum->editingFinished();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

TariffChartView* TFrmTarif::PBox() const {
  return ui_->PBox;
}

void TFrmTarif::showEvent(QShowEvent* event) {
  TariffChartFormShow(state_.Chart, state_.Menu, state_.Rulesets, state_.Settings, clock_.Now());
  ShowChoices();
  Repaint();
  minute_timer_.start();
  QDialog::showEvent(event);
}

void TFrmTarif::hideEvent(QHideEvent* event) {
  minute_timer_.stop();
  QDialog::hideEvent(event);
}

// Sets the controls from the chart record without taking them back as changes.
void TFrmTarif::ShowChoices() {
  const TariffChartState& chart = state_.Chart;
  // Without the flag the first setter to emit would copy controls not yet updated over the record
  // being shown.
  showing_choices_ = true;
  ui_->ChkZone->setCurrentIndex(chart.ChkZone);
  // button() gives null for an unknown id, so the record's values must stay within the groups'
  // ids: 0 to 3 here, 0 to 2 for DarstArt, 0 to 1 for RadAnschluss.
  RadTarif_->button(chart.RadTarif)->setChecked(true);
  for (int kind = 0; kind < kChartDayCount; ++kind)
    RadTarif_->button(kind)->setEnabled(chart.RadTarifKindsEnabled);
  ui_->EdtDatum->setText(QString::fromStdString(chart.EdtDatum));
  RadDarstellung_->button(chart.DarstArt)->setChecked(true);
  RadAnschluss_->button(chart.RadAnschluss)->setChecked(true);
  ui_->ChkCityWeekend->setChecked(chart.ChkCityWeekend);
  ui_->ChkCityPlus->setChecked(chart.ChkCityPlus);
  ui_->ChkCityPlus->setEnabled(chart.ChkCityPlusEnabled);
  ui_->ChkCityWeekend->setEnabled(chart.ChkCityWeekendEnabled);
  for (QAbstractButton* button : RadAnschluss_->buttons())
    button->setEnabled(chart.RadAnschlussEnabled);
  showing_choices_ = false;
}

// Takes all choices at once, whichever control changed; the date is stored by its own handler. The
// qualified call below reaches the core's function, where the plain name would call this method
// again.
void TFrmTarif::ChkZoneChange() {
  if (showing_choices_)
    return;
  TariffChartState& chart = state_.Chart;
  chart.ChkZone = ui_->ChkZone->currentIndex();
  chart.RadTarif = RadTarif_->checkedId();
  chart.DarstArt = RadDarstellung_->checkedId();
  chart.RadAnschluss = RadAnschluss_->checkedId();
  chart.ChkCityWeekend = ui_->ChkCityWeekend->isChecked();
  chart.ChkCityPlus = ui_->ChkCityPlus->isChecked();
  ::tarivo::ChkZoneChange(chart);
  ShowChoices();
  Repaint();
}

void TFrmTarif::Repaint() {
  const TariffChart chart = TariffChartOf(ChartChoiceOf(state_.Chart, state_.Rulesets));
  ui_->PBox->SetChart(chart);
  ui_->PnlScale->SetPeriodNames(!chart.by_minutes);
  // A ruleset's day changes where its rules do: the scale names those times.
  std::vector<int> changes;
  for (const ChartBar& bar : chart.bars) {
    // The scale draws "00:00" itself, so a bar from midnight adds no mark. Bars from 0, 540 and
    // 1080 give 09:00 and 18:00. For the tables the list stays empty, which selects their own
    // hours.
    if (chart.by_minutes && bar.from_minute > 0)
      changes.push_back(bar.from_minute);
  }
  ui_->PnlScale->SetChangeMinutes(std::move(changes));
  const QString currency = QString::fromStdString(chart.currency);
  ui_->RadDarstellung_1->setText(currency + "/Minute");
  ui_->RadDarstellung_2->setText(currency + "/Stunde");
  const TimeOfDay now = DecodeTime(clock_.Now());
  ui_->PBox->SetTimeOfDay(QTime(now.hour, now.minute));
}

}  // namespace tarivo
