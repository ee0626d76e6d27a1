/*
 * Charges a range of log entries under the settings in request_ and shows the resulting report as
 * a summary line, a table and bars. The check boxes, the fee fields and the ruleset choice each
 * write their change into request_ and then call Compare, which alone produces report_ and redraws
 * from it. Compare can be entered again while it is still working, so two flags, comparing_ and
 * compare_again_, turn such a call into another round of the running one. Changed fees and
 * rulesets are also handed to the caller's callbacks, if set, before the new comparison.
 */
#include "ui/log/tfrm_tarifvergleich.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "base/number_format.h"
#include "ui/log/tfrm_tarifauswahl.h"
#include "ui/work_with_progress.h"
#include "ui_tfrm_tarifvergleich.h"

namespace tarivo {

TFrmTarifvergleich::TFrmTarifvergleich(const LogTable& table, size_t first, size_t last,
                                       AdviceRequest request,
                                       std::vector<std::shared_ptr<const Ruleset>> offered,
                                       QWidget* parent)
    : QDialog(parent),
      offered_(std::move(offered)),
      ui_(std::make_unique<Ui::TFrmTarifvergleich>()),
      table_(table),
      first_(first),
      last_(last),
      request_(std::move(request)) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Six columns, matching the header labels and the cells filled in Compare; the three must change
  // together.
  ui_->TblVergleich->setColumnCount(6);
  ui_->TblVergleich->verticalHeader()->hide();
  ui_->TblVergleich->setWordWrap(false);
  ui_->TblVergleich->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Must follow the call for all columns, which would otherwise overwrite this exception for the
  // first one.
  ui_->TblVergleich->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  ui_->TblVergleich->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  const std::pair<QCheckBox*, bool TariffOptions::*> checks[] = {
      {ui_->ChkCityWeekend, &TariffOptions::city_weekend},
      {ui_->ChkCityPlus, &TariffOptions::city_plus},
      {ui_->ChkIsdn, &TariffOptions::isdn},
      {ui_->ChkBuendelung, &TariffOptions::buendelung}};
  for (const auto& [box, option] : checks) {
    // Set before the signal is connected, so that filling in the starting state does not start a
    // comparison for each ticked box.
    box->setChecked(request_.current.*option);
    // A plain copy, since before C++20 a lambda may not capture a structured binding.
    const auto member = option;
    connect(box, &QCheckBox::toggled, this, [this, member](bool on) {
      request_.current.*member = on;
      Compare();
    });
  }
  ConnectFees();
  ui_->BtnTarifdateien->setEnabled(!offered_.empty());
  connect(ui_->BtnTarifdateien, &QPushButton::clicked, this, &TFrmTarifvergleich::ChooseRulesets);
  connect(ui_->BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  // Comes last, as it reads the finished request_ and fills the widgets; report() thus has a
  // result as soon as the dialog is constructed.
  Compare();
}

void TFrmTarifvergleich::ChooseRulesets() {
  TFrmTarifauswahl choice(offered_, request_.rulesets, this);
  // Cancelling leaves request_ and the shown report untouched.
  if (choice.exec() != QDialog::Accepted)
    return;
  request_.rulesets = choice.Chosen();
  std::vector<std::string> files;
  for (const auto& ruleset : request_.rulesets)
    files.push_back(ruleset->file_name);
  if (rulesets_changed_)
    rulesets_changed_(files);
  Compare();
}

// A field per option for its monthly fee ("4,90"); a fee entered charges the selection
// anew, so that the cheapest row counts it.
void TFrmTarifvergleich::ConnectFees() {
  const std::pair<QLineEdit*, double OptionFees::*> fields[] = {
      {ui_->EdtGebuehrCityWeekend, &OptionFees::city_weekend},
      {ui_->EdtGebuehrCityPlus, &OptionFees::city_plus},
      {ui_->EdtGebuehrIsdn, &OptionFees::isdn},
      {ui_->EdtGebuehrBuendelung, &OptionFees::buendelung}};
  // Up to four digits, then optionally a comma and up to two more: "9999,99" fits, "12345" does
  // not. An empty field is accepted too.
  const QRegularExpression amount("\\d{0,4}(,\\d{0,2})?");
  for (const auto& [field, fee] : fields) {
    field->setValidator(new QRegularExpressionValidator(amount, field));
    field->setText(QString::fromStdString(FormatAmount(request_.fees.*fee)));
    const auto member = fee;
    QLineEdit* edit = field;
    connect(field, &QLineEdit::editingFinished, this, [this, member, edit] {
      // Text that ParseDecimal cannot read counts as a fee of 0, and the field is rewritten in the
      // usual format either way.
      const double entered = ParseDecimal(edit->text().toStdString()).value_or(0.0);
      edit->setText(QString::fromStdString(FormatAmount(entered)));
      // Return or leaving the field can end the editing without a new value; then neither the
      // callback nor the costly comparison runs.
      if (request_.fees.*member == entered)
        return;
      request_.fees.*member = entered;
      if (fees_changed_)
        fees_changed_(request_.fees);
      Compare();
    });
  }
}

TFrmTarifvergleich::~TFrmTarifvergleich() = default;

void TFrmTarifvergleich::Compare() {
  // A change made while the entries are being charged is charged once they are done.
  if (comparing_) {
    compare_again_ = true;
    return;
  }
  comparing_ = true;
  do {
    // Cleared before the work, so that a change arriving during it is still seen by the loop's
    // condition. Two boxes toggled during one round set the flag twice but cost only one further
    // round, which takes both from request_.
    compare_again_ = false;
    // The round works on its own copy, because the handlers may write to request_ meanwhile.
    const AdviceRequest request = request_;
    report_ = WorkWithProgress(this, "Die Einträge werden nachgerechnet...",
                               [&] { return AdviseTariffs(table_, first_, last_, request); });
  } while (compare_again_);
  comparing_ = false;
  ui_->LblSummary->setText(
      QString("%1 Mit den aktuellen Einstellungen weichen %2 Einträge vom Protokoll ab. "
              "Abrechnungszeiträume: %3.")
          .arg(QString::fromStdString(DescribeEntries(report_)))
          .arg(report_.differing)
          .arg(report_.periods));
  QTableWidget* grid = ui_->TblVergleich;
  // The amounts' column names the logged currency; a row of another says its own.
  grid->setHorizontalHeaderLabels({"Variante", "GE", QString::fromStdString(report_.currency),
                                   "Gebühr", "Gesamt", "Differenz"});
  // Drops surplus rows of an earlier, longer report; the cells of the remaining rows are replaced
  // below by setItem, which takes ownership of the new ones.
  grid->setRowCount(static_cast<int>(report_.rows.size()));
  for (int r = 0; r < grid->rowCount(); ++r) {
    const AdviceRow& row = report_.rows[r];
    const QString cells[] = {
        QString::fromStdString(row.label), QString::number(row.units),
        QString::fromStdString(FormatAmount(row.dm)),
        QString::fromStdString(FormatAmount(row.fees)),
        QString::fromStdString(FormatAmount(row.total)),
        // Another currency has no difference to the logged amounts.
        row.comparable ? QString::fromStdString(FormatAmount(row.difference)) : QString("–")};
    for (int c = 0; c < 6; ++c) {
      auto* cell = new QTableWidgetItem(cells[c]);
      if (c > 0)
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid->setItem(r, c, cell);
    }
  }
  ui_->PBoxVergleich->SetRows(report_.rows);
}

}  // namespace tarivo
