#include "ui/dial/tfrm_psw.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/dial/prompt_frame.h"

namespace tarivo {

TFrmPsw::TFrmPsw(const QString& entry_name, QWidget* parent) : QDialog(parent) {
  setObjectName("TFrmPsw");
  setWindowTitle("Kennwort eingeben");
  LblEntry_ = new QLabel(QString("Für die Verbindung \u201E%1\u201C:").arg(entry_name), this);
  LblEntry_->setObjectName("LblEntry");
  LblEntry_->setTextFormat(Qt::PlainText);
  LblEntry_->setWordWrap(true);
  EdtPsw_ = new QLineEdit(this);
  EdtPsw_->setObjectName("EdtPsw");
  EdtPsw_->setEchoMode(QLineEdit::Password);
  EdtPsw_->setStyleSheet("lineedit-password-character: 35;");  // "#"
  FinishPrompt(*this, EdtPsw_, LblEntry_);
}

QString TFrmPsw::Password() const {
  return EdtPsw_->text();
}

}  // namespace tarivo
