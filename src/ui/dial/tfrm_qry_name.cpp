/*
 * Asks for a name in an editable combo box whose list is the history passed in; Name() returns the
 * text in the edit line, picked or typed.
 */
#include "ui/dial/tfrm_qry_name.h"

#include <QComboBox>

#include "ui/dial/prompt_frame.h"

namespace tarivo {

TFrmQryName::TFrmQryName(const std::string& name, const std::vector<std::string>& history,
                         QWidget* parent)
    : QDialog(parent) {
  setObjectName("TFrmQryName");
  setWindowTitle("Verbindungsname");
  CbxName_ = new QComboBox(this);
  CbxName_->setObjectName("CbxName");
  CbxName_->setEditable(true);
  CbxName_->setMaxVisibleItems(10);
  CbxName_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& entry : history)
    CbxName_->addItem(QString::fromStdString(entry));
  // Comes after the items, because the first item added to an empty box becomes current and puts
  // its own text in the edit line.
  CbxName_->setEditText(QString::fromStdString(name));
  FinishPrompt(*this, CbxName_);
}

QString TFrmQryName::Name() const {
  return CbxName_->currentText();
}

}  // namespace tarivo
