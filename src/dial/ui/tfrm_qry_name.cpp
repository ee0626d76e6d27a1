/*
 * Builds two Qt prompts, one for a connection name with earlier names to pick from and one for a
 * password. Each constructor makes its own input field and hands it to a shared helper, which adds
 * the buttons, the layout and the focus. The entered text stays in the widget, so it has to be
 * read while the dialog object still exists.
 */
#include "dial/ui/tfrm_qry_name.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarivo {
namespace {

// OK and "&Abbrechen" below the field, without window buttons in the caption bar.
void FinishPrompt(QDialog& dialog, QWidget* field) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowStaysOnTopHint);
  auto* ok = new QPushButton("OK", &dialog);
  ok->setObjectName("BtnOK");
  // Enter in the field presses this button.
  ok->setDefault(true);
  auto* cancel = new QPushButton("&Abbrechen", &dialog);
  cancel->setObjectName("BtnCancel");
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  // The layout belongs to the dialog and takes over the button row, so nothing is deleted by hand.
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(field);
  layout->addLayout(buttons);
  dialog.setFixedWidth(260);
  field->setFocus();
}

}  // namespace

TFrmQryName::TFrmQryName(const std::string& name, const std::vector<std::string>& history,
                         QWidget* parent)
    : QDialog(parent) {
  setObjectName("TFrmQryName");
  setWindowTitle("Verbindungsname");
  CbxName_ = new QComboBox(this);
  CbxName_->setObjectName("CbxName");
  CbxName_->setEditable(true);
  CbxName_->setMaxVisibleItems(10);
  // Without this, Enter in the editable box would add the typed text to the list.
  CbxName_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& entry : history)
    CbxName_->addItem(QString::fromStdString(entry));
  // Set after the entries: the first item added to an empty box becomes current and would replace
  // the name.
  CbxName_->setEditText(QString::fromStdString(name));
  FinishPrompt(*this, CbxName_);
}

QString TFrmQryName::Name() const {
  return CbxName_->currentText();
}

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
