#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tarivo {

class RedialTicker;

// What a countdown dialog says: its title, its symbol and its two buttons.
struct CountdownDialogTexts {
  const char* title;
  bool critical;  // the error symbol; otherwise the warning symbol
  const char* accept_caption;
  const char* reject_caption;
};
// The redial after a failed dial.
inline constexpr CountdownDialogTexts kRedialTexts = {"Fehler", true, "&Sofort wählen",
                                                      "&Abbrechen"};
// The hang-up when a budget is used up.
inline constexpr CountdownDialogTexts kBudgetHangUpTexts = {
    "Budget erreicht", false, "&Jetzt auflegen", "&Verbunden bleiben"};

// "Fehler": the error text of a failed dial and the countdown to the redial. Closes with
// Accepted to redial (by "&Sofort wählen" or when the countdown reaches 0), with Rejected
// after "&Abbrechen". With other texts the same dialog counts down to another action.
class TFrmRedial final : public QDialog {
  Q_OBJECT

 public:
  // `countdown` must outlive the dialog.
  TFrmRedial(const QString& error_text, RedialTicker& countdown, QWidget* parent = nullptr,
             const CountdownDialogTexts& texts = kRedialTexts);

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
