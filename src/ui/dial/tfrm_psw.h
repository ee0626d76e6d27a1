#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tarivo {

// "Kennwort eingeben": the phonebook entry it is for, and a "#" for every character typed.
class TFrmPsw final : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmPsw(const QString& entry_name, QWidget* parent = nullptr);
  QString Password() const;
  QLineEdit* EdtPsw() const { return EdtPsw_; }

 private:
  QLineEdit* EdtPsw_;
  QLabel* LblEntry_;
};

}  // namespace tarivo
