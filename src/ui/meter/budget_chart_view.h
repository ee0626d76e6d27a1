#pragma once

#include <QWidget>
#include <vector>

#include "state/budget_state.h"

namespace tarivo {

// The budget's limits, one bar a limit under its caption and figures: the part used dark,
// the projection to the period's end light behind it, the limit as a line. A bar's whole width
// stands for the core's BudgetBarScale.
class BudgetChartView final : public QWidget {
  Q_OBJECT

 public:
  explicit BudgetChartView(QWidget* parent = nullptr) : QWidget(parent) {}
  void SetBars(const std::vector<BudgetBar>& bars);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int RowHeight() const;
  std::vector<BudgetBar> bars_;
};

}  // namespace tarivo
