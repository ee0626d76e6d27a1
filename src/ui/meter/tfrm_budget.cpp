#include "ui/meter/tfrm_budget.h"

#include "state/budget_state.h"
#include "ui_tfrm_budget.h"

namespace tarivo {

TFrmBudget::TFrmBudget(const BudgetState& budget, QWidget* parent)
    : QDialog(parent), budget_(budget), ui_(std::make_unique<Ui::TFrmBudget>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  connect(ui_->BtnOK, &QPushButton::clicked, this, &QDialog::close);
  Refresh();
}

TFrmBudget::~TFrmBudget() = default;

void TFrmBudget::Refresh() {
  const bool limits = !budget_.Bars.empty();
  ui_->LblZeitraum->setText(QString::fromStdString(budget_.PeriodCaption));
  ui_->LblZeitraum->setVisible(limits);
  ui_->LblKeineGrenze->setVisible(!limits);
  ui_->PBoxBudget->setVisible(limits);
  ui_->LblLegende->setVisible(limits);
  ui_->PBoxBudget->SetBars(budget_.Bars);
  // Sized anew only when its rows change, not at every refresh: a size the user gave it
  // stays.
  if (budget_.Bars.size() != shown_rows_) {
    shown_rows_ = budget_.Bars.size();
    adjustSize();
  }
}

}  // namespace tarivo
