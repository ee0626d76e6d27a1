#pragma once

#include <QDialog>
#include <functional>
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
  // `table` must outlive the dialog; rows `first` to `last` are compared, with the rulesets
  // of the request; "Tarifdateien..." chooses others of `offered`.
  TFrmTarifvergleich(const LogTable& table, size_t first, size_t last, AdviceRequest request,
                     std::vector<std::shared_ptr<const Ruleset>> offered,
                     QWidget* parent = nullptr);
  ~TFrmTarifvergleich() override;

  const AdviceReport& report() const { return report_; }
  // Runs whenever the user has entered a fee; the fees as they stand now.
  void SetFeesChanged(std::function<void(const OptionFees&)> changed) {
    fees_changed_ = std::move(changed);
  }
  // Runs whenever the user has chosen the rulesets to weigh; their files.
  void SetRulesetsChanged(std::function<void(const std::vector<std::string>&)> changed) {
    rulesets_changed_ = std::move(changed);
  }

 private:
  void Compare();
  void ConnectFees();
  void ChooseRulesets();

  std::function<void(const OptionFees&)> fees_changed_;
  std::function<void(const std::vector<std::string>&)> rulesets_changed_;
  std::vector<std::shared_ptr<const Ruleset>> offered_;
  std::unique_ptr<Ui::TFrmTarifvergleich> ui_;
  const LogTable& table_;
  size_t first_;
  size_t last_;
  AdviceRequest request_;
  AdviceReport report_;
  bool comparing_ = false;
  bool compare_again_ = false;
};

}  // namespace tarivo
