/*
 * Shows the meter's traffic as text labels and a throughput graph, filled once on construction and
 * again at each Refresh, always from the live meter state held by reference.
 */
#include "ui/meter/tfrm_datenmenge.h"

#include "meter/follow_line_traffic.h"
#include "state/meter_state.h"
#include "ui_tfrm_datenmenge.h"

namespace tarivo {

TFrmDatenmenge::TFrmDatenmenge(const MeterState& meter, QWidget* parent)
    : QDialog(parent), meter_(meter), ui_(std::make_unique<Ui::TFrmDatenmenge>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Closing only hides the dialog; the same object can be shown again.
  connect(ui_->BtnOK, &QPushButton::clicked, this, &QDialog::close);
  Refresh();
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// forward-declares it.
TFrmDatenmenge::~TFrmDatenmenge() = default;

void TFrmDatenmenge::Refresh() {
  const TrafficTexts texts = TrafficTextsOf(meter_.Traffic, meter_.Rate);
  ui_->LblEmpfangen->setText(QString::fromStdString(texts.received));
  ui_->LblGesendet->setText(QString::fromStdString(texts.sent));
  ui_->LblGesamt->setText(QString::fromStdString(texts.total));
  ui_->LblAktuell->setText(QString::fromStdString(texts.current));
  ui_->LblHoechst->setText(QString::fromStdString(texts.highest));
  ui_->PBoxVerlauf->SetThroughput(meter_.Rate);
}

}  // namespace tarivo
