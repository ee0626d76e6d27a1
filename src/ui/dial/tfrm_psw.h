#pragma once

#include <QDialog>

class QLineEdit;

namespace tarivo {

// "Paßwort eingeben": a "#" for every character typed.
class TFrmPsw final : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmPsw(QWidget* parent = nullptr);
  QString Password() const;
  QLineEdit* EdtPsw() const { return EdtPsw_; }

 private:
  QLineEdit* EdtPsw_;
};

}  // namespace tarivo
