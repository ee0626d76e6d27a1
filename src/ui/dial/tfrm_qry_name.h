#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;

namespace tarivo {

// "Verbindungsname": an editable list of the names typed before.
class TFrmQryName final : public QDialog {
  Q_OBJECT

 public:
  TFrmQryName(const std::string& name, const std::vector<std::string>& history,
              QWidget* parent = nullptr);
  QString Name() const;
  QComboBox* CbxName() const { return CbxName_; }

 private:
  QComboBox* CbxName_;
};

}  // namespace tarivo
