#include "ui/dial/tfrm_psw.h"

#include <QLineEdit>

#include "ui/dial/prompt_frame.h"

namespace tarivo {

TFrmPsw::TFrmPsw(QWidget* parent) : QDialog(parent) {
  setObjectName("TFrmPsw");
  setWindowTitle("Paßwort eingeben");
  EdtPsw_ = new QLineEdit(this);
  EdtPsw_->setObjectName("EdtPsw");
  EdtPsw_->setEchoMode(QLineEdit::Password);
  EdtPsw_->setStyleSheet("lineedit-password-character: 35;");  // "#"
  FinishPrompt(*this, EdtPsw_);
}

QString TFrmPsw::Password() const {
  return EdtPsw_->text();
}

}  // namespace tarivo
