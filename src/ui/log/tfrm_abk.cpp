#include "ui/log/tfrm_abk.h"

#include "log/log_viewer.h"
#include "ui_tfrm_abk.h"

namespace tarivo {

TFrmAbk::TFrmAbk(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TFrmAbk>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(size());
  QFont courier = ui_->Memo1->font();
  courier.setStyleHint(QFont::Courier);
  courier.setPixelSize(13);
  ui_->Memo1->setFont(courier);
  ui_->Memo1->setPlainText(kAbbreviations);
  move(0, 0);
}

TFrmAbk::~TFrmAbk() = default;

}  // namespace tarivo
