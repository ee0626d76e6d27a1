#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tarivo {

class RedialTicker;

// "Fehler": the error text of a failed dial and the countdown to the redial. Closes with
// Accepted to redial (by "&Sofort wählen" or when the countdown reaches 0), with Rejected
// after "&Abbrechen".
class TFrmRedial final : public QDialog {
  Q_OBJECT

 public:
  // `countdown` must outlive the dialog.
  TFrmRedial(const QString& error_text, RedialTicker& countdown, QWidget* parent = nullptr);

  QLabel* LblInfo() const { return LblInfo_; }
  QTimer* TmrRedial() const { return TmrRedial_; }

 private:
  void TmrRedialTimer();

  RedialTicker& countdown_;
  QPlainTextEdit* Memo1_;
  QLabel* LblInfo_;
  QPushButton* BtnRedial_;
  QPushButton* BtnCancel_;
  QTimer* TmrRedial_;
};

}  // namespace tarivo
