#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmBudget;
}

namespace tarivo {

struct BudgetState;

// Each limit of the budget as a bar: what is used, what the period comes to at this rate,
// and the limit. It stays open beside the meter and follows it at every refresh of the
// main window.
class TFrmBudget final : public QDialog {
  Q_OBJECT

 public:
  // `budget` must outlive the window.
  explicit TFrmBudget(const BudgetState& budget, QWidget* parent = nullptr);
  ~TFrmBudget() override;

  // Draws the budget's figures anew.
  void Refresh();

 private:
  const BudgetState& budget_;
  std::unique_ptr<Ui::TFrmBudget> ui_;
  size_t shown_rows_ = static_cast<size_t>(-1);
};

}  // namespace tarivo
