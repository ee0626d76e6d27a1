#pragma once

#include <QDialog>
#include <memory>

#include "replay/advisor.h"

namespace Ui {
class TFrmTarifvergleich;
}

class QCheckBox;

namespace tarivo {

class LogTable;

// "Tarifvergleich": what the selected entries of the log viewer would have cost with other
// options, as a table and as bars. The check boxes are the settings to compare with; each
// change charges the entries anew.
class TFrmTarifvergleich final : public QDialog {
  Q_OBJECT

 public:
  // `table` must outlive the dialog; rows `first` to `last` are compared.
  TFrmTarifvergleich(const LogTable& table, size_t first, size_t last, AdviceRequest request,
                     QWidget* parent = nullptr);
  ~TFrmTarifvergleich() override;

  const AdviceReport& report() const { return report_; }

 private:
  void Compare();

  std::unique_ptr<Ui::TFrmTarifvergleich> ui_;
  const LogTable& table_;
  size_t first_;
  size_t last_;
  AdviceRequest request_;
  AdviceReport report_;
};

}  // namespace tarivo
